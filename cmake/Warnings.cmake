# One place for the warning flags every target of the project uses. Warnings
# stop the build only when asked (scripts/test.sh and CI do): a user's build
# with a newer compiler should not fail on a new warning.
option(VELKORAN_WERROR "Treat compiler warnings as errors" OFF)

function(velkoran_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion)
  if(VELKORAN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
