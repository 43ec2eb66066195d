# The Windows packages: "cpack" in a mingw build folder makes an installer
# (NSIS: velunor-1.0-win64.exe) and a ZIP of the two programs. The installer
# is made from cmake/windows/NSIS.template.in: for the current user or for
# all users, a Start menu entry, an entry in Apps & features, velunor-convert
# on the PATH if wanted, upgraded in place by a later version, Velunor
# installed in the other scope named and removed or kept beside, and an
# uninstaller that removes all of it. scripts/windows-package-test.sh
# installs, upgrades and removes it under Wine in both scopes.
set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_MODULE_PATH "${PROJECT_SOURCE_DIR}/cmake/windows")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/windows/VelunorPackageVersion.cmake")
set(CPACK_PACKAGE_FILE_NAME "velunor-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Velunor")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Velunor")
# A 64-bit installer for a 64-bit program: it writes the 64-bit registry and
# runs where 32-bit programs cannot (Wine without its 32-bit part).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME "Velunor ${PROJECT_VERSION}")
set(CPACK_NSIS_PUBLISHER "${CPACK_PACKAGE_VENDOR}")
set(CPACK_NSIS_URL_INFO_ABOUT "${VELUNOR_WEB_ADDRESS}")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/src/winapi/velunor.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/src/winapi/velunor.ico")
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
include(CPack)
