# The game screen: filling the board, the level start, the tick and the sequences.
fn_add_gtest(play_screen_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameScreenTest.cpp
  LIBS fn_play)
