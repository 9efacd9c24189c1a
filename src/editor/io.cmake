# The edited level's checks, its layout file written and read back, the preview of its
# pieces, and its test play on the game screen.
list(APPEND FN_EDITOR_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EditorChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorLoading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorPowerups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorPreview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorTestPlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutWriter.cpp
)
