# Renderer, built-in font, window, input translation and the backends.
list(APPEND FN_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameDiff.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuiltinFont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Backend.cpp)
list(APPEND FN_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SdlWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11Display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureScaler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopBackend.cpp)
# Scaling the finished picture goes over every changed pixel of the window a frame: the
# compiler's vectorising at full optimisation halves its time.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/PictureScaler.cpp PROPERTIES COMPILE_OPTIONS -O3)
