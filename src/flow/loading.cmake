# Loading of the shared resources behind the loading screen.
list(APPEND FN_FLOW_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ResourceLoading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessGame.cpp
)
