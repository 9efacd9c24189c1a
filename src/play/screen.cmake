# The game screen, the level's sequences and the stand-in readout of the heads-up display.
list(APPEND FN_PLAY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSequences.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelReadout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProjectionMatrix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlowMotion.cpp
)
