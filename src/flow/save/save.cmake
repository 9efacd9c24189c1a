# The player's progress: profiles' payload, a won level's record, best scores, the test log, money text and
# the game's dialogs.
list(APPEND FN_FLOW_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SaveData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfileHooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SavedProgress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BestLevelScores.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoneyText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameDialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerChoice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScratchPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OldVersionMove.cpp
)
