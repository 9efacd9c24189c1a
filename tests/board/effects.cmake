# The board's visual effects: layers, pictures, amounts, timelines and popups.
fn_add_gtest(board_effects_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/VisualEffectsTest.cpp
  LIBS fn_board)

# The effects with the game's pictures in a real window under Xvfb; the frame lands in
# e2e_effects.png in the build folder.
add_executable(board_e2e_effects ${CMAKE_CURRENT_LIST_DIR}/e2e_effects.cpp)
ferrownib_warnings(board_e2e_effects)
target_include_directories(board_e2e_effects PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(board_e2e_effects PRIVATE fn_board)
if(TARGET data)
  add_dependencies(board_e2e_effects data)
endif()
fn_add_e2e(board_e2e_effects COMMAND $<TARGET_FILE:board_e2e_effects>)
