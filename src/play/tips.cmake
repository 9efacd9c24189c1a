# The floating tips of a level, owned by the heads-up display.
list(APPEND FN_PLAY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/hud/DynamicTip.cpp
)
