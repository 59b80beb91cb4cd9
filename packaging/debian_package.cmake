# The Debian packages, one per install component, made by `cpack -G DEB` in
# the build folder from the installed files:
#
#   component    package          holds
#   library      libpravelt1      the engine library (SONAME libpravelt.so.1)
#   development  libpravelt-dev   its header and unversioned link
#   window       zolmer           the window program
#   cli          pravelt          the command line
#   python       python3-pravelt  the Python module, once that component has files
#
# The version and the Debian revision come from the newest entry of
# packaging/changelog, the dependencies on other packages from
# dpkg-shlibdeps. packaging/CMakeLists.txt adds every package's copyright
# file, changelog and documentation.

set(PRAVELT_PACKAGE_MAINTAINER "Transmission Line Calculator maintainers <maintainers@zolmer.invalid>"
  CACHE STRING "The Maintainer field of the Debian packages: a name and an e-mail address")

# The install components that become packages, in the order above.
set(PRAVELT_PACKAGE_COMPONENTS library development window cli python)

# The Debian revision of the newest entry in `changelog`, whose upstream
# version must be the project's: a new version needs a new entry.
function(debian_revision changelog output_variable)
  file(STRINGS ${changelog} heading LIMIT_COUNT 1)
  if(NOT heading MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([0-9][^ )-]*)-([A-Za-z0-9.+~]+)\\) ")
    message(FATAL_ERROR "${changelog}: the first line is not a Debian changelog entry's heading")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${changelog}: the newest entry is for version ${CMAKE_MATCH_1}, "
                        "the project is ${PROJECT_VERSION}; add an entry for it")
  endif()
  set(${output_variable} ${CMAKE_MATCH_2} PARENT_SCOPE)
endfunction()

# The Description of a component's package: the summary line, the paragraph
# about the whole project, then the paragraph (ARGN, one line each) about
# what this package holds.
function(debian_description component summary)
  string(JOIN "\n" about
    "Analysis and synthesis of planar microwave transmission lines: microstrip,"
    "stripline, coplanar waveguide, grounded coplanar waveguide and slot line."
    "Closed-form models with explicit validity limits give the characteristic"
    "impedance, effective dielectric constant, loss, propagation constant and"
    "electrical length of a line, or the width or gap and the length for a"
    "target impedance; a 2-D quasi-static field solver computes these lines,"
    "coated microstrip, edge-coupled pairs and layered stack-ups from their"
    "cross-section.")
  string(JOIN "\n" holds ${ARGN})
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_DESCRIPTION "${summary}\n${about}\n\n${holds}" PARENT_SCOPE)
endfunction()

set(CPACK_GENERATOR DEB)
# The values below reach the packages exactly as written here.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PACKAGE_NAME pravelt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Transmission Line Calculator")
set(CPACK_PACKAGE_CONTACT "${PRAVELT_PACKAGE_MAINTAINER}")
# Installed under /usr, where the desktop looks for programs, desktop entries
# and icons; `cmake --install` keeps CMAKE_INSTALL_PREFIX (/usr/local).
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(PRAVELT_DEBIAN_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PRAVELT_DEBIAN_CHANGELOG})
debian_revision(${PRAVELT_DEBIAN_CHANGELOG} CPACK_DEBIAN_PACKAGE_RELEASE)
set(debian_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
# All packages come from one source package, the one the changelog names.
set(CPACK_DEBIAN_PACKAGE_SOURCE pravelt)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)

# The engine library, named after its SONAME (Debian Policy 8.1). Its shlibs
# file lets packages built against it depend on this version or later; dpkg
# runs ldconfig through the ldconfig trigger, so the package has no
# maintainer scripts (CPack's are dropped after it built the packages).
set(engine_package libpravelt${PROJECT_VERSION_MAJOR})
set(engine_dependency "${engine_package} (>= ${debian_version})")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${engine_package})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/triggers)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/drop_ldconfig_scripts.cmake)
debian_description(library "transmission line calculator - engine library"
  "This package holds the closed-form calculation engine, a shared library"
  "with a plain C interface.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libpravelt-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${engine_package} (= ${debian_version})")
debian_description(development "transmission line calculator - engine development files"
  "This package holds the C header and the link for building programs"
  "against the engine library, with the interface's description and"
  "examples in C and Python.")

# The programs load the engine library. dpkg-shlibdeps finds it in the
# library package's staging folder, beside the one being packaged (it runs
# in that folder), and skips it as it has no package yet; so that
# dependency is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ../library/usr/${CMAKE_INSTALL_LIBDIR})
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME zolmer)
set(CPACK_DEBIAN_WINDOW_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "${engine_dependency}")
debian_description(window "transmission line calculator - window program"
  "This package holds zolmer, the Qt window with one page per line type, plots"
  "against frequency or a dimension, Touchstone export, and tool windows that"
  "check a line on the field solver and design differential pairs.")

set(CPACK_DEBIAN_CLI_PACKAGE_NAME pravelt)
set(CPACK_DEBIAN_CLI_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_CLI_PACKAGE_DEPENDS "${engine_dependency}")
debian_description(cli "transmission line calculator - command-line program"
  "This package holds pravelt, the command line for scripts: analysis,"
  "synthesis, sweeps, batches of cases, Touchstone files and the field solver,"
  "as tables, CSV or JSON. Its documentation has the accuracy report, which"
  "compares the closed-form models with the field solver.")

# The Python module works with the interpreter version it was built for
# (its file name carries that version's ABI tag) and returns NumPy arrays;
# its networks are scikit-rf objects.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_FOUND)
  math(EXPR next_minor "${Python3_VERSION_MINOR} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "${engine_dependency}, python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}~), python3 (<< ${Python3_VERSION_MAJOR}.${next_minor}), python3-numpy")
endif()
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-pravelt)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS python3-scikit-rf)
debian_description(python "transmission line calculator - Python 3 module"
  "This package holds the Python 3 module pravelt: the closed-form models on"
  "NumPy arrays, the field solver, and scikit-rf networks of the lines.")
