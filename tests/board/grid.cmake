# Tests of the grid, layouts, diseases and the particle table.
fn_add_gtest(board_grid_test LABEL unit
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GridTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CellTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DiseaseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParticleTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CampaignTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MatchingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GravityTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MovesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DealTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BonusItemsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PowerupsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundsTest.cpp
  LIBS fn_board)

# Whole sessions on the campaign with a scripted player.
fn_add_gtest(board_session_test LABEL session TIMEOUT 900
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BoardSessionTest.cpp
  LIBS fn_board)
