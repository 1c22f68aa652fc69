# cmake -DSAMPLE_DIR=<sample/> -DSCRATCH_DIR=<folder> -P scratch_sample.cmake
# Makes SCRATCH_DIR afresh as a copy of the sample manual's files, so that the
# reader can run on it and write its save file there instead of into sample/.
# `make run` runs the reader in <build>/sample-run, made by this script.
foreach(var SAMPLE_DIR SCRATCH_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "scratch_sample.cmake needs -D${var}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/sample_files.cmake)

file(REMOVE_RECURSE ${SCRATCH_DIR})
foreach(name IN LISTS PENDREL_SAMPLE_FILES)
  get_filename_component(folder ${SCRATCH_DIR}/${name} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${SAMPLE_DIR}/${name} ${SCRATCH_DIR}/${name})
endforeach()
