# Benchmarks of the reader's hot steps, built when Google Benchmark is installed.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(pendrel_bench ${PROJECT_SOURCE_DIR}/bench/reader_bench.cpp)
  target_link_libraries(pendrel_bench PRIVATE pendrel_core benchmark::benchmark)
endif()
