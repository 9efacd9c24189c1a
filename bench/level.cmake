# The game through the program's start-up, on the real window (run under Xvfb; prints
# figures). It sees SDL only to resize and hide the window and to time the swaps,
# and Xlib to give the focus to a window of another client and to time the pictures
# put on the window.
# It opens its level through the developer entry, so it exists where the seams do.
if(NOT FERROWNIB_DEV_SEAMS)
  return()
endif()
add_executable(bench_level ${CMAKE_CURRENT_LIST_DIR}/level.cpp ${CMAKE_CURRENT_LIST_DIR}/level_focus.cpp)
ferrownib_warnings(bench_level)
target_include_directories(bench_level PRIVATE ${CMAKE_SOURCE_DIR}/tests) # the test support
# The player of the idle runs of the title, office, calendar and shop.
target_compile_definitions(bench_level PRIVATE FERROWNIB_BENCH_PLAYER="${CMAKE_SOURCE_DIR}/tests/flow/fixtures/Anna.dat")
find_package(X11 REQUIRED)
target_link_libraries(bench_level PRIVATE fn_flow fn_dev PkgConfig::SDL2 X11::X11 ${CMAKE_DL_LIBS})
# The GL library, loaded at run time, finds the program's own X picture calls first.
target_link_options(bench_level PRIVATE -Wl,--export-dynamic-symbol=XShmPutImage
                    -Wl,--export-dynamic-symbol=XPutImage)
