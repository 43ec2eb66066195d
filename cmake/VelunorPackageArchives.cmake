# Run by cpack on the packages it has made (CPACK_POST_BUILD_SCRIPTS): what
# CPack leaves to the builder's environment, strip-nondeterminism sets.
# The Debian package's ar members get the owner 0, the mode 0644 and
# SOURCE_DATE_EPOCH, not the umask's mode; the ZIP's entries that time in UTC
# rather than in the builder's time zone, modes 0755 and 0644, and no owner
# ids. The installer needs nothing more.
find_program(VELUNOR_STRIP_NONDETERMINISM strip-nondeterminism)
if(NOT VELUNOR_STRIP_NONDETERMINISM)
  message(FATAL_ERROR "strip-nondeterminism not found: the packages would carry the builder's umask, "
                      "user and time zone (apt-get install strip-nondeterminism)")
endif()
foreach(velunor_package IN LISTS CPACK_PACKAGE_FILES)
  if(velunor_package MATCHES "\\.deb$")
    set(velunor_type ar) # a handler strip-nondeterminism has, off unless asked for
  elseif(velunor_package MATCHES "\\.zip$")
    set(velunor_type zip)
  else()
    continue()
  endif()
  execute_process(
    COMMAND ${VELUNOR_STRIP_NONDETERMINISM} --normalizers +${velunor_type} -t ${velunor_type}
            -T $ENV{SOURCE_DATE_EPOCH} ${velunor_package}
    RESULT_VARIABLE velunor_status)
  if(NOT velunor_status EQUAL 0)
    message(FATAL_ERROR "strip-nondeterminism ${velunor_package}: ${velunor_status}")
  endif()
endforeach()
