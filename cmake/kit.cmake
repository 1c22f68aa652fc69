# The user's kit around the reader: the sample-manual generator, the data-set
# checker pendrel-check, the man pages, install rules and the Debian package.

# The sample manual is made from the reader's catalogue by a small generator.
add_library(pendrel_sample STATIC ${CMAKE_SOURCE_DIR}/tools/sample_manual.cpp)
target_link_libraries(pendrel_sample PUBLIC pendrel_core)
target_include_directories(pendrel_sample PUBLIC ${CMAKE_SOURCE_DIR}/tools)

add_executable(pendrel-make-sample ${CMAKE_SOURCE_DIR}/tools/make_sample.cpp)
target_link_libraries(pendrel-make-sample PRIVATE pendrel_sample)

# `cmake --build <build> --target sample` writes the sample anew into sample/.
add_custom_target(sample
  COMMAND pendrel-make-sample ${CMAKE_SOURCE_DIR}/sample
  COMMENT "Writing the sample manual into sample/"
  VERBATIM)

if(TARGET pendrel_tests)
  target_compile_definitions(pendrel_tests PRIVATE
    PENDREL_MAKE_SAMPLE="$<TARGET_FILE:pendrel-make-sample>")
  add_dependencies(pendrel_tests pendrel-make-sample)
endif()

# pendrel-check: the data-set checker. Its logic is a library, so that its
# tests (src/check/*_test.cpp, in pendrel_tests) call it directly.
file(GLOB PENDREL_CHECK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/check/*.cpp)
list(FILTER PENDREL_CHECK_SOURCES EXCLUDE REGEX "(_test|/main)\\.cpp$")
add_library(pendrel_check STATIC ${PENDREL_CHECK_SOURCES})
target_link_libraries(pendrel_check PUBLIC pendrel_core)
target_compile_definitions(pendrel_check PRIVATE PENDREL_VERSION="${PROJECT_VERSION}")

add_executable(pendrel-check ${CMAKE_SOURCE_DIR}/src/check/main.cpp)
target_link_libraries(pendrel-check PRIVATE pendrel_check)

if(TARGET pendrel_tests)
  target_link_libraries(pendrel_tests PRIVATE pendrel_check)
  target_compile_definitions(pendrel_tests PRIVATE
    PENDREL_CHECK_BINARY="$<TARGET_FILE:pendrel-check>")
  add_dependencies(pendrel_tests pendrel-check)
endif()

# Install: the two programs in bin/, the man pages in share/man/man1/, the
# sample manual in share/pendrel/sample/.
include(GNUInstallDirs)
install(TARGETS pendrel pendrel-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/man/pendrel.1 ${CMAKE_SOURCE_DIR}/man/pendrel-check.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/sample/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pendrel/sample)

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

if(TARGET pendrel_tests)
  target_compile_definitions(pendrel_tests PRIVATE
    PENDREL_MAN_DIR="${CMAKE_SOURCE_DIR}/man"
    PENDREL_BUILD_DIR="${CMAKE_BINARY_DIR}"
    PENDREL_CMAKE_COMMAND="${CMAKE_COMMAND}"
    PENDREL_CPACK_COMMAND="${CMAKE_CPACK_COMMAND}")
endif()
