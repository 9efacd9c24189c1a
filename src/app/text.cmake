# Settings, text table, fonts, dates, debug panel, score tables.
# (GameSettings.cpp and GameDebug.cpp are listed with the application object.)
list(APPEND FN_APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/IniFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BitmapFont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shadow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DebugVar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FPSCounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextCursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HighScoreList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ValueList.cpp
)
