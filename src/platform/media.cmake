# Images, collision, files and system services.
list(APPEND FN_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageCodecs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DecodeAhead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collision.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/System.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackgroundLoad.cpp)
