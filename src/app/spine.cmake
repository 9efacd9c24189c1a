# Application object, frame loop, screens and fades, window, input, images, errors.
list(APPEND FN_APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameAudio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameDebug.cpp
)
