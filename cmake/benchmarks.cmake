# Benchmarks. The whole-process benchmark (`make bench`, bench/bench.sh) needs
# the data-set generator, the session timer and the pseudo-terminal driver; the in-process benchmarks of
# the reader's hot steps are built when Google Benchmark is installed.
add_library(pendrel_bench_data STATIC ${PROJECT_SOURCE_DIR}/bench/bench_data.cpp)
target_link_libraries(pendrel_bench_data PUBLIC pendrel_sample)
target_include_directories(pendrel_bench_data PUBLIC ${PROJECT_SOURCE_DIR}/bench)

add_executable(pendrel-bench-data ${PROJECT_SOURCE_DIR}/bench/make_bench_data.cpp)
target_link_libraries(pendrel-bench-data PRIVATE pendrel_bench_data)

add_executable(pendrel-bench-time ${PROJECT_SOURCE_DIR}/bench/time_sessions.cpp)
add_executable(pendrel-bench-pty ${PROJECT_SOURCE_DIR}/bench/pty_session.cpp)

add_executable(pendrel-bench-queries ${PROJECT_SOURCE_DIR}/bench/query_cases.cpp)
target_link_libraries(pendrel-bench-queries PRIVATE pendrel_core)

find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(pendrel_bench ${PROJECT_SOURCE_DIR}/bench/reader_bench.cpp)
  target_link_libraries(pendrel_bench PRIVATE pendrel_core pendrel_bench_data benchmark::benchmark)
endif()
