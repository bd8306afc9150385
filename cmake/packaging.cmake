# The Debian package, made from the install rules: cpack -G DEB in a build folder writes
# klanglupe_<version>_<arch>.deb.
#
# Dependencies: dpkg-shlibdeps finds the libraries the program links (the Qt 6 Core, Gui and
# Widgets libraries, the X11 client library xcb, the C++ runtime); the rest are what the program loads at run time. The X11
# platform plugin ships with libqt6gui6, the Wayland one with qt6-wayland; the substitute faces
# for the window's "Arial" and "MS Serif" come from fonts-liberation.
if(NOT (KLANGLUPE_GUI AND UNIX AND NOT APPLE))
    return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME klanglupe)
set(CPACK_PACKAGE_VENDOR "The KLANGLUPE developers")
set(CPACK_PACKAGE_CONTACT "The KLANGLUPE developers <klanglupe@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learn piano chords with German note names")
set(CPACK_PACKAGE_DESCRIPTION
    "Pick a root on twelve note buttons laid out like one octave, tick Moll for a minor and
Sept for a seventh chord, and click Grundakkord (root position) or an inversion: the tool
writes the chord's notes in German spelling (h is the English B) and its name, and marks
its keys on a two-octave keyboard picture.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/klanglupe/klanglupe")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# The piano's soundfont is needed only once sound is switched on.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, timgm6mb-soundfont")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
