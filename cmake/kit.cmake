# The user's kit around the reader: the sample-manual generator, the man
# pages, install rules and the Debian package.

# The sample manual is made from the reader's catalogue by a small generator.
add_library(pendrel_sample STATIC ${PROJECT_SOURCE_DIR}/tools/sample_manual.cpp ${PROJECT_SOURCE_DIR}/tools/sample_terms.cpp)
target_link_libraries(pendrel_sample PUBLIC pendrel_core)
target_include_directories(pendrel_sample PUBLIC ${PROJECT_SOURCE_DIR}/tools)

add_executable(pendrel-make-sample ${PROJECT_SOURCE_DIR}/tools/make_sample.cpp)
target_link_libraries(pendrel-make-sample PRIVATE pendrel_sample)

# `cmake --build <build> --target sample` writes the sample anew into sample/.
add_custom_target(sample
  COMMAND pendrel-make-sample ${PROJECT_SOURCE_DIR}/sample
  COMMENT "Writing the sample manual into sample/"
  VERBATIM)

include(${CMAKE_CURRENT_LIST_DIR}/sample_files.cmake)

# `make run` reads a scratch copy of the sample in <build>/sample-run, made
# afresh whenever a sample file changes, so the save file lands there and never
# in sample/.
set(PENDREL_SCRATCH_SAMPLE ${PROJECT_BINARY_DIR}/sample-run)
list(TRANSFORM PENDREL_SAMPLE_FILES PREPEND ${PROJECT_SOURCE_DIR}/sample/ OUTPUT_VARIABLE pendrel_sample_paths)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/sample-run.stamp
  COMMAND ${CMAKE_COMMAND} -DSAMPLE_DIR=${PROJECT_SOURCE_DIR}/sample -DSCRATCH_DIR=${PENDREL_SCRATCH_SAMPLE}
          -P ${PROJECT_SOURCE_DIR}/cmake/scratch_sample.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/sample-run.stamp
  DEPENDS ${pendrel_sample_paths} ${PROJECT_SOURCE_DIR}/cmake/scratch_sample.cmake
          ${PROJECT_SOURCE_DIR}/cmake/sample_files.cmake
  COMMENT "Copying the sample manual to ${PENDREL_SCRATCH_SAMPLE}"
  VERBATIM)
add_custom_target(sample-run DEPENDS ${PROJECT_BINARY_DIR}/sample-run.stamp)

# Install: the programs in bin/, the man pages in share/man/man1/, the
# sample manual's own files (and nothing else found in sample/) in
# share/pendrel/sample/, shell completion where bash and zsh look for it, and
# the editor files in share/pendrel/editors/.

# llvm-strip 14 cannot strip a statically linked glibc program and leaves it
# whole: where clang's build picked it, GNU strip (when there is one) strips
# the programs for the package and `cmake --install --strip` instead.
find_program(PENDREL_GNU_STRIP NAMES strip)
if(CMAKE_STRIP MATCHES "llvm-strip" AND PENDREL_GNU_STRIP)
  set(CMAKE_STRIP ${PENDREL_GNU_STRIP} CACHE FILEPATH "The strip of the install" FORCE)
endif()
include(GNUInstallDirs)
# Every mode is set here, not taken from the sources or the umask: a tree
# unpacked from an archive (files 0664) installs as a checkout does.
set(pendrel_program_mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(pendrel_file_mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${pendrel_program_mode})
install(TARGETS pendrel pendrel-check pendrel-index RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  PERMISSIONS ${pendrel_program_mode})
install(FILES ${PROJECT_SOURCE_DIR}/man/pendrel.1 ${PROJECT_SOURCE_DIR}/man/pendrel-check.1
              ${PROJECT_SOURCE_DIR}/man/pendrel-index.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 PERMISSIONS ${pendrel_file_mode})
foreach(name IN LISTS PENDREL_SAMPLE_FILES)
  get_filename_component(folder ${name} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/sample/${name} DESTINATION ${CMAKE_INSTALL_DATADIR}/pendrel/sample/${folder}
    PERMISSIONS ${pendrel_file_mode})
endforeach()

# bash-completion loads a command's completion from a file of its name: the
# other two programs' names are links to the one file.
set(pendrel_bash_completion ${PROJECT_BINARY_DIR}/completion)
file(MAKE_DIRECTORY ${pendrel_bash_completion})
file(COPY_FILE ${PROJECT_SOURCE_DIR}/completion/pendrel.bash ${pendrel_bash_completion}/pendrel ONLY_IF_DIFFERENT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/completion/pendrel.bash)
foreach(program pendrel-check pendrel-index)
  file(CREATE_LINK pendrel ${pendrel_bash_completion}/${program} SYMBOLIC)
endforeach()
install(FILES ${pendrel_bash_completion}/pendrel ${pendrel_bash_completion}/pendrel-check
              ${pendrel_bash_completion}/pendrel-index
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions PERMISSIONS ${pendrel_file_mode})
install(FILES ${PROJECT_SOURCE_DIR}/completion/_pendrel DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions
  PERMISSIONS ${pendrel_file_mode})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/editors/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pendrel/editors
  FILE_PERMISSIONS ${pendrel_file_mode} DIRECTORY_PERMISSIONS ${pendrel_program_mode}
  FILES_MATCHING PATTERN "*.vim" PATTERN "*.el" PATTERN "README")

# The Debian package of the same: `make package`, or `cpack -G DEB` in the
# build folder. Its binaries are stripped, its manual pages compressed, and
# it holds the copyright file and the Debian changelog (cmake/debian/).
set(CPACK_PACKAGE_NAME pendrel)
set(CPACK_PACKAGE_VENDOR "The Pendrel developers")
set(CPACK_PACKAGE_CONTACT "The Pendrel developers <pendrel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console reader for the Ada language reference manual")
set(CPACK_PACKAGE_DESCRIPTION "Pendrel shows the Ada language reference manual on a 24-row terminal,
looks passages up by chapter, section and paragraph, and saves what you
read. From a shell it prints passages, lists references and searches the
text. It comes with a sample manual, the data-set checker pendrel-check,
the indexer pendrel-index, shell completion and files for Vim and Emacs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PENDREL_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/cmake/debian)
set(CPACK_PRE_BUILD_SCRIPTS ${CPACK_PENDREL_DEBIAN_DIR}/prepare_package.cmake)
find_program(PENDREL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(PENDREL_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()
include(CPack)
