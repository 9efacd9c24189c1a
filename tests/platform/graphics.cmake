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
