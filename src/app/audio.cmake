# Sounds, music, channels, the loading bar and the blocking fade.
list(APPEND FN_APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SoundChannel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundBank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameChannel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChannelArray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AmbientSounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Fade.cpp
)
