# SPDX-License-Identifier: GPL-3.0-or-later
# Desktop integration on freedesktop systems: the menu entry, the AppStream metainfo and the icon
# in the hicolor theme at every size the resource generator renders, all named by the
# application id, so that a desktop finds the entry, its icon and the program's window by one
# name. The program itself is installed by ui/CMakeLists.txt.
set(KLANGLUPE_APP_ID "io.github.klanglupe.Klanglupe")
# The one list of the icon's sizes: the generator renders them, these rules install them and the
# tests check both (as KLANGLUPE_ICON_SIZES, a comma-separated list).
set(KLANGLUPE_ICON_SIZES 16 32 48 64 128 256)
list(JOIN KLANGLUPE_ICON_SIZES "," KLANGLUPE_ICON_SIZE_LIST)
# cmake --install and cpack take the build as it is, without building every target first: a
# package is made from a finished build, and its test must not rebuild the tree one job at a time.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# The program links no shared library of its own, so the installed one needs no run path (Qt's
# project setup would add $ORIGIN/../lib).
set(CMAKE_SKIP_INSTALL_RPATH ON)

if(KLANGLUPE_GUI AND UNIX AND NOT APPLE)
    set(desktopDir "${PROJECT_SOURCE_DIR}/resources/desktop")
    install(FILES "${desktopDir}/${KLANGLUPE_APP_ID}.desktop"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
    install(FILES "${desktopDir}/${KLANGLUPE_APP_ID}.metainfo.xml"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
    foreach(size IN LISTS KLANGLUPE_ICON_SIZES)
        install(FILES "${PROJECT_SOURCE_DIR}/resources/icons/klanglupe-${size}.png"
                DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
                RENAME "${KLANGLUPE_APP_ID}.png")
    endforeach()

    # The package's documents as Debian wants them: the machine-readable copyright, naming every
    # file that is not the project's own with its licence, and the changelog, gzipped. A music
    # font shipped in resources/ (Bravura, under the SIL Open Font License) gets its paragraph
    # when it is there.
    set(packageDir "${PROJECT_SOURCE_DIR}/resources/package")
    set(docDir "${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME}")
    file(GLOB_RECURSE bravuraFiles CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
         "${PROJECT_SOURCE_DIR}/resources/*Bravura*.otf" "${PROJECT_SOURCE_DIR}/resources/*Bravura*.ttf"
         "${PROJECT_SOURCE_DIR}/resources/*Bravura*.woff" "${PROJECT_SOURCE_DIR}/resources/*Bravura*.woff2"
         "${PROJECT_SOURCE_DIR}/resources/*bravura_metadata.json")
    list(FILTER bravuraFiles EXCLUDE REGEX "/node_modules/")
    set(KLANGLUPE_THIRD_PARTY_STANZAS "")
    set(KLANGLUPE_THIRD_PARTY_LICENSES "")
    if(bravuraFiles)
        list(JOIN bravuraFiles " " KLANGLUPE_BRAVURA_FILES)
        file(READ "${packageDir}/bravura-files.in" stanza)
        string(CONFIGURE "${stanza}" KLANGLUPE_THIRD_PARTY_STANZAS @ONLY)
        file(READ "${packageDir}/bravura-license.in" KLANGLUPE_THIRD_PARTY_LICENSES)
    endif()
    configure_file("${packageDir}/copyright.in" "${PROJECT_BINARY_DIR}/package/copyright" @ONLY)
    configure_file("${packageDir}/changelog.in" "${PROJECT_BINARY_DIR}/package/changelog" @ONLY)
    add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/package/changelog.gz"
        COMMAND gzip -9nkf "${PROJECT_BINARY_DIR}/package/changelog"
        DEPENDS "${PROJECT_BINARY_DIR}/package/changelog"
        COMMENT "Compressing the package's changelog"
        VERBATIM)
    add_custom_target(klanglupe_package_documents ALL
        DEPENDS "${PROJECT_BINARY_DIR}/package/changelog.gz")
    install(FILES "${PROJECT_BINARY_DIR}/package/copyright"
                  "${PROJECT_BINARY_DIR}/package/changelog.gz"
            DESTINATION "${docDir}")
endif()
