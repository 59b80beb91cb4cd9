# Run by cpack once it has built the packages (CPACK_POST_BUILD_SCRIPTS).
# CPack gives every package with a shared library in /usr/lib postinst and
# postrm scripts that call ldconfig. Debian runs ldconfig through dpkg's
# ldconfig trigger instead, which the library package activates in its
# `triggers` file, so that package is rebuilt here without those scripts.
find_program(DPKG_DEB dpkg-deb REQUIRED)

function(run_or_fail)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${code})")
  endif()
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${package} NAME)
  if(name MATCHES "^${CPACK_DEBIAN_LIBRARY_PACKAGE_NAME}_")
    set(tree ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_DEBIAN_LIBRARY_PACKAGE_NAME}-tree)
    file(REMOVE_RECURSE ${tree})
    run_or_fail(${DPKG_DEB} --raw-extract ${package} ${tree})
    file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)
    run_or_fail(${DPKG_DEB} --root-owner-group -Zgzip --build ${tree} ${package})
    file(REMOVE_RECURSE ${tree})
  endif()
endforeach()
