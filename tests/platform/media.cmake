# Images, collision, files and system services. The picture fixtures are written by
# libpng and libjpeg directly, so the test links them itself.
if(TARGET fn_platform)
  fn_add_gtest(platform_media_test LABEL unit
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/ImageFixtures.cpp
      ${CMAKE_CURRENT_LIST_DIR}/ImageCodecsTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/DecodeAheadTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/ImageTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/CollisionTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/FilesTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/SystemTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/BackgroundLoadTest.cpp
    LIBS fn_platform PNG::PNG JPEG::JPEG)
endif()
