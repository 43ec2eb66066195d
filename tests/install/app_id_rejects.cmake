# cmake -DADDRESS=... -P app_id_rejects.cmake: an address without a
# dotted host name stops the configuration with a message naming it.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/VelunorAppId.cmake)
velunor_app_id(id "${ADDRESS}")
message(STATUS "accepted: ${id}")
