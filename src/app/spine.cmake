# Application object, frame loop, screens and fades, window, input, images, errors.
list(APPEND FN_APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Circle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DevSeams.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Color.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ErrorReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FixedRateLogic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Framework.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Game.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameFade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageBank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyRepeat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MousePointer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MouseRepeat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackingVar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameAudio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameDebug.cpp
)
