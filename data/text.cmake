# Text data: every entry of manifest/text.txt is made from the hand-written source of the
# same name here, copied byte for byte, except the text table, which is assembled from
# text/gametext.txt and the credits in text/credits.txt.
#   Data/<path>            <- data/<path>            (Default.ini, levels/...)
#   Data/graphics/<path>   <- data/lists/<path>      (particle and strip lists)
#   Data/text/gametext.txt <- data/text/gametext.txt + data/text/credits.txt
set(FN_TEXT_MANIFEST ${CMAKE_CURRENT_SOURCE_DIR}/manifest/text.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FN_TEXT_MANIFEST})
file(STRINGS ${FN_TEXT_MANIFEST} fn_text_lines ENCODING UTF-8)

foreach(line IN LISTS fn_text_lines)
  if(line MATCHES "^[ \t]*#" OR line MATCHES "^[ \t]*$")
    continue()
  endif()
  string(FIND "${line}" "|" bar)
  string(SUBSTRING "${line}" 0 ${bar} path)
  string(STRIP "${path}" path)
  set(out "${FERROWNIB_DATA_DIR}/${path}")
  get_filename_component(dir "${out}" DIRECTORY)
  if(path STREQUAL "text/gametext.txt")
    set(table ${CMAKE_CURRENT_SOURCE_DIR}/text/gametext.txt)
    set(credits ${CMAKE_CURRENT_SOURCE_DIR}/text/credits.txt)
    if(NOT EXISTS ${table} OR NOT EXISTS ${credits})
      continue()
    endif()
    add_custom_command(
      OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} "-DTABLE=${table}" "-DCREDITS=${credits}" "-DOUT=${out}"
              -P ${CMAKE_CURRENT_SOURCE_DIR}/AssembleText.cmake
      DEPENDS ${table} ${credits} ${CMAKE_CURRENT_SOURCE_DIR}/AssembleText.cmake
      COMMENT "Assembling the text table"
      VERBATIM)
  else()
    if(path MATCHES "^graphics/(.*)$")
      set(source "${CMAKE_CURRENT_SOURCE_DIR}/lists/${CMAKE_MATCH_1}")
    else()
      set(source "${CMAKE_CURRENT_SOURCE_DIR}/${path}")
    endif()
    if(NOT EXISTS "${source}")
      # Listed but not written yet: the manifest marks it pending.
      continue()
    endif()
    add_custom_command(
      OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
      COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${out}"
      DEPENDS "${source}"
      VERBATIM)
  endif()
  list(APPEND FN_DATA_OUTPUTS "${out}")
endforeach()
