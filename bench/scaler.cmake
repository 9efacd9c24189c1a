# The window scaler on the processor (prints figures; Google Benchmark).
find_package(benchmark QUIET)
if(NOT benchmark_FOUND)
  return()
endif()
add_executable(bench_scaler ${CMAKE_CURRENT_LIST_DIR}/scaler.cpp)
ferrownib_warnings(bench_scaler)
target_link_libraries(bench_scaler PRIVATE fn_platform benchmark::benchmark)
