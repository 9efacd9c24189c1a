# Music: each tune composed and rendered by tools/art/make_music.py from its
# description in data/music/tracks.py, one rule per tune so they build in parallel.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(FN_OGGENC oggenc REQUIRED)
find_program(FN_SOX sox REQUIRED)

set(_fn_art ${CMAKE_SOURCE_DIR}/tools/art)
set(_fn_mus_sources ${_fn_art}/make_music.py ${CMAKE_CURRENT_SOURCE_DIR}/music/tracks.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_fn_mus_sources})
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${_fn_art}/make_music.py --list
  OUTPUT_VARIABLE _fn_mus_list
  RESULT_VARIABLE _fn_mus_rc
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT _fn_mus_rc EQUAL 0)
  message(FATAL_ERROR "tools/art/make_music.py --list failed")
endif()
string(REPLACE "\n" ";" _fn_mus_list "${_fn_mus_list}")
foreach(_m IN LISTS _fn_mus_list)
  get_filename_component(_name ${_m} NAME_WE)
  add_custom_command(
    OUTPUT ${FERROWNIB_DATA_DIR}/${_m}
    COMMAND ${Python3_EXECUTABLE} ${_fn_art}/make_music.py --out ${FERROWNIB_DATA_DIR} --track ${_name}
    DEPENDS ${_fn_mus_sources}
    COMMENT "Rendering music ${_name}"
    VERBATIM)
  list(APPEND FN_DATA_OUTPUTS ${FERROWNIB_DATA_DIR}/${_m})
endforeach()
