# Run by CPack on the staged files before the Debian package is made: what
# Debian asks of a package and an install does not do. Manual pages are
# compressed, whatever pages the install put there; the copyright file and
# the Debian changelog go into the package's documentation folder, and the
# lintian overrides (each with its reason) where lintian reads them; the zsh
# completion moves to the folder Debian's zsh reads for packages. Last, every
# folder of the package is made 0755 and every file it adds here 0644,
# whatever the umask and the modes of the sources.
file(GLOB_RECURSE staged_bins LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin")
list(FILTER staged_bins EXCLUDE REGEX "/usr/share/")
list(GET staged_bins 0 bin_dir)
get_filename_component(usr "${bin_dir}" DIRECTORY)

find_program(GZIP gzip REQUIRED)
function(compress file)
  # -n: no name or time stamp inside, so the package is the same each time.
  execute_process(COMMAND "${GZIP}" -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip failed on ${file}")
  endif()
endfunction()

file(GLOB pages "${usr}/share/man/man*/*")
foreach(page IN LISTS pages)
  if(NOT page MATCHES "\\.gz$")
    compress("${page}")
  endif()
endforeach()

set(doc "${usr}/share/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${doc}")
file(COPY_FILE "${CPACK_PENDREL_DEBIAN_DIR}/copyright" "${doc}/copyright")
set(PROJECT_VERSION "${CPACK_PACKAGE_VERSION}")
set(PENDREL_PACKAGE_VERSION "${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
configure_file("${CPACK_PENDREL_DEBIAN_DIR}/changelog.in" "${doc}/changelog.Debian" @ONLY)
compress("${doc}/changelog.Debian")
file(MAKE_DIRECTORY "${usr}/share/lintian/overrides")
file(COPY_FILE "${CPACK_PENDREL_DEBIAN_DIR}/lintian-overrides" "${usr}/share/lintian/overrides/${CPACK_PACKAGE_NAME}")

set(zsh "${usr}/share/zsh")
if(EXISTS "${zsh}/site-functions")
  file(MAKE_DIRECTORY "${zsh}/vendor-completions")
  file(GLOB functions "${zsh}/site-functions/*")
  foreach(function IN LISTS functions)
    get_filename_component(name "${function}" NAME)
    file(RENAME "${function}" "${zsh}/vendor-completions/${name}")
  endforeach()
  file(REMOVE_RECURSE "${zsh}/site-functions")
endif()

set(file_mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(CHMOD "${doc}/copyright" "${doc}/changelog.Debian.gz" "${usr}/share/lintian/overrides/${CPACK_PACKAGE_NAME}"
  PERMISSIONS ${file_mode})
file(GLOB_RECURSE folders LIST_DIRECTORIES true "${usr}/*")
set(folder_list "${usr}")
foreach(path IN LISTS folders)
  if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
    list(APPEND folder_list "${path}")
  endif()
endforeach()
file(CHMOD ${folder_list} PERMISSIONS ${file_mode} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
