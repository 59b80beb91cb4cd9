"""Prints the folder, relative to the install prefix, where the package is
installed: on Debian lib/python3.X/dist-packages, which the interpreter
searches under both /usr and /usr/local; elsewhere the interpreter's
lib/python3.X/site-packages."""

import os
import sysconfig

if "deb_system" in sysconfig.get_scheme_names():
    print(f"lib/python{sysconfig.get_python_version()}/dist-packages")
else:
    root = {"base": os.sep, "platbase": os.sep}
    print(os.path.relpath(sysconfig.get_path("platlib", "posix_prefix", vars=root), os.sep))
