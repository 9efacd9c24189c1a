# Pictures: drawn as code in data/pictures, rendered by tools/art/make_pictures.py
# (rsvg-convert, ImageMagick for the JPEGs) into ${FERROWNIB_DATA_DIR}.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(FN_RSVG rsvg-convert REQUIRED)
find_program(FN_CONVERT convert REQUIRED)  # JPEGs and the contact sheets

set(_fn_art ${CMAKE_SOURCE_DIR}/tools/art)
set(_fn_pic_sources
  ${_fn_art}/make_pictures.py
  ${_fn_art}/svgkit.py
  ${CMAKE_CURRENT_SOURCE_DIR}/pictures/board.py
  ${CMAKE_CURRENT_SOURCE_DIR}/pictures/bugs.py)
foreach(_m bonuses hud effects screens campaign office shop calendar intro credits title)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/pictures/${_m}.py)
    list(APPEND _fn_pic_sources ${CMAKE_CURRENT_SOURCE_DIR}/pictures/${_m}.py)
  endif()
endforeach()
# The list of pictures comes from the drawing code itself; editing it re-runs CMake.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_fn_pic_sources})
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${_fn_art}/make_pictures.py --list
  OUTPUT_VARIABLE _fn_pic_list
  RESULT_VARIABLE _fn_pic_rc
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT _fn_pic_rc EQUAL 0)
  message(FATAL_ERROR "tools/art/make_pictures.py --list failed")
endif()
string(REPLACE "\n" ";" _fn_pic_list "${_fn_pic_list}")
set(_fn_pic_outputs)
foreach(_p IN LISTS _fn_pic_list)
  list(APPEND _fn_pic_outputs ${FERROWNIB_DATA_DIR}/${_p})
endforeach()

add_custom_command(
  OUTPUT ${_fn_pic_outputs}
  COMMAND ${Python3_EXECUTABLE} ${_fn_art}/make_pictures.py --out ${FERROWNIB_DATA_DIR}
  DEPENDS ${_fn_pic_sources}
  COMMENT "Rendering pictures"
  VERBATIM)
list(APPEND FN_DATA_OUTPUTS ${_fn_pic_outputs})

# Contact sheets for review, beside the data folder (never inside it). Nothing that runs
# reads them, so they are made only when asked for: `cmake --build <tree> --target
# contact-sheets`.
set(FN_CONTACT_SHEETS_DIR ${CMAKE_BINARY_DIR}/contact-sheets)
add_custom_command(
  OUTPUT ${FN_CONTACT_SHEETS_DIR}/stamp
  COMMAND ${Python3_EXECUTABLE} ${_fn_art}/contact_sheet.py ${FERROWNIB_DATA_DIR} ${FN_CONTACT_SHEETS_DIR}
  DEPENDS ${_fn_pic_outputs} ${_fn_art}/contact_sheet.py
  COMMENT "Contact sheets of the pictures"
  VERBATIM)
add_custom_target(contact-sheets DEPENDS ${FN_CONTACT_SHEETS_DIR}/stamp)
