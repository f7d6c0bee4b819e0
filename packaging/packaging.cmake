# Desktop integration and the Debian package. The programs, the help page and the empty
# database are installed by the files that build them.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/vantrelo.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/vantrelo.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(VANTRELO_PACKAGE_MAINTAINER
  "Vantrelo maintainers <maintainers@users.noreply.c-seed-2b39336a.example>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME vantrelo)
set(CPACK_PACKAGE_VENDOR "Vantrelo")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VANTRELO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop client for the Vantrelo web SMS gateway")
set(CPACK_PACKAGE_DESCRIPTION
  "Vantrelo sends text messages through a paid web SMS gateway account. It keeps an address \
book of contacts and groups in an encrypted local database, an outbox of messages to send \
later, a history of sent messages and reusable signatures, and shows the account's credits. \
The package also holds vantrelo-gateway, a local stand-in gateway for trying the client, and \
vantrelo-mkdb, which makes an empty database.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VANTRELO_PACKAGE_MAINTAINER})
# Debian 12's names. libqt6gui6 brings the xcb and offscreen platform plugins, libqt6network6
# the TLS backend and libssl3.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6 (>= 2.34), libstdc++6 (>= 11), libgcc-s1 (>= 3.4), \
libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6network6 (>= 6.4), \
libsqlcipher0 (>= 3.4), libsodium23 (>= 1.0.18)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")

include(CPack)
