# The pictures, sounds and music of the built data set, decoded with the game's loaders.
if(TARGET fn_platform)
  fn_add_gtest(data_art_test LABEL unit SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ArtDecodeTest.cpp
               LIBS fn_datacheck fn_platform)
endif()
if(TARGET fn_platform)
  fn_add_gtest(data_office_art_test LABEL unit SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/OfficeArtTest.cpp
               LIBS fn_datacheck fn_platform)
endif()
