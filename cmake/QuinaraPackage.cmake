# The Debian package, built by CPack's own DEB generator (scripts/package). Its version is the
# project's, the one the programs show.
set(CPACK_GENERATOR DEB)
# The package is made from a finished build (scripts/package builds first): CPack then only
# installs and packs, and the package test never starts a build of its own inside the build folder.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_PACKAGE_NAME quinara)
set(CPACK_PACKAGE_VENDOR "Quinara Pro")
set(CPACK_PACKAGE_CONTACT "Quinara Pro <suporte@quinarapro.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "eventos de bingo de cartelas impressas")
set(CPACK_PACKAGE_DESCRIPTION
    "O Quinara Pro imprime cartelas numeradas, registra as cartelas vendidas, conduz o sorteio de 75 pedras e imprime listagens; o quinara-cli faz o mesmo trabalho em lote.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quinarapro.com.br/")

# Declared by hand, so that building the package needs no dpkg-dev: the libraries the programs link
# against (the versions they were built with), the Qt platform plugins that open a window on X11 or
# Wayland, the engine that draws the SVG window icon, the Portuguese texts of Qt's dialog buttons,
# and the fonts the printed cards are set in.
# The package test checks this list against what the installed programs really load.
string(REGEX MATCH "^[0-9]+" gcc_major "${CMAKE_CXX_COMPILER_VERSION}")
set(quinara_depends
    "libc6 (>= 2.36)"
    "libgcc-s1"
    "libstdc++6 (>= ${gcc_major})"
    "libsqlite3-0 (>= ${SQLite3_VERSION})"
    "libssl3 (>= ${OPENSSL_VERSION})"
    "libqt6core6 (>= ${Qt6_VERSION})"
    "libqt6gui6 (>= ${Qt6_VERSION})"
    "libqt6widgets6 (>= ${Qt6_VERSION})"
    "libqt6printsupport6 (>= ${Qt6_VERSION})"
    "libqt6multimedia6 (>= ${Qt6_VERSION})"
    "qt6-qpa-plugins"
    "libqt6svg6 (>= ${Qt6_VERSION})"
    "qt6-translations-l10n"
    "fonts-liberation")
list(JOIN quinara_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

include(CPack)
