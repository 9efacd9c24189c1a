# Run by CPack on the staged files, before it packs them: what Debian's own package tools
# do to a package's files. The program loses its compiler notes (.comment), the manual pages
# are compressed, and the changelog is added compressed beside the licences.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
  if(file MATCHES "/ferrownib$")
    execute_process(COMMAND objcopy --remove-section=.comment "${file}" COMMAND_ERROR_IS_FATAL ANY)
  elseif(file MATCHES "/man/man[1-9]/[^/]+\\.[1-9]$")
    execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
  elseif(file MATCHES "/doc/ferrownib/copyright$")
    get_filename_component(doc "${file}" DIRECTORY)
    file(COPY_FILE "${CPACK_FERROWNIB_CHANGELOG}" "${doc}/changelog")
    execute_process(COMMAND gzip -9nf "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
