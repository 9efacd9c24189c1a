# The player's level state, the game screen's level state as its parts see it, what the
# player asks of the display, the board's host in level play, and the session that owns
# one level's parts.
list(APPEND FN_PLAY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LevelState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerDisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayBoardHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelSession.cpp
)
