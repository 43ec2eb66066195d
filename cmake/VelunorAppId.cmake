# velunor_app_id(<out-var> <web-address>)
#
# The program's reverse-DNS id, as AppStream and the .desktop file name use it:
# the host name of the publisher's web address, its labels in reverse order,
# lower case. "https://velunor.example.org/x" gives "org.example.velunor".
# A label that starts with a digit gets a leading "_" and a "-" becomes "_",
# as the freedesktop.org rules for ids ask.
function(velunor_app_id out_var address)
  string(TOLOWER "${address}" host)
  string(REGEX REPLACE "^[a-z][a-z0-9+.-]*://" "" host "${host}")  # scheme
  string(REGEX REPLACE "[/?#].*$" "" host "${host}")                # path, query
  string(REGEX REPLACE "^.*@" "" host "${host}")                    # user
  string(REGEX REPLACE ":[0-9]*$" "" host "${host}")                # port
  string(REGEX REPLACE "\\.$" "" host "${host}")                    # root dot
  if(NOT host MATCHES "^[a-z0-9-]+(\\.[a-z0-9-]+)+$")
    message(FATAL_ERROR "Cannot build an application id from the web address \"${address}\": "
                        "it needs a host name of at least two labels, such as https://velunor.example.org")
  endif()
  string(REPLACE "." ";" labels "${host}")
  list(REVERSE labels)
  set(parts "")
  foreach(label IN LISTS labels)
    string(REPLACE "-" "_" label "${label}")
    if(label MATCHES "^[0-9]")
      set(label "_${label}")
    endif()
    list(APPEND parts "${label}")
  endforeach()
  list(JOIN parts "." id)
  set(${out_var} "${id}" PARENT_SCOPE)
endfunction()
