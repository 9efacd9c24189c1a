fn_add_gtest(board_gems_test LABEL unit
  SOURCES GemTest.cpp GemListTest.cpp
  LIBS fn_board)
