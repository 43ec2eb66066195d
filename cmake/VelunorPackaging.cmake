# The Debian package: "cpack -G DEB" in a build folder (scripts/package-test.sh
# builds, installs, checks and removes it). Everything the install rules put
# under the prefix goes in, the binaries stripped; the libraries it links are
# found by dpkg-shlibdeps from the binaries themselves, and the packages it
# needs besides are named below.
include(GNUInstallDirs)
set(CPACK_PACKAGE_NAME velunor)
set(CPACK_PACKAGE_VENDOR "The Velunor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "unit converter for area, length, mass, temperature and volume")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VELUNOR_WEB_ADDRESS}")
set(CPACK_STRIP_FILES ON)
# The same commit gives the same packages, byte for byte, wherever, whenever
# and by whomever they are built (scripts/reproducible-test.sh checks it):
# the time is SOURCE_DATE_EPOCH, from the last commit unless set; the staged
# files' modes and times and the archives' entries are set from it.
set(CPACK_VELUNOR_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/VelunorPackageEpoch.cmake")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/VelunorPackageStaging.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/VelunorPackageArchives.cmake")

if(WIN32)
  include(cmake/VelunorWindowsPackaging.cmake)
  return()
endif()

# Files a Debian package carries in /usr/share/doc/velunor: the copyright
# and the changelog, compressed without name or time stamp.
configure_file(${PROJECT_SOURCE_DIR}/data/debian/copyright.in
               ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/debian/changelog.in
               ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.gz
  COMMAND ${VELUNOR_GZIP} -9 -n -c ${PROJECT_BINARY_DIR}/debian/changelog
          > ${PROJECT_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog
  VERBATIM)
add_custom_target(velunor_debian_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "The Velunor developers <${VELUNOR_EMAIL_ADDRESS}>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Appended to by dpkg-shlibdeps with the libraries (Qt among them).
# fonts-wine is a Depends, not a Recommends: the window is laid out for
# Tahoma's metrics and loads the font from that package's files; with any
# other font the tab strip is wider than the window and the last page's tab
# falls off it, out of reach of the mouse, so a page of the program is lost
# (Debian policy 7.2: a Depends is what a significant amount of the
# program's function needs). The package is small, has no dependencies of
# its own and is the same on every architecture.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine")
# qt6-wayland is a Recommends: on a Wayland desktop Qt needs its Wayland
# platform plugin to draw there natively; without it the window still opens
# through the desktop's X server (Xwayland), and X11 desktops never need it.
# Found with the program in all but unusual installs, as policy 7.2 puts it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The long description, below the summary; CPack indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Velunor converts between 34 units on five pages: Area, Length, Mass or
Weight, Temperature, and Volume Or Capacity. Pick a unit to convert from and
one to convert to, type a number, and the result appears at once, with 15
significant digits.
.
Every conversion is computed in 80-bit extended precision and rounded once,
so the same number comes out on every computer. The command velunor-convert
gives scripts the same results, reading values from its arguments or from
standard input.")

include(CPack)
