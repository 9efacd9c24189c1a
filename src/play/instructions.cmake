# The how-to-play page and its four demonstration boards.
list(APPEND FN_PLAY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/InstructionsScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstructionsDemos.cpp
)
