# The game screen, the level's sequences and the heads-up display with its power-up bar,
# slide mode and torch.
list(APPEND FN_PLAY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSequences.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hud/HUD.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hud/PowerupBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hud/SlideMode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hud/Torch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hud/HUDTips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hud/HUDSound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProjectionMatrix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlowMotion.cpp
)
