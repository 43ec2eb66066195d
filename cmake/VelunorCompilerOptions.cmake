# Strict warnings and the floating-point rules, applied to every target of the
# project through one helper.
function(velunor_set_compile_options target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /permissive- /fp:precise)
    if(VELUNOR_WERROR)
      target_compile_options(${target} PRIVATE /WX)
    endif()
    return()
  endif()
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough
    # Results must be the same double on every machine: the compiler may not
    # fuse a multiply and an add into one rounding (FMA), reorder or
    # reassociate operations, or assume no infinities. So -ffast-math and its
    # parts are never used, and contraction is switched off explicitly
    # (GCC's GNU dialects contract by default).
    -ffp-contract=off -fno-fast-math)
  # The same bytes from any checkout: in every build type the source and
  # build folders appear in the debug information and in __FILE__ as "." and
  # "build" (the last map given wins, so a build folder inside the source
  # folder is "build"). On Windows the linker writes no time stamp.
  target_compile_options(${target} PRIVATE
    "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
  if(MINGW)
    target_link_options(${target} PRIVATE -Wl,--no-insert-timestamp)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports false overlaps inside std::string concatenation at -O3.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(VELUNOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(VELUNOR_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
