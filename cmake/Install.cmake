# `cmake --install <build> [--prefix <dir>]` installs the game as a desktop program:
#   <bin>/ferrownib                         the program
#   <data>/ferrownib/Data/                  its data set
#   <data>/applications/<id>.desktop        the menu entry
#   <data>/icons/hicolor/<n>x<n>/apps/      the icon in every size, and scalable/
#   <data>/metainfo/<id>.metainfo.xml       the software centres' description
#   <man>/man6/ferrownib.6                  the manual page
# The program finds its data beside itself (a build tree) or at the path below,
# relative to the folder it was started from.
include(GNUInstallDirs)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(FERROWNIB_APP_ID com.varnholtgames.FerrowNib)
set(FERROWNIB_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/ferrownib)

file(RELATIVE_PATH _fn_data_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${FERROWNIB_INSTALL_DATA})
if(TARGET fn_platform)
  target_compile_definitions(fn_platform PRIVATE FERROWNIB_INSTALLED_DATA="${_fn_data_from_bin}")
endif()

install(TARGETS ferrownib RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET data)
  install(DIRECTORY ${FERROWNIB_DATA_DIR}/ DESTINATION ${FERROWNIB_INSTALL_DATA}/Data)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${FERROWNIB_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${FERROWNIB_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/ferrownib.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The icons come from the same drawing as the window icon of the data set.
if(TARGET data)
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
  install(DIRECTORY ${_fn_icons}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()
