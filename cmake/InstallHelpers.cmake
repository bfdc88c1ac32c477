include(GNUInstallDirs)

# Installs a program as a Debian package wants it: stripped when stripping is
# on, and then without the .comment and .note sections (compiler version
# strings the program never reads), as dh_strip leaves a binary.
function(velkoran_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${target}")
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              --remove-section=.note \"${installed}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endfunction()

# A file installed compressed with gzip -9n (no name, no time stamp: the same
# bytes on every build), as Debian wants manual pages and changelogs. Made at
# build time with the target Owner, which the install needs built anyway.
function(velkoran_install_gzipped source destination owner)
  get_filename_component(name ${source} NAME)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name}.gz)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/gzipped
    COMMAND gzip -9n -c ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
  string(MAKE_C_IDENTIFIER "gzip_${name}" gzip_target)
  add_custom_target(${gzip_target} ALL DEPENDS ${output})
  add_dependencies(${owner} ${gzip_target})
  install(FILES ${output} DESTINATION ${destination})
endfunction()
