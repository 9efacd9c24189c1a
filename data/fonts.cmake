# Fonts: each line of fonts/fonts.csv becomes <name>.png and <name>.fnt in Data/fonts,
# baked by tools/fn_fontbake. Ninja re-runs a bake when its command line changes, so an
# edited line rebakes only its own font.
set(FN_FONT_TABLE ${CMAKE_CURRENT_SOURCE_DIR}/fonts/fonts.csv)
set(FN_FONT_WORK ${CMAKE_BINARY_DIR}/data-work/fonts)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FN_FONT_TABLE})
file(MAKE_DIRECTORY ${FERROWNIB_DATA_DIR}/fonts ${FN_FONT_WORK})

file(STRINGS ${FN_FONT_TABLE} fn_font_lines)
set(fn_font_packages)
foreach(line IN LISTS fn_font_lines)
  if(line MATCHES "^[ \t]*#" OR line MATCHES "^[ \t]*$")
    continue()
  endif()
  string(REPLACE "|" ";" fields "${line}")
  set(values)
  foreach(f IN LISTS fields)
    string(STRIP "${f}" f)
    list(APPEND values "${f}")
  endforeach()
  list(LENGTH values count)
  if(NOT count EQUAL 9)
    message(FATAL_ERROR "fonts.csv: expected 9 fields in: ${line}")
  endif()
  list(GET values 0 name)
  list(GET values 1 size)
  list(GET values 2 embolden)
  list(GET values 3 outline)
  list(GET values 4 width)
  list(GET values 5 source)
  list(GET values 6 fallback)
  list(GET values 7 package)
  foreach(file IN ITEMS "${source}" "${fallback}")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "Font ${name} needs ${file}; install the Debian package ${package} "
                          "(scripts/packages.txt lists it).")
    endif()
  endforeach()
  list(APPEND fn_font_packages ${package})
  set(out ${FERROWNIB_DATA_DIR}/fonts/${name})
  add_custom_command(
    OUTPUT ${out}.png ${out}.fnt ${FN_FONT_WORK}/${name}.metrics
    COMMAND fn_fontbake --font "${source}" --fallback "${fallback}" --size ${size} --embolden ${embolden}
            --outline ${outline} --width ${width} --out ${out} --metrics ${FN_FONT_WORK}/${name}.metrics
    DEPENDS fn_fontbake "${source}" "${fallback}"
    COMMENT "Baking font ${name}"
    VERBATIM)
  list(APPEND FN_DATA_OUTPUTS ${out}.png ${out}.fnt)
endforeach()

# The licences of the source fonts ship beside the sheets, as the licences ask.
list(APPEND fn_font_packages fonts-dejavu-core)
list(REMOVE_DUPLICATES fn_font_packages)
list(SORT fn_font_packages)
set(fn_licence_files)
foreach(package IN LISTS fn_font_packages)
  list(APPEND fn_licence_files /usr/share/doc/${package}/copyright)
endforeach()
set(fn_licences "${FERROWNIB_DATA_DIR}/fonts/Font Licences.txt")
add_custom_command(
  OUTPUT ${fn_licences}
  COMMAND ${CMAKE_COMMAND} "-DOUT=${fn_licences}" "-DHEADER=${CMAKE_CURRENT_SOURCE_DIR}/fonts/licences-header.txt"
          "-DPACKAGES=${fn_font_packages}" -P ${CMAKE_CURRENT_SOURCE_DIR}/FontLicences.cmake
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/FontLicences.cmake ${CMAKE_CURRENT_SOURCE_DIR}/fonts/licences-header.txt
          ${fn_licence_files}
  COMMENT "Collecting font licences"
  VERBATIM)
list(APPEND FN_DATA_OUTPUTS ${fn_licences})
