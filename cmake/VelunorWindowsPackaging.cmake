# The Windows packages: "cpack" in a mingw build folder makes an installer
# (NSIS: velunor-1.0-win64.exe, with a Start menu entry, an uninstaller and
# its entry in the system's list of programs) and a ZIP of the two programs.
# scripts/windows-package-test.sh installs and removes it under Wine.
set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_PACKAGE_FILE_NAME "velunor-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Velunor")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Velunor")
set(CPACK_PACKAGE_EXECUTABLES "velunor;Velunor")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# A 64-bit installer for a 64-bit program: it writes the 64-bit registry and
# runs where 32-bit programs cannot (Wine without its 32-bit part).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME "Velunor ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "Velunor ${PROJECT_VERSION}")
set(CPACK_NSIS_PUBLISHER "${CPACK_PACKAGE_VENDOR}")
set(CPACK_NSIS_URL_INFO_ABOUT "${VELUNOR_WEB_ADDRESS}")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/src/winapi/velunor.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/src/winapi/velunor.ico")
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\velunor.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY "bin")
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
include(CPack)
