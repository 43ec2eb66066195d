# cmake -P app_id_test.cmake: the reverse-DNS id for a table of web addresses.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/VelunorAppId.cmake)

set(cases
  "https://velunor.example.org|org.example.velunor"
  "http://velunor.example.org/|org.example.velunor"
  "https://Velunor.Example.ORG/download?x=1|org.example.velunor"
  "https://user@velunor.example.org:8443/a/b#top|org.example.velunor"
  "velunor.example.org|org.example.velunor"
  "https://example.com.|com.example"
  "https://unit-tools.example.net|net.example.unit_tools"
  "https://1st.velunor.de|de.velunor._1st")
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 address)
  list(GET parts 1 expected)
  velunor_app_id(id "${address}")
  if(NOT id STREQUAL expected)
    message(SEND_ERROR "${address}: got \"${id}\", expected \"${expected}\"")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} address(es) gave the wrong id")
endif()
