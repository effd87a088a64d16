# `cpack -G DEB` (tools/package.sh) turns the installation into a Debian package. Its Depends come
# from the libraries the programs are linked against (dpkg-shlibdeps): SDL2, libpng and the C++
# runtime.
set(CPACK_PACKAGE_NAME tibo2)
set(CPACK_PACKAGE_VENDOR "The Tibo II developers")
set(CPACK_PACKAGE_CONTACT "The Tibo II developers <tibo2@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling platform game from the DOS days, with its level editor")
# One line of the description a line of the control file: Debian reads them within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Steer Tibo with the arrow keys through levels that may be far larger than the\n"
    "screen: he runs by impulses and slows by friction, jumps with a strength set by\n"
    "the level's gravity, lands on platforms and walls, is carried elsewhere by\n"
    "warps and must reach the goal flag. A seventeen-level campaign, the\n"
    "mouse-driven level editor tiboedit and the level tool tibolevel are included.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL "${TIBO_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
