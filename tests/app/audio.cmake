# Sounds, music, channels, the loading bar and the blocking fade.
if(TARGET fn_app)
  fn_add_gtest(app_audio_tests LABEL unit
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/GameAudioTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/ChannelArrayTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/SoundBankTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/LoadingBarTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/FadeTest.cpp
    LIBS fn_app)
endif()

# The whole program with no usable audio device: silent, and it ends cleanly on Esc.
if(TARGET fn_flow)
  fn_add_e2e(app_e2e_program_without_audio
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_no_audio.sh $<TARGET_FILE:ferrownib>)
endif()

# The sound stream's role on a PulseAudio server, the default path (skipped without one).
if(TARGET fn_flow)
  fn_add_e2e(app_e2e_stream_role
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_stream_role.sh $<TARGET_FILE:ferrownib>)
  if(TEST app_e2e_stream_role)
    set_tests_properties(app_e2e_stream_role PROPERTIES SKIP_RETURN_CODE 77)
  endif()
endif()
