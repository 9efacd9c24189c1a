# The hint scroll that unrolls over the level with a tutorial hint.
list(APPEND FN_PLAY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/hud/HintScreen.cpp
)
