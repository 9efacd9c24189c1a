# Settings, text table, fonts, dates, debug panel and score tables.
fn_add_gtest(app_text_test LABEL unit
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/IniFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameSettingsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BitmapFontTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FontTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextDrawTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DateTimeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DebugPanelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScoreTablesTest.cpp
  LIBS fn_app)

# The baked fonts in the real window under Xvfb; skipped when the data set is not built.
add_executable(app_e2e_fonts ${CMAKE_CURRENT_LIST_DIR}/e2e_fonts.cpp)
ferrownib_warnings(app_e2e_fonts)
target_include_directories(app_e2e_fonts PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(app_e2e_fonts PRIVATE fn_app)
fn_add_e2e(app_e2e_fonts COMMAND $<TARGET_FILE:app_e2e_fonts>)
if(TEST app_e2e_fonts)
  set_tests_properties(app_e2e_fonts PROPERTIES SKIP_RETURN_CODE 77)
endif()

# Crash recovery in the real program under Xvfb: a setting changed, SIGKILL, the next start.
if(TARGET fn_flow)
  fn_add_e2e(app_e2e_crash_recovery
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_crash_recovery.sh $<TARGET_FILE:ferrownib>
            ${CMAKE_SOURCE_DIR}/data/Default.ini)
endif()

# Kill test of the settings save in the real program (FERROWNIB_KILLS=1000 by hand).
if(TARGET fn_flow)
  fn_add_e2e(app_e2e_settings_kills COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_settings_kills.sh $<TARGET_FILE:ferrownib>)
endif()
