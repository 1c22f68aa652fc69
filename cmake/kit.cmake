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
