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

# Install: the two programs in bin/, the man pages in share/man/man1/, the
# sample manual in share/pendrel/sample/.
include(GNUInstallDirs)
install(TARGETS pendrel pendrel-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/man/pendrel.1 ${PROJECT_SOURCE_DIR}/man/pendrel-check.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/sample/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pendrel/sample)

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
