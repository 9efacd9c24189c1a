# Sound decoding, the mixer and its outputs: SDL's device, and the game's own PulseAudio
# stream, whose library is loaded while the game runs (only its headers are needed here).
pkg_check_modules(FN_PULSE REQUIRED libpulse)
list(APPEND FN_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SoundDecode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OggStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PulseFeed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PulseOutput.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/PulseOutput.cpp PROPERTIES
  COMPILE_OPTIONS "${FN_PULSE_CFLAGS}")
