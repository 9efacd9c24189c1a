# The game screen: filling the board, the level start, the tick and the sequences.
fn_add_gtest(play_screen_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameScreenTest.cpp
  LIBS fn_play)

# The heads-up display on a level: drawing, the power-up bar, slide mode, the torch.
fn_add_gtest(play_hud_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HUDTest.cpp
  LIBS fn_play)

# The real program on level 1: the board on screen and a swap clicked with the mouse.
if(TARGET ferrownib)
  fn_add_e2e(play_e2e_screen COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_screen.sh $<TARGET_FILE:ferrownib>)
  # The same with full screen asked for and no window manager to carry it out.
  fn_add_e2e(play_e2e_screen_fullscreen
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_screen.sh $<TARGET_FILE:ferrownib> fullscreen)
  # The heads-up display: a timed and a relaxed level, tips, a power-up taken up, slide mode.
  fn_add_e2e(play_e2e_hud COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_hud.sh $<TARGET_FILE:ferrownib>)
  # A level won at its first move: the result's panel, its table skipped and OK.
  fn_add_e2e(play_e2e_result COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_result.sh $<TARGET_FILE:ferrownib>)
  # A bonus item clicked on level 18: its fireballs caught in flight.
  fn_add_e2e(play_e2e_bonus COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_bonus.sh $<TARGET_FILE:ferrownib>)
endif()

# The how-to-play page: its demonstrations' cycle, its ways out, its texts and what it
# gives back to the level under it.
fn_add_gtest(play_instructions_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/InstructionsScreenTest.cpp
  LIBS fn_play)

if(TARGET ferrownib)
  # The how-to-play page in the real window before a level: its demonstrations and a click away.
  fn_add_e2e(play_e2e_instructions COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_instructions.sh $<TARGET_FILE:ferrownib>)
endif()

# The level result after a won level's outro: bonuses, cash, bests, the reveal, leaving.
fn_add_gtest(play_result_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelCompleteScreenTest.cpp
  LIBS fn_play)
