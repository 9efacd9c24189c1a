# The editor's screen with its side panel, labels, dialogs and board painting, the
# picker, the clickable labels, and the editor's hook-up in the designer build.
list(APPEND FN_EDITOR_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EditorDialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorInstall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorLabels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorPainter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorSidePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InteractiveLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelectionScreen.cpp
)
