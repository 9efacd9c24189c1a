# Sound decoding and the mixer.
list(APPEND FN_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SoundDecode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OggStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Audio.cpp)
