# The in-game menu over the game screen.
fn_add_gtest(play_menu_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/InGameMenuTest.cpp
  LIBS fn_play)

# The real program: a level paused with Esc, the options visited, resumed, saved and left.
if(TARGET ferrownib)
  fn_add_e2e(play_e2e_menu COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_menu.sh $<TARGET_FILE:ferrownib>)
endif()
