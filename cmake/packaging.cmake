# The install and the Debian package: the executable, its data, the menu entry,
# the icons, the software centre's entry, the manual page and the package's own
# documents. `cpack -G DEB` in a build folder packs whatever these install rules
# (and any others in the project) put under the prefix.
include(GNUInstallDirs)

set(TRIPEAKS_APP_ID "org.example.tripeaks" CACHE STRING "The game's reverse-DNS id for software centres")
set(TRIPEAKS_HOMEPAGE "https://tripeaks.example.org" CACHE STRING "The game's home page (screenshots under /screenshots)")
set(TRIPEAKS_MAINTAINER "The TriPeaks developers <tripeaks@example.org>" CACHE STRING "The package's maintainer")

# The release: the newest entry of the metainfo file and of the changelog must be
# this project's version, and the manual page carries that entry's date.
set(TRIPEAKS_METAINFO_IN ${CMAKE_SOURCE_DIR}/packaging/tripeaks.metainfo.xml.in)
set(TRIPEAKS_CHANGELOG ${CMAKE_SOURCE_DIR}/packaging/changelog)
file(READ ${TRIPEAKS_METAINFO_IN} metainfo_text)
if(NOT metainfo_text MATCHES "<release version=\"([^\"]+)\" date=\"([0-9-]+)\"")
  message(FATAL_ERROR "packaging/tripeaks.metainfo.xml.in lists no release with a version and a date")
endif()
set(TRIPEAKS_RELEASE_DATE ${CMAKE_MATCH_2})
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/tripeaks.metainfo.xml.in: the newest release is ${CMAKE_MATCH_1}, "
                      "the project is ${PROJECT_VERSION}; add the release there")
endif()
file(STRINGS ${TRIPEAKS_CHANGELOG} changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^tripeaks \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${changelog_head}\", not tripeaks (${PROJECT_VERSION})")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TRIPEAKS_METAINFO_IN} ${TRIPEAKS_CHANGELOG})

# The icon, drawn by tools/app_icon in every usual size and as SVG, into a hicolor
# theme folder in the build tree.
add_executable(app_icon tools/app_icon/main.cpp)
target_link_libraries(app_icon PRIVATE tripeaks_content)
tripeaks_warnings(app_icon)
set(TRIPEAKS_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(TRIPEAKS_HICOLOR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(icon_files)
foreach(size ${TRIPEAKS_ICON_SIZES})
  set(png ${TRIPEAKS_HICOLOR}/${size}x${size}/apps/tripeaks.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${TRIPEAKS_HICOLOR}/${size}x${size}/apps
                     COMMAND app_icon ${png} ${size}
                     DEPENDS app_icon COMMENT "Drawing the ${size} pixel icon")
  list(APPEND icon_files ${png})
endforeach()
set(svg ${TRIPEAKS_HICOLOR}/scalable/apps/tripeaks.svg)
add_custom_command(OUTPUT ${svg}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${TRIPEAKS_HICOLOR}/scalable/apps
                   COMMAND app_icon ${svg}
                   DEPENDS app_icon COMMENT "Drawing the scalable icon")
list(APPEND icon_files ${svg})
add_custom_target(tripeaks_icon ALL DEPENDS ${icon_files})

# The manual page, its switches taken from the table --help prints (tools/man_page).
add_executable(man_page tools/man_page/main.cpp)
target_link_libraries(man_page PRIVATE tripeaks_app)
tripeaks_warnings(man_page)
set(TRIPEAKS_MAN ${CMAKE_BINARY_DIR}/man/tripeaks.6)
add_custom_command(OUTPUT ${TRIPEAKS_MAN}.gz
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                   COMMAND man_page ${CMAKE_SOURCE_DIR}/packaging/tripeaks.6.in ${PROJECT_VERSION}
                           ${TRIPEAKS_RELEASE_DATE} ${TRIPEAKS_MAN}
                   COMMAND gzip -9nfk ${TRIPEAKS_MAN}
                   DEPENDS man_page ${CMAKE_SOURCE_DIR}/packaging/tripeaks.6.in
                   COMMENT "Writing the manual page")
# The package's change log, compressed as Debian keeps them.
set(TRIPEAKS_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${TRIPEAKS_CHANGELOG_GZ}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
                   COMMAND gzip -9nc ${TRIPEAKS_CHANGELOG} > ${TRIPEAKS_CHANGELOG_GZ}
                   DEPENDS ${TRIPEAKS_CHANGELOG} COMMENT "Compressing the change log")
add_custom_target(tripeaks_docs ALL DEPENDS ${TRIPEAKS_MAN}.gz ${TRIPEAKS_CHANGELOG_GZ})

set(TRIPEAKS_METAINFO ${CMAKE_BINARY_DIR}/${TRIPEAKS_APP_ID}.metainfo.xml)
configure_file(${TRIPEAKS_METAINFO_IN} ${TRIPEAKS_METAINFO} @ONLY)

install(TARGETS tripeaks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tripeaks/assets)
install(FILES packaging/tripeaks.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${TRIPEAKS_HICOLOR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${TRIPEAKS_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TRIPEAKS_MAN}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${TRIPEAKS_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---- the Debian package ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tripeaks)
set(CPACK_PACKAGE_VENDOR "The TriPeaks developers")
set(CPACK_PACKAGE_CONTACT ${TRIPEAKS_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solitaire card game of three peaks")
# Wrapped here: the package's description keeps its lines as they are written.
set(CPACK_PACKAGE_DESCRIPTION "\
Three peaks of cards lie on the table: play any free card one rank above
or below the top card of the waste pile, and draw from the stock when
none fits. King and ace are neighbours, and suits play no part; a run of
plays scores more with every card, and a draw ends it.
.
Each world has its own layout of the peaks. The game deals winnable deals
or deals at random, keeps the statistics of every world and an unfinished
deal for the next start, and is played by mouse, touch, keyboard or game
controller.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TRIPEAKS_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TRIPEAKS_HOMEPAGE})
# The libraries the executable links are found by dpkg-shlibdeps; the font its
# text is drawn in is data, which no tool finds.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# The policy pages open in the desktop's browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debian keeps the executables of games in /usr/games: the package moves it there
# from bin, where an install into a home folder keeps it on the PATH. The data is
# found from there as from bin (../share/tripeaks).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package_games_dir.cmake)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
