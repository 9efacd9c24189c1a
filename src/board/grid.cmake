list(APPEND FN_BOARD_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardSounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BonusEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BonusItems.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Cell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Disease.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameParticles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Gravity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridPlacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Matching.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Moves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VisualEffects.cpp
)
