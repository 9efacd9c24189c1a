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

# The loading screen in a real window with no usable audio device.
if(TARGET fn_app)
  add_executable(app_loading_screen_demo ${CMAKE_CURRENT_LIST_DIR}/LoadingScreenDemo.cpp)
  ferrownib_warnings(app_loading_screen_demo)
  target_link_libraries(app_loading_screen_demo PRIVATE fn_app)
  fn_add_e2e(app_e2e_loading_screen_silent
    COMMAND env SDL_AUDIODRIVER=no-such-driver $<TARGET_FILE:app_loading_screen_demo>
            ${CMAKE_BINARY_DIR}/e2e/loading_screen)
endif()

# The whole program with no usable audio device: silent, and it ends cleanly on Esc.
if(TARGET fn_flow)
  fn_add_e2e(app_e2e_program_without_audio
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_no_audio.sh $<TARGET_FILE:ferrownib>)
endif()
