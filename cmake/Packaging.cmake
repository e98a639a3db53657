# Installation and the Debian package.
#
#   cmake --install <build> [--prefix /usr/local]   the program, its desktop entry, icons,
#                                                   AppStream metainfo, manual page, copyright
#                                                   and changelog
#   cd <build> && cpack -G DEB                       starwarp_<version>_<arch>.deb
#
# Included after app/, whose target it installs.

include(GNUInstallDirs)

# The desktop's name for the program: its desktop entry, metainfo and icons all carry it.
set(STARWARP_APP_ID org.starwarp.Starwarp)

install(TARGETS starwarp RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cmake --install --strip, and the package) also drops the compilers'
# .comment section, which plain strip keeps and Debian's own packaging removes.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/starwarp\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES desktop/${STARWARP_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/${STARWARP_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# 16 and 32 are the application icon's own sixteen-colour images; 128 is the same drawing,
# smooth, for the larger places a desktop shows icons.
foreach(size IN ITEMS 16 32 128)
  install(FILES desktop/icons/starwarp-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${STARWARP_APP_ID}.png)
endforeach()

# Debian's layout for the documentation: a machine-readable copyright file, the changelog of a
# native package as changelog.gz, and the manual page in section 6, games. Both compressed
# files are made without a time stamp, so the package's bytes do not depend on the build time.
set(starwarp_docs)
foreach(doc IN ITEMS cmake/debian/changelog desktop/starwarp.6)
  get_filename_component(name ${doc} NAME)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${name}.gz
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/${doc} > ${PROJECT_BINARY_DIR}/${name}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/${doc} VERBATIM)
  list(APPEND starwarp_docs ${PROJECT_BINARY_DIR}/${name}.gz)
endforeach()
add_custom_target(starwarp-docs ALL DEPENDS ${starwarp_docs})
install(FILES cmake/debian/copyright ${PROJECT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_BINARY_DIR}/starwarp.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME starwarp)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen animation of stars flying out of the screen")
# Lines of the control file's description stay within 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Copies of a small picture, the stars, fly outward from the middle of the\n"
  "screen, accelerating and growing as they go. A small dialog before the show\n"
  "sets the number of stars, their speed and the picture; Esc ends it.\n"
  "It needs a graphical desktop session, X11 or Wayland.")
# .invalid is reserved: no mail reaches it, until the project has an address of its own.
set(STARWARP_PACKAGE_CONTACT "starwarp developers <developers@starwarp.invalid>"
  CACHE STRING "Maintainer named in the Debian package")
set(CPACK_PACKAGE_CONTACT "${STARWARP_PACKAGE_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not games: Debian keeps the programs of that section in /usr/games, and this one is an
# animation in /usr/bin, like the other desktop toys of the x11 section.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
# dpkg-shlibdeps adds the libraries the program links. The captions are Chinese, and the
# label's Song-style face comes from the CJK fonts, which nothing links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
# Qt's Wayland platform plugin: without it a Wayland session runs the program through Xwayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
