# Packages of the installed layout (cmake/Install.cmake): `cpack --config
# build/<dir>/CPackConfig.cmake` in the build folder makes a Debian package and a .tar.gz.

set(CPACK_PACKAGE_NAME vellumark)
set(CPACK_PACKAGE_VENDOR Vellumark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "AI profile editors for Total Annihilation (Vuz) and TA: Kingdoms (Kelvrin)")
set(CPACK_PACKAGE_DESCRIPTION
    "Vuz and Kelvrin choose which units the computer opponent of Total Annihilation and of \
TA: Kingdoms builds, and how often: they read the unit definitions out of the game's \
archives, keep a weight, a limit and an on/off choice per unit, show each unit's build \
chance and write the AI text file the game reads. vuz-cli and kelvrin-cli do the same from \
a terminal.")
set(CPACK_PACKAGE_CONTACT "Vellumark developers <vellumark@localhost>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB TGZ)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
# The libraries the programs link (Qt 6 Widgets, zlib, libjpeg): found with their versions
# by dpkg-shlibdeps where it is installed, else named here.
find_program(VELLUMARK_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VELLUMARK_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), zlib1g, libjpeg62-turbo, libstdc++6, libc6")
endif()

include(CPack)
