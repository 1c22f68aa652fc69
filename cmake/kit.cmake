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
