# `cmake --install <build> [--prefix <dir>]` installs the game as a desktop program, in the
# folders of GNUInstallDirs (each may be set, CMAKE_INSTALL_BINDIR and the rest):
#   <bin>/ferrownib                             the program
#   <FERROWNIB_INSTALL_DATADIR>/Data/           its data set (default <datadir>/ferrownib)
#   <datarootdir>/applications/<id>.desktop     the menu entry
#   <datarootdir>/icons/hicolor/<n>x<n>/apps/   the icon in every size, and scalable/
#   <datarootdir>/metainfo/<id>.metainfo.xml    the software centres' description
#   <man>/man6/ferrownib.6                      the manual page
#   <doc>/copyright                             the licences (code, data set, fonts)
# The menu entry, icons and description go where desktops look for them, whatever
# CMAKE_INSTALL_DATADIR says (a distribution may keep game data in share/games). The program
# finds its data beside itself (a build tree) or at the data folder, found relative to the
# program's own folder, so a staged or moved installation works alike.
# `cpack -G DEB` in the build tree makes a Debian package of the same files.
include(GNUInstallDirs)
# The documentation's folder is named after the package (ferrownib), not the project, unless
# it was set.
if("$CACHE{CMAKE_INSTALL_DOCDIR}" STREQUAL "")
  set(CMAKE_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/ferrownib")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(FERROWNIB_APP_ID com.varnholtgames.FerrowNib)
# A text, not a path: a relative folder given on the command line stays relative to the prefix.
set(FERROWNIB_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/ferrownib
    CACHE STRING "The folder that holds the game's Data/ once installed (relative to the prefix, or absolute)")
# A data set built elsewhere (another tree's Data/) to install, for a tree that builds none.
set(FERROWNIB_PREBUILT_DATA "" CACHE PATH "A built Data/ folder to install when FERROWNIB_BUILD_DATA is off")

if(IS_ABSOLUTE "${FERROWNIB_INSTALL_DATADIR}")
  set(_fn_data_full ${FERROWNIB_INSTALL_DATADIR})
else()
  set(_fn_data_full ${CMAKE_INSTALL_PREFIX}/${FERROWNIB_INSTALL_DATADIR})
endif()
file(RELATIVE_PATH _fn_data_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${_fn_data_full})
if(TARGET fn_platform)
  target_compile_definitions(fn_platform PRIVATE FERROWNIB_INSTALLED_DATA="${_fn_data_from_bin}"
                                                 FERROWNIB_APP_ID="${FERROWNIB_APP_ID}")
endif()

install(TARGETS ferrownib RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET data)
  install(DIRECTORY ${FERROWNIB_DATA_DIR}/ DESTINATION ${FERROWNIB_INSTALL_DATADIR}/Data)
elseif(FERROWNIB_PREBUILT_DATA)
  install(DIRECTORY ${FERROWNIB_PREBUILT_DATA}/ DESTINATION ${FERROWNIB_INSTALL_DATADIR}/Data)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${FERROWNIB_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${FERROWNIB_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/ferrownib.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The licences, one file: the code's (LICENSE) and the data set's (data/LICENSE).
set(_fn_copyright ${CMAKE_BINARY_DIR}/copyright)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE _fn_code_licence)
file(READ ${CMAKE_SOURCE_DIR}/data/LICENSE _fn_data_licence)
file(CONFIGURE OUTPUT ${_fn_copyright} CONTENT "${_fn_code_licence}\n${_fn_data_licence}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE
                                                               ${CMAKE_SOURCE_DIR}/data/LICENSE)
install(FILES ${_fn_copyright} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The icons are drawn from their sources (the same drawing as the window icon of the data
# set) in every tree, with or without the data set.
set(_fn_icons ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${_fn_icons}/stamp
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/art/make_pictures.py
          --icons ${_fn_icons} --icon-name ${FERROWNIB_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${_fn_icons}/stamp
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/make_pictures.py ${CMAKE_SOURCE_DIR}/tools/art/svgkit.py
          ${CMAKE_SOURCE_DIR}/data/pictures/board.py
  COMMENT "Drawing the desktop icons"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${_fn_icons}/stamp)
install(DIRECTORY ${_fn_icons}/hicolor DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons)

include(cmake/Package.cmake)
