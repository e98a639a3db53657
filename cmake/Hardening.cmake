# The distribution's standard hardening for every target of ours: stack protector, fortified
# libc calls, format checks, stack clash and control-flow protection, position-independent
# executables and full RELRO with immediate binding.
#
# dpkg-buildflags is asked for its flags with all hardening on and with all of it off, and the
# difference is taken, so the optimisation, debug and path-mapping flags it also gives do not
# override the build type's. Debian 12's dpkg does not yet give stack clash and control-flow
# protection (later ones do with hardening=+all); they are added where the compiler takes them.
# Builds with AddressSanitizer leave out _FORTIFY_SOURCE: the fortified libc calls bypass the
# sanitizer's checks of the same calls.
#
# Control-flow protection marks every object of ours, but the linked program carries the mark
# only when every object linked in does, and Debian 12's C start-up files (Scrt1.o, crti.o) are
# built without it, as every program of the distribution is. Forcing the mark with -z ibt would
# claim it for start-up code that lacks it, so the program goes unmarked and hardening-check is
# run with --nocfprotection (STARWARP_HARDENING_CHECK_OPTIONS).
#
# Sets STARWARP_HARDENED when every flag above is in effect, the condition for checking the
# program with hardening-check.

option(STARWARP_HARDENING "Build with the distribution's hardening flags" ON)
if(NOT STARWARP_HARDENING)
  return()
endif()

find_program(STARWARP_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT STARWARP_DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags not found (package dpkg-dev): building without hardening")
  return()
endif()

# starwarp_hardening_flags(<out var> <CPPFLAGS|CXXFLAGS|LDFLAGS>)
function(starwarp_hardening_flags out kind)
  foreach(setting IN ITEMS on off)
    if(setting STREQUAL on)
      set(options hardening=+all)
    else()
      set(options hardening=-all)
    endif()
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${options}
        ${STARWARP_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags_${setting} UNIX_COMMAND "${flags}")
  endforeach()
  if(flags_off)
    list(REMOVE_ITEM flags_on ${flags_off})
  endif()
  set(${out} ${flags_on} PARENT_SCOPE)
endfunction()

starwarp_hardening_flags(starwarp_hardening_cppflags CPPFLAGS)
starwarp_hardening_flags(starwarp_hardening_cxxflags CXXFLAGS)
starwarp_hardening_flags(starwarp_hardening_ldflags LDFLAGS)

include(CheckCXXCompilerFlag)
foreach(flag IN ITEMS -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "STARWARP_HAS${flag}" has_flag)
  check_cxx_compiler_flag(${flag} ${has_flag})
  if(${has_flag} AND NOT flag IN_LIST starwarp_hardening_cxxflags)
    list(APPEND starwarp_hardening_cxxflags ${flag})
  endif()
endforeach()

if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
  list(FILTER starwarp_hardening_cppflags EXCLUDE REGEX "_FORTIFY_SOURCE")
else()
  set(STARWARP_HARDENED ON)
  set(STARWARP_HARDENING_CHECK_OPTIONS --nocfprotection)
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(${starwarp_hardening_cppflags} ${starwarp_hardening_cxxflags})
add_link_options(${starwarp_hardening_ldflags})
list(JOIN starwarp_hardening_cppflags " " shown)
list(JOIN starwarp_hardening_cxxflags " " shown_cxx)
list(JOIN starwarp_hardening_ldflags " " shown_ld)
string(STRIP "${shown} ${shown_cxx}" shown)
message(STATUS "Hardening: ${shown}, PIE, linking ${shown_ld}")
