# Board logic throughput, headless (prints ticks per second).
add_executable(bench_board ${CMAKE_CURRENT_LIST_DIR}/board.cpp)
ferrownib_warnings(bench_board)
target_include_directories(bench_board PRIVATE ${CMAKE_SOURCE_DIR}/tests) # the test support
target_link_libraries(bench_board PRIVATE fn_board)
