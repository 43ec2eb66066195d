# Read by cpack before it makes each package: the names that carry the
# version follow CPACK_PACKAGE_VERSION, so that "cpack -D
# CPACK_PACKAGE_VERSION=1.1" makes the 1.1 installer from the same build
# (scripts/windows-package-test.sh upgrades with one). The time the
# packages state is set as for every package.
include("${CPACK_VELUNOR_SOURCE_DIR}/cmake/VelunorPackageEpoch.cmake")
set(CPACK_PACKAGE_FILE_NAME "velunor-${CPACK_PACKAGE_VERSION}-win64")
set(CPACK_NSIS_PACKAGE_NAME "Velunor ${CPACK_PACKAGE_VERSION}")
# The installer's version resource takes four numbers.
string(REPLACE "." ";" velunor_version_parts "${CPACK_PACKAGE_VERSION}")
list(LENGTH velunor_version_parts velunor_version_count)
while(velunor_version_count LESS 4)
  list(APPEND velunor_version_parts 0)
  math(EXPR velunor_version_count "${velunor_version_count} + 1")
endwhile()
list(JOIN velunor_version_parts "." CPACK_NSIS_VERSION_RESOURCE)
