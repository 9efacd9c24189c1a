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
target_link_libraries(platform_e2e_draw PRIVATE fn_platform)
fn_add_e2e(platform_e2e_draw COMMAND $<TARGET_FILE:platform_e2e_draw>)

# The real window under Xvfb: xdotool clicks and types, the events are checked.
add_executable(platform_e2e_input ${CMAKE_CURRENT_LIST_DIR}/e2e_input.cpp)
ferrownib_warnings(platform_e2e_input)
target_link_libraries(platform_e2e_input PRIVATE fn_platform)
fn_add_e2e(platform_e2e_input COMMAND $<TARGET_FILE:platform_e2e_input>)
