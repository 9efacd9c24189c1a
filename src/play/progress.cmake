# What level play asks of the game's progress.
list(APPEND FN_PLAY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PlayProgress.cpp
)
