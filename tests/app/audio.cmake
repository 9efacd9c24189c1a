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

# The sound stream's role on a PulseAudio server, the default path, and the stream when the
# server goes away and comes back (both skipped without a server).
if(TARGET fn_flow)
  foreach(case IN ITEMS "stream_role" "sound_server_back;back")
    list(POP_FRONT case name)
    fn_add_e2e(app_e2e_${name}
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_stream_role.sh $<TARGET_FILE:ferrownib> ${case})
    if(TEST app_e2e_${name})
      set_tests_properties(app_e2e_${name} PROPERTIES SKIP_RETURN_CODE 77)
    endif()
  endforeach()
endif()
