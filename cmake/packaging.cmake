# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made from the install rules: cpack -G DEB in a build folder writes
# klanglupe_<version>_<arch>.deb.
#
# Dependencies (cmake/debdependencies.cmake, run by cpack): what the program and the further
# windows link is needed, and so Depends; what the sound and the progress chart's modules
# link is loaded only once sound is on or the plot shown, and so Recommends, as the tool works
# without them. The X11 platform plugin ships with libqt6gui6, the Wayland one with qt6-wayland;
# the substitute faces for the window's "Arial" and "MS Serif" come from fonts-liberation; a MIDI
# keyboard is read through libasound2, which the program loads when it is there.
if(NOT (KLANGLUPE_GUI AND UNIX AND NOT APPLE))
    return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME klanglupe)
set(CPACK_PACKAGE_VENDOR "The KLANGLUPE developers")
set(CPACK_PACKAGE_CONTACT "The KLANGLUPE developers <klanglupe@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learn piano chords with German note names")
# Lines of at most 79 characters: the control file indents each by one.
set(CPACK_PACKAGE_DESCRIPTION
    "KLANGLUPE shows how a piano chord is built and where its keys are. Pick a
root on twelve note buttons, tick Moll for a minor and Sept for a seventh
chord, and click Grundakkord (root position) or an inversion: the tool writes
the notes in German spelling (h is the English B) and the chord's name, and
marks its keys on a two-octave keyboard. A practice window asks chords by
sight, by ear or to be played, a chord dictionary spells 19 kinds on every
root, a MIDI keyboard plays along, and with sound on every chord is heard.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/klanglupe/klanglupe")
# Off: cpack's own run of dpkg-shlibdeps would make every module's library a dependency, and
# add ldconfig calls for the modules in the library folder, which are no public libraries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_KLANGLUPE_DEPENDS "fonts-liberation")
set(CPACK_KLANGLUPE_RECOMMENDS "libasound2, qt6-wayland, timgm6mb-soundfont")
# A better piano, offered in the settings window where it is installed.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "musescore-general-soundfont-small | fluid-soundfont-gm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_KLANGLUPE_BINARY_LIST "${PROJECT_BINARY_DIR}/package/binaries.cmake")
file(GENERATE OUTPUT "${CPACK_KLANGLUPE_BINARY_LIST}" CONTENT
"set(KLANGLUPE_NEEDED_BINARIES [[$<TARGET_FILE:klanglupe>]])
set(KLANGLUPE_OPTIONAL_BINARIES [[$<TARGET_FILE:klanglupe_sound_fluidsynth>]] [[$<TARGET_FILE:klanglupe_progress_chart>]])
")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/debdependencies.cmake")

include(CPack)
