# The hint scroll over the game screen.
fn_add_gtest(play_hint_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hud/HintScreenTest.cpp
  LIBS fn_play)
