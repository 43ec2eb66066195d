# The layers' includes run one way: core <- number <- page <- cli, core <-
# form, and page and form <- behaviour <- the toolkits' windows.
#   core:  "core/..." and the C++ standard library, nothing else;
#   number: "core/...", "number/..." and the C++ standard library: no toolkit;
#   form:  "core/...", "form/..." and the C++ standard library: no toolkit;
#   page:  "core/...", "number/...", "page/..." and no Qt header;
#   cli:   "core/...", "number/...", "page/...", "cli/..." and no Qt header;
#   behaviour: "core/...", "page/...", "form/...", "behaviour/..." and the
#          C++ standard library: no toolkit, neither Qt nor the Windows API;
#   lineedit: "lineedit/..." alone of ours: the input box knows nothing of
#          the converter or its windows.
# Every include across the layers the wrong way is listed, then counted.
# Usage: cmake -DSOURCE_DIR=<folder holding core/, number/, page/, cli/, form/, behaviour/> -P layer_includes_test.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not given")
endif()
cmake_path(ABSOLUTE_PATH SOURCE_DIR NORMALIZE)

# The C++20 standard library's headers, the C ones in their <cname> form.
set(standard_headers
  algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
  chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
  coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
  cwctype deque exception execution filesystem format forward_list fstream functional future
  initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
  memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
  regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
  stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
  type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
  version)

set(wrong 0)
foreach(layer core number page cli form behaviour lineedit)
  if(layer STREQUAL "core")
    set(allowed "core/")
  elseif(layer STREQUAL "number")
    set(allowed "core/|number/")
  elseif(layer STREQUAL "form")
    set(allowed "core/|form/")
  elseif(layer STREQUAL "page")
    set(allowed "core/|number/|page/")
  elseif(layer STREQUAL "behaviour")
    set(allowed "core/|page/|form/|behaviour/")
  elseif(layer STREQUAL "lineedit")
    set(allowed "lineedit/")
  else()
    set(allowed "core/|number/|page/|cli/")
  endif()
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*")
  list(SORT files)
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      set(fault "")
      if(line MATCHES "include[ \t]*\"([^\"]*)\"")
        set(header "${CMAKE_MATCH_1}")
        if(NOT header MATCHES "^(${allowed})[^.][^/]*$")
          set(fault "\"${header}\" is outside ${allowed}")
        endif()
      elseif(line MATCHES "include[ \t]*<([^>]*)>")
        set(header "${CMAKE_MATCH_1}")
        if(layer STREQUAL "core" OR layer STREQUAL "number" OR layer STREQUAL "form" OR
           layer STREQUAL "behaviour")
          if(NOT header IN_LIST standard_headers)
            set(fault "<${header}> is not a C++ standard library header")
          endif()
        elseif(header MATCHES "^(Q|qt)" AND NOT layer STREQUAL "lineedit")
          set(fault "<${header}> is a Qt header")
        endif()
      else()
        set(fault "an include spelled neither \"...\" nor <...>")
      endif()
      if(fault)
        file(RELATIVE_PATH where "${SOURCE_DIR}" "${file}")
        message("${where}: ${fault}")
        math(EXPR wrong "${wrong} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} includes across the layers the wrong way")
endif()
message("Every include of core, number, page, cli, form, behaviour and lineedit runs the layers' way")
