# The game screen.
list(APPEND FN_PLAY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameScreen.cpp
)
