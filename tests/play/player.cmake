# The player's level state and the board's host in level play.
fn_add_gtest(play_player_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlayerTest.cpp
  LIBS fn_play)

# Slow motion and zoom under the headless clock.
fn_add_gtest(play_slow_motion_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SlowMotionTest.cpp
  LIBS fn_play)
