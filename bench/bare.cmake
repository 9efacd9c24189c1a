# The floor the start-up and the memory are held against: a bare SDL2 window with a GL 3.3
# context that clears 60 frames, and with "draw" also draws one textured quad through a GLSL
# program (run under Xvfb; prints figures). It uses nothing of the game.
add_executable(bench_bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
ferrownib_warnings(bench_bare_window)
target_link_libraries(bench_bare_window PRIVATE PkgConfig::SDL2 PkgConfig::EPOXY)
