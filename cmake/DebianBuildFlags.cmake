# The compiler and linker flags of a Debian package build, as dpkg-buildflags
# gives them with every hardening feature on (fortify, stack protector, relro
# and now, PIE), for every target. Read from the source folder, so that the
# file-prefix map, and with it the flags, are the same whoever configures.
option(VELKORAN_DPKG_BUILDFLAGS "Build with the flags of dpkg-buildflags (hardening=+all)" OFF)

if(VELKORAN_DPKG_BUILDFLAGS)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(dpkg_${kind} UNIX_COMMAND "${flags}")
  endforeach()
  add_compile_options(${dpkg_CPPFLAGS} ${dpkg_CXXFLAGS})
  add_link_options(${dpkg_LDFLAGS})
  # Control-flow protection and stack clash protection, which the
  # dpkg-buildflags of releases after Debian 12 add too (features branch and
  # stackclash); where the compiler has them.
  include(CheckCXXCompilerFlag)
  foreach(flag -fcf-protection -fstack-clash-protection)
    string(MAKE_C_IDENTIFIER "VELKORAN_HAS${flag}" has_flag)
    check_cxx_compiler_flag(${flag} ${has_flag})
    if(${has_flag})
      add_compile_options(${flag})
    endif()
  endforeach()
endif()
