# The in-game menu: the pause panel over the level.
list(APPEND FN_PLAY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/InGameMenu.cpp
)
