#!/usr/bin/env bash
# Builds the Debian package from a finished build into a scratch folder,
# unpacks it with dpkg -x into a scratch root and checks it as a desktop and
# a shell would use it: the files at their places, the desktop entry naming
# the installed program and icon, the package's control fields, and the
# unpacked command line running on the unpacked engine library.
#
# package_test.sh BUILD_DIR VERSION [CPACK]
set -euo pipefail
build=$1
version=$2
cpack=${3:-cpack}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The value of `field` in a Debian control text or a desktop entry.
field_of() {
  local field=$1 text=$2
  sed -n "s/^$field[:=] *//p" <<<"$text" | head -n 1
}

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; exit 1; }
packages=("$scratch"/out/*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || { echo "FAIL: no single .deb" >&2; exit 1; }
package=${packages[0]}
[ "$(basename "$package")" = "zolmer_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "package file name $(basename "$package")"

# Control fields.
control=$(dpkg-deb -I "$package" control)
declare -A expected=(
  [Package]=zolmer [Version]="$version" [Section]=electronics
  [Architecture]="$(dpkg --print-architecture)"
)
for name in "${!expected[@]}"; do
  value=$(field_of "$name" "$control")
  [ "$value" = "${expected[$name]}" ] || fail "$name is '$value', not '${expected[$name]}'"
done
[[ $(field_of Maintainer "$control") =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
  fail "Maintainer is not a name and an address"
[ -n "$(field_of Description "$control")" ] || fail "no Description"
# dpkg-shlibdeps found the libraries the programs link against.
depends=$(field_of Depends "$control")
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
  [[ $depends == *"$library "* ]] || fail "Depends lacks $library: $depends"
done
[[ $depends == *libpravelt* ]] && fail "Depends names the package's own library: $depends"

dpkg -x "$package" "$root"

# Programs, library, header and man page.
for program in zolmer pravelt; do
  [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program missing or not executable"
done
libraries=$(cd "$root" && find usr/lib -name 'libpravelt.so.*' -type f)
[[ $libraries =~ ^usr/lib/([a-z0-9_]+-linux-gnu[a-z0-9_]*/)?libpravelt\.so\.[0-9.]+$ ]] ||
  fail "engine library at '$libraries', not in usr/lib or its multiarch folder"
[ -f "$root/usr/include/pravelt.h" ] || fail "usr/include/pravelt.h missing"
man_page=$root/usr/share/man/man1/pravelt.1.gz
if gzip -t "$man_page" 2>/dev/null; then
  for section in NAME SYNOPSIS OPTIONS COMMANDS; do
    zcat "$man_page" | grep -q "^\.SH $section" || fail "man page has no $section section"
  done
  zcat "$man_page" | grep -q '^\.SS "pravelt analyze"' || fail "man page lacks pravelt analyze"
else
  fail "usr/share/man/man1/pravelt.1.gz missing or not gzip"
fi

# The desktop entry starts the installed program and names an installed icon
# whose folder tells its real size.
entry=$root/usr/share/applications/zolmer.desktop
if [ -f "$entry" ]; then
  desktop=$(cat "$entry")
  [ "$(head -n 1 "$entry")" = "[Desktop Entry]" ] || fail "desktop entry has no [Desktop Entry] group"
  [ "$(field_of Type "$desktop")" = Application ] || fail "desktop entry is not an Application"
  exec_program=$(field_of Exec "$desktop" | cut -d ' ' -f 1)
  [ -x "$root/usr/bin/$exec_program" ] || fail "Exec=$exec_program is not an installed program"
  icon=$(field_of Icon "$desktop")
  icons=$(cd "$root" && find usr/share/icons/hicolor -path "*/apps/$icon.png")
  [ -n "$icons" ] || fail "Icon=$icon has no hicolor icon"
  for path in $icons; do
    folder=$(basename "$(dirname "$(dirname "$path")")")
    # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
    size=$(od -An -tu1 -j16 -N8 "$root/$path" |
           awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
    [ "$folder" = "$size" ] || fail "$path is $size"
  done
else
  fail "usr/share/applications/zolmer.desktop missing"
fi

# The unpacked programs find the unpacked engine through their run path,
# with nothing in the environment pointing at it.
for program in pravelt zolmer; do
  resolved=$(env -u LD_LIBRARY_PATH ldd "$root/usr/bin/$program" | awk '/libpravelt/ { print $3 }')
  [[ $resolved == "$root"/* ]] || fail "$program loads the engine from '$resolved'"
done
help=$(env -u LD_LIBRARY_PATH "$root/usr/bin/pravelt" --help) || fail "pravelt --help failed"
[[ $help == *"Usage: pravelt"* ]] || fail "pravelt --help printed: $help"
analysis=$(env -u LD_LIBRARY_PATH "$root/usr/bin/pravelt" analyze microstrip --csv) ||
  fail "pravelt analyze failed"
[[ $analysis == *z0* ]] || fail "pravelt analyze printed: $analysis"

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$package") checked"
