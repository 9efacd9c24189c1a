# `cpack -G DEB` (in the build tree) makes a Debian package of what `cmake --install` puts
# in place, under /usr: scripts/lintian.sh checks it. The program is stripped in the package;
# its libraries' packages become its dependencies (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ferrownib)
set(CPACK_PACKAGE_VERSION 1.0)
set(CPACK_PACKAGE_VENDOR "Varnholt Games Quillmoor")
set(CPACK_PACKAGE_CONTACT "Varnholt Games Quillmoor <games@varnholt.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "match-three puzzle game: cure the patient Nib")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "match-three puzzle game: cure the patient Nib
 You are the doctor who cures the patient Nib, ailment by ailment: swap
 gems on a board full of bugs, gunk and locks, meet each level's goals
 against the clock or at your own pace, and spend the cash you earn on
 power-ups from the travelling salesman. 171 levels, a timed and a
 relaxed mode.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
