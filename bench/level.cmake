# The game screen on a busy level through the program's start-up (run under Xvfb; prints figures).
add_executable(bench_level ${CMAKE_CURRENT_LIST_DIR}/level.cpp)
ferrownib_warnings(bench_level)
target_link_libraries(bench_level PRIVATE fn_flow)
