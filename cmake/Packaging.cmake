# Installation and the Debian package.
#
#   cmake --install <build> [--prefix /usr/local]   the program, its desktop entry, icons and
#                                                   AppStream metainfo
#   cd <build> && cpack -G DEB                       starwarp_<version>_<arch>.deb
#
# Included after app/, whose target it installs.

include(GNUInstallDirs)

# The desktop's name for the program: its desktop entry, metainfo and icons all carry it.
set(STARWARP_APP_ID org.starwarp.Starwarp)

install(TARGETS starwarp RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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

set(CPACK_PACKAGE_NAME starwarp)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen animation of stars flying out of the screen")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Copies of a small picture, the stars, fly outward from the middle of the screen, "
  "accelerating and growing as they go. A small dialog before the show sets the number of "
  "stars, their speed and the picture; Esc ends it.")
set(STARWARP_PACKAGE_CONTACT "starwarp developers <starwarp@example.org>"
  CACHE STRING "Maintainer named in the Debian package")
set(CPACK_PACKAGE_CONTACT "${STARWARP_PACKAGE_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps adds the libraries the program links. The captions are Chinese, and the
# label's Song-style face comes from the CJK fonts, which nothing links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
# Qt's Wayland platform plugin: without it a Wayland session runs the program through Xwayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
