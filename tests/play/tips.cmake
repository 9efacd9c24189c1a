# The floating tips: appearing, bobbing, flashing, fading and leaving by tag.
fn_add_gtest(play_tips_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hud/DynamicTipTest.cpp
  LIBS fn_play)

# The tips against every board of the campaign and the big texts against the tips.
fn_add_gtest(play_tips_boards_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/hud/TipsBoardsTest.cpp
  LIBS fn_play)
