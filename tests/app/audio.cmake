# Sounds, music, channels, the loading screen and the blocking fade.
if(TARGET fn_app)
  fn_add_gtest(app_audio_tests LABEL unit
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/GameAudioTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/ChannelArrayTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/SoundBankTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/LoadingScreenTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/FadeTest.cpp
    LIBS fn_app)
endif()
