# The Debian package: the window program (zolmer), the command line
# (pravelt) with its man page, the engine library with its header, the
# desktop entry and the icon. `cpack -G DEB` in the build folder makes it
# from the installed files; the dependencies come from dpkg-shlibdeps.

set(PRAVELT_PACKAGE_MAINTAINER "Transmission Line Calculator maintainers <maintainers@zolmer.invalid>"
  CACHE STRING "The Maintainer field of the Debian package: a name and an e-mail address")

set(CPACK_GENERATOR DEB)
# The values below reach the package exactly as written here.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME zolmer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Transmission Line Calculator")
set(CPACK_PACKAGE_CONTACT "${PRAVELT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for planar microwave transmission lines")
# The long description, one paragraph in lines of Debian's usual width.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Analysis and synthesis of microstrip, stripline, coplanar waveguide,"
  "grounded coplanar waveguide and slot line with closed-form models and"
  "explicit validity limits: the characteristic impedance, effective"
  "dielectric constant, loss, propagation constant and electrical length of a"
  "line, or the width or gap and the length for a target impedance and"
  "electrical length. The package holds the window program (zolmer), the"
  "command line (pravelt) for scripts, sweeps and batches, and the"
  "calculation engine as a C library (libpravelt) with its header.")

# Installed under /usr, where the desktop looks for programs, desktop entries
# and icons; `cmake --install` keeps CMAKE_INSTALL_PREFIX (/usr/local).
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package's own library: a shlibs file for packages built against it,
# and ldconfig run on installation.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_STRIP_FILES ON)
