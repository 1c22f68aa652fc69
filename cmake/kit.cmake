# The user's kit around the reader: the sample-manual generator, the man
# pages, install rules and the Debian package.

# The sample manual is made from the reader's catalogue by a small generator.
add_library(pendrel_sample STATIC ${PROJECT_SOURCE_DIR}/tools/sample_manual.cpp)
target_link_libraries(pendrel_sample PUBLIC pendrel_core)
target_include_directories(pendrel_sample PUBLIC ${PROJECT_SOURCE_DIR}/tools)

add_executable(pendrel-make-sample ${PROJECT_SOURCE_DIR}/tools/make_sample.cpp)
target_link_libraries(pendrel-make-sample PRIVATE pendrel_sample)

# `cmake --build <build> --target sample` writes the sample anew into sample/.
add_custom_target(sample
  COMMAND pendrel-make-sample ${PROJECT_SOURCE_DIR}/sample
  COMMENT "Writing the sample manual into sample/"
  VERBATIM)

include(${CMAKE_CURRENT_LIST_DIR}/sample_files.cmake)

# `make run` reads a scratch copy of the sample in <build>/sample-run, made
# afresh whenever a sample file changes, so the save file lands there and never
# in sample/.
set(PENDREL_SCRATCH_SAMPLE ${PROJECT_BINARY_DIR}/sample-run)
list(TRANSFORM PENDREL_SAMPLE_FILES PREPEND ${PROJECT_SOURCE_DIR}/sample/ OUTPUT_VARIABLE pendrel_sample_paths)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/sample-run.stamp
  COMMAND ${CMAKE_COMMAND} -DSAMPLE_DIR=${PROJECT_SOURCE_DIR}/sample -DSCRATCH_DIR=${PENDREL_SCRATCH_SAMPLE}
          -P ${PROJECT_SOURCE_DIR}/cmake/scratch_sample.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/sample-run.stamp
  DEPENDS ${pendrel_sample_paths} ${PROJECT_SOURCE_DIR}/cmake/scratch_sample.cmake
          ${PROJECT_SOURCE_DIR}/cmake/sample_files.cmake
  COMMENT "Copying the sample manual to ${PENDREL_SCRATCH_SAMPLE}"
  VERBATIM)
add_custom_target(sample-run DEPENDS ${PROJECT_BINARY_DIR}/sample-run.stamp)

# Install: the two programs in bin/, the man pages in share/man/man1/, the
# sample manual's own files (and nothing else found in sample/) in
# share/pendrel/sample/.
include(GNUInstallDirs)
install(TARGETS pendrel pendrel-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/man/pendrel.1 ${PROJECT_SOURCE_DIR}/man/pendrel-check.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(TARGETS pendrel-index RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/man/pendrel-index.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
foreach(name IN LISTS PENDREL_SAMPLE_FILES)
  get_filename_component(folder ${name} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/sample/${name} DESTINATION ${CMAKE_INSTALL_DATADIR}/pendrel/sample/${folder})
endforeach()

# The Debian package of the same: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME pendrel)
set(CPACK_PACKAGE_VENDOR "The Pendrel developers")
set(CPACK_PACKAGE_CONTACT "The Pendrel developers <pendrel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console reader for the Ada language reference manual")
set(CPACK_PACKAGE_DESCRIPTION
  "Pendrel shows the Ada language reference manual on a 24-row terminal, looks passages up by chapter, section and paragraph, and saves what you read. It comes with a sample manual and the data-set checker pendrel-check.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
find_program(PENDREL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(PENDREL_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()
include(CPack)
