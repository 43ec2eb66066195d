# Run by cpack once it has installed the files of a package into its staging
# folder, before it archives them (CPACK_PRE_BUILD_SCRIPTS): every file and
# folder gets the mode the package gives it whatever the builder's umask
# (folders and programs 0755, other files 0644) and SOURCE_DATE_EPOCH as its
# time, the one NSIS stores for each file it installs.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set (cmake/VelunorPackageEpoch.cmake sets it before this)")
endif()
set(velunor_staging "${CPACK_TEMPORARY_DIRECTORY}")
if(NOT IS_DIRECTORY "${velunor_staging}")
  message(FATAL_ERROR "no staging folder \"${velunor_staging}\"")
endif()
foreach(velunor_step
    "-type;d;-exec;chmod;0755;{};+"
    "-type;f;-perm;/0111;-exec;chmod;0755;{};+"
    "-type;f;!;-perm;/0111;-exec;chmod;0644;{};+"
    "-exec;touch;-h;-d;@$ENV{SOURCE_DATE_EPOCH};{};+")
  execute_process(COMMAND find "${velunor_staging}" ${velunor_step}
                  RESULT_VARIABLE velunor_status COMMAND_ECHO NONE)
  if(NOT velunor_status EQUAL 0)
    message(FATAL_ERROR "find ${velunor_staging} ${velunor_step}: ${velunor_status}")
  endif()
endforeach()
