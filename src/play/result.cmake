# The level result that follows a won level's outro, and the cells of its table.
list(APPEND FN_PLAY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LevelCompleteScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelEndStat.cpp
)
