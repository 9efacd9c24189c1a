# Settings, text table, fonts, dates, debug panel and score tables.
fn_add_gtest(app_text_test LABEL unit
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/IniFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameSettingsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BitmapFontTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextDrawTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DateTimeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DebugPanelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScoreTablesTest.cpp
  LIBS fn_app)
