fn_add_gtest(pieces_test LABEL unit
  SOURCES GemTest.cpp GemListTest.cpp
  LIBS fn_board)
