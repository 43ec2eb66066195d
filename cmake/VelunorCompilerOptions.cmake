# Strict warnings, the floating-point rules and the hardening, applied to
# every target of the project through one helper.

# The programs hardened as Debian hardens its packages: on Linux what
# "DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags" gives (the stack
# protector on every function with an array or an address taken, the
# checked forms of the C library's string and memory functions where the
# compiler optimises, relocations read-only and bound at start, a
# position-independent program, as the compilers here make by default),
# with the control-flow protection of x86-64 besides; on Windows the stack
# protector too (its library linked in, so nothing more ships) and an image
# at a random address anywhere in 64 bits whose data cannot run.
# scripts/package-test.sh and the hardening tests read it back from the
# files built.
option(VELUNOR_HARDENING "Build the programs with the stack protector, fortified functions, full RELRO and the like" ON)

function(velunor_set_hardening_options target)
  if(NOT VELUNOR_HARDENING OR MSVC)
    return()
  endif()
  target_compile_options(${target} PRIVATE -fstack-protector-strong -Wformat -Werror=format-security)
  target_link_options(${target} PRIVATE -fstack-protector-strong)
  if(MINGW)
    # binutils' defaults for x86-64 images since 2.36, made sure of here.
    target_link_options(${target} PRIVATE -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
    return()
  endif()
  if(APPLE)
    return()
  endif()
  # The C library checks only where the compiler optimises (and warns
  # without), and the sanitizers do the checking themselves. Level 2
  # whatever a compiler would define by itself.
  if(NOT VELUNOR_SANITIZE)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
                                             $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  endif()
  target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    target_compile_options(${target} PRIVATE -fcf-protection)
  endif()
endfunction()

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
  velunor_set_hardening_options(${target})
  if(VELUNOR_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
