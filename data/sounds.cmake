# Sound effects: synthesized by tools/art/make_sounds.py from the recipes in
# data/sounds/sounds.py (WAV written directly, Ogg through oggenc); the intro's narration
# is spoken by espeak-ng from data/sounds/intro_narration.txt and warmed by sox.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(FN_OGGENC oggenc REQUIRED)
find_program(FN_ESPEAK espeak-ng REQUIRED)
find_program(FN_SOX sox REQUIRED)

set(_fn_art ${CMAKE_SOURCE_DIR}/tools/art)
set(_fn_snd_sources ${_fn_art}/make_sounds.py ${_fn_art}/synth.py ${CMAKE_CURRENT_SOURCE_DIR}/sounds/sounds.py
  ${CMAKE_CURRENT_SOURCE_DIR}/sounds/intro_narration.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_fn_snd_sources})
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${_fn_art}/make_sounds.py --list
  OUTPUT_VARIABLE _fn_snd_list
  RESULT_VARIABLE _fn_snd_rc
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT _fn_snd_rc EQUAL 0)
  message(FATAL_ERROR "tools/art/make_sounds.py --list failed")
endif()
string(REPLACE "\n" ";" _fn_snd_list "${_fn_snd_list}")
set(_fn_snd_outputs)
foreach(_s IN LISTS _fn_snd_list)
  list(APPEND _fn_snd_outputs ${FERROWNIB_DATA_DIR}/${_s})
endforeach()
add_custom_command(
  OUTPUT ${_fn_snd_outputs}
  COMMAND ${Python3_EXECUTABLE} ${_fn_art}/make_sounds.py --out ${FERROWNIB_DATA_DIR}
  DEPENDS ${_fn_snd_sources}
  COMMENT "Synthesizing sound effects"
  VERBATIM)
list(APPEND FN_DATA_OUTPUTS ${_fn_snd_outputs})
