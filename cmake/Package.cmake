# `cpack -G DEB` (in the build tree) makes a Debian package of what `cmake --install` puts
# in place, under /usr: scripts/lintian.sh checks it. In the package the program is stripped,
# the manual page compressed and the changelog (desktop/changelog) added, as Debian's own
# tools do (PackageFiles.cmake); its libraries' packages become its dependencies
# (dpkg-shlibdeps). A distribution's layout is chosen as usual, for example
# -DCMAKE_INSTALL_BINDIR=games -DFERROWNIB_INSTALL_DATADIR=share/games/ferrownib.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ferrownib)
set(CPACK_PACKAGE_VERSION 1.0)
set(CPACK_PACKAGE_VENDOR "Varnholt Games Quillmoor")
set(CPACK_PACKAGE_CONTACT "Varnholt Games Quillmoor <games@varnholt.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "match-three puzzle game: cure the patient Nib")
# The long description, lines as Debian's control files have them.
set(CPACK_PACKAGE_DESCRIPTION
    "You are the doctor who cures the patient Nib, ailment by ailment: swap gems
on a board full of bugs, gunk and locks, meet each level's goals against the
clock or at your own pace, and spend the cash you earn on power-ups from the
travelling salesman who calls on the calendar's days.
.
The campaign is a year of patients with 171 levels, each disease a short
series of levels shown by the office's scanner; the game is played with the
mouse, in a window or full screen, in a timed or a relaxed mode.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_FERROWNIB_CHANGELOG ${CMAKE_SOURCE_DIR}/desktop/changelog)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageFiles.cmake)
include(CPack)
