# Refuses an #include that reaches from a folder of src/ to a folder above it.
# Run by the `layering` step of every build:
#   cmake -DSOURCE_DIR=<src> -DLAYERS="console;catalogue;..." [-DBESIDE="indexer;check"] -P check_layering.cmake
# A folder outside LAYERS (check/) may use every layer but the top one (shell),
# and the folders listed in BESIDE before it; the top layer may use them all.
# Tests (*_test.*) are not checked: a test may drive its unit through the program.
# Inside lookup/, a model header (one that draws nothing) includes no
# screen-drawing header of lookup/: one that includes the console or screen/.
list(LENGTH LAYERS layer_count)
math(EXPR top "${layer_count} - 1")
# Every file under src/, listed in a build or not, found afresh at each run: a
# check, not a source list, so the glob cannot go stale.
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults "")
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  if(folder STREQUAL file OR file MATCHES "_test")
    continue()  # main.cpp wires the top layer; tests are free
  endif()
  list(FIND LAYERS ${folder} own)
  if(own EQUAL -1)
    math(EXPR own "${top} - 1")  # beside the layers: below the shell
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^#include \"[^/\"]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^/\"]+)/.*" "\\1" used "${line}")
    if(used STREQUAL folder)
      continue()
    endif()
    list(FIND LAYERS ${used} at)
    list(FIND BESIDE ${used} used_beside)
    list(FIND BESIDE ${folder} own_beside)
    if(at EQUAL -1 AND used_beside GREATER -1 AND (own_beside GREATER used_beside OR own EQUAL top))
      continue()
    elseif(at EQUAL -1)
      string(APPEND faults "  ${file}: ${line} (not a folder of the reader)\n")
    elseif(at GREATER own)
      string(APPEND faults "  ${file}: ${line} (${used} sits above ${folder})\n")
    endif()
  endforeach()
endforeach()

set(drawing_pattern "^#include \"(console/console\\.h|screen/)")
file(GLOB lookup_headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/lookup/*.h)
set(drawing_headers "")
foreach(header IN LISTS lookup_headers)
  file(STRINGS ${SOURCE_DIR}/${header} draws REGEX "${drawing_pattern}")
  if(draws)
    list(APPEND drawing_headers ${header})
  endif()
endforeach()
foreach(header IN LISTS lookup_headers)
  list(FIND drawing_headers ${header} drawing)
  if(NOT drawing EQUAL -1)
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${header} includes REGEX "^#include \"lookup/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" used "${line}")
    list(FIND drawing_headers ${used} drawn)
    if(NOT drawn EQUAL -1)
      string(APPEND faults "  ${header}: ${line} (a model header includes a screen-drawing header)\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes that break the layering:\n${faults}")
endif()
