# Read by cpack before it makes each package (CPACK_PROJECT_CONFIG_FILE):
# the time every package states is SOURCE_DATE_EPOCH, the caller's when set,
# else the time of the last commit of the source, so that the same commit
# gives the same bytes (https://reproducible-builds.org/specs/source-date-epoch/).
# CPack's archives take their entries' times from it, strip its PE time
# stamps, and the scripts below the staged files' times and the archives'.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} OR "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  execute_process(
    COMMAND git -C "${CPACK_VELUNOR_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE velunor_epoch ERROR_VARIABLE velunor_epoch_error
    RESULT_VARIABLE velunor_epoch_status OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(velunor_epoch_status EQUAL 0 AND velunor_epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${velunor_epoch}")
  else()
    message(FATAL_ERROR
      "No commit time for SOURCE_DATE_EPOCH in ${CPACK_VELUNOR_SOURCE_DIR} (${velunor_epoch_error}): "
      "set SOURCE_DATE_EPOCH to the release's time (seconds since 1970) to package a source without its history")
  endif()
endif()
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"$ENV{SOURCE_DATE_EPOCH}\", not a number of seconds")
endif()
