# Mixer and sound decoding tests. The Ogg fixtures are encoded at test time,
# so only this test links the Vorbis encoder.
pkg_check_modules(FN_VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)

fn_add_gtest(platform_audio_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AudioTest.cpp
  LIBS fn_platform)

fn_add_gtest(platform_sound_decode_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SoundDecodeTest.cpp
  LIBS fn_platform PkgConfig::FN_VORBISENC)
