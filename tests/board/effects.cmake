# The board's visual effects: layers, pictures, amounts, timelines and popups.
fn_add_gtest(board_effects_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/VisualEffectsTest.cpp
  LIBS fn_board)
