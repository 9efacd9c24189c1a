# Sprite throughput on the real window (run under Xvfb; prints figures).
add_executable(bench_sprites ${CMAKE_CURRENT_LIST_DIR}/sprites.cpp)
ferrownib_warnings(bench_sprites)
target_link_libraries(bench_sprites PRIVATE fn_platform)
