# Renderer, key table and headless backend tests.
fn_add_gtest(platform_renderer_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/RendererTest.cpp
  LIBS fn_platform)

fn_add_gtest(platform_key_table_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/KeyTableTest.cpp
  LIBS fn_platform)

fn_add_gtest(platform_headless_backend_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HeadlessBackendTest.cpp
  LIBS fn_platform)

fn_add_gtest(platform_letterbox_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LetterboxTest.cpp
  LIBS fn_platform)

# The real window under Xvfb: shapes in every blend mode, read back and checked.
add_executable(platform_e2e_draw ${CMAKE_CURRENT_LIST_DIR}/e2e_draw.cpp)
ferrownib_warnings(platform_e2e_draw)
target_include_directories(platform_e2e_draw PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(platform_e2e_draw PRIVATE fn_platform)
fn_add_e2e(platform_e2e_draw COMMAND $<TARGET_FILE:platform_e2e_draw>)
add_dependencies(unit_test_programs platform_e2e_draw) # the window's failures below

# The renderer's shortcuts (unchanged frames, the kept static layer) give the same pictures.
add_executable(platform_e2e_frame_cache ${CMAKE_CURRENT_LIST_DIR}/e2e_frame_cache.cpp)
ferrownib_warnings(platform_e2e_frame_cache)
target_include_directories(platform_e2e_frame_cache PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# It reads what the window shows from the X server, and resizes the window.
target_link_libraries(platform_e2e_frame_cache PRIVATE fn_platform PkgConfig::SDL2 PkgConfig::X11 PkgConfig::XEXT)
# Optimised like the code under test: it goes over every pixel of two pictures a frame.
target_compile_options(platform_e2e_frame_cache PRIVATE -O2)
fn_add_e2e(platform_e2e_frame_cache COMMAND $<TARGET_FILE:platform_e2e_frame_cache>)

# The real window under Xvfb: xdotool clicks and types, the events are checked.
add_executable(platform_e2e_input ${CMAKE_CURRENT_LIST_DIR}/e2e_input.cpp)
ferrownib_warnings(platform_e2e_input)
target_include_directories(platform_e2e_input PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(platform_e2e_input PRIVATE fn_platform)
fn_add_e2e(platform_e2e_input COMMAND $<TARGET_FILE:platform_e2e_input>)

# No display, or a video driver without OpenGL: the window does not open, the
# reason goes to stderr and the program ends with -1.
foreach(case IN ITEMS "nodisplay;env;-u;DISPLAY;-u;WAYLAND_DISPLAY;SDL_AUDIODRIVER=dummy"
                      "nogl;env;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  list(POP_FRONT case name)
  add_test(NAME platform_window_fails_${name}
    COMMAND sh -c "\"$@\" 2>&1; echo \"exit=$?\"" sh ${case} $<TARGET_FILE:platform_e2e_draw>
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(platform_window_fails_${name} PROPERTIES LABELS unit
    PASS_REGULAR_EXPRESSION "Cannot (start the video system|create the window)[^\n]*\nexit=255")
endforeach()

# The real program loses its X server under it: it ends at once with code 1. The
# script starts and kills a server of its own.
fn_add_e2e(platform_e2e_lost_display OWN_SERVER
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_lost_display.sh $<TARGET_FILE:ferrownib>)

# DISPLAY=:N.1 opens the window on the second screen of a server of two, which the script
# starts itself.
fn_add_e2e(platform_e2e_named_screen OWN_SERVER
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_named_screen.sh $<TARGET_FILE:ferrownib>)

fn_add_gtest(platform_picture_scaler_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PictureScalerTest.cpp
  LIBS fn_platform)
