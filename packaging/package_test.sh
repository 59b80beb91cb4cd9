#!/usr/bin/env bash
# Builds the Debian packages from a finished build into a scratch folder,
# has lintian check them, unpacks them all into one scratch root and checks
# them as dpkg, a desktop and a shell would use them: the control fields and
# dependencies, the library's shlibs file and ldconfig trigger, the files at
# their places with each package's copyright file, changelog and
# documentation, and the unpacked programs (and Python module) running on
# the unpacked engine library.
#
# package_test.sh BUILD_DIR SOURCE_DIR VERSION [CPACK]
set -euo pipefail
build=$1
source=$2
version=$3
cpack=${4:-cpack}
changelog=$source/packaging/changelog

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

arch=$(dpkg --print-architecture)
debian_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
[[ $debian_version == "$version"-* ]] ||
  fail "changelog version $debian_version is not a Debian revision of $version"
engine=libpravelt${version%%.*}

# The package of each install component; the Python module's only once its
# component installs anything.
declare -A section_of=(
  [$engine]=libs [libpravelt-dev]=libdevel [zolmer]=electronics [pravelt]=electronics
  [python3-pravelt]=python
)
expected=("$engine" libpravelt-dev zolmer pravelt)
if grep -q '^set(CPACK_COMPONENTS_ALL "[^"]*\bpython\b' "$build/CPackConfig.cmake"; then
  expected+=(python3-pravelt)
else
  echo "NOTE: the python install component has no files yet: python3-pravelt is not built" \
       "and the module's checks are skipped"
fi

built=$(cd "$scratch/out" && ls -- *.deb | sort)
wanted=$(for name in "${expected[@]}"; do echo "${name}_${debian_version}_$arch.deb"; done | sort)
[ "$built" = "$wanted" ] || fail "built packages:"$'\n'"$built"$'\n'"expected:"$'\n'"$wanted"

# Lintian: no errors and no warnings (informational tags are shown).
lintian --allow-root --display-info --fail-on error,warning "$scratch"/out/*.deb >"$scratch/lintian.log" 2>&1 ||
  fail "lintian:"$'\n'"$(cat "$scratch/lintian.log")"

# Control fields, dependencies and the control area of every package.
for name in "${expected[@]}"; do
  package=$scratch/out/${name}_${debian_version}_$arch.deb
  [ -f "$package" ] || continue
  control=$(dpkg-deb -f "$package")
  for field in Package:"$name" Version:"$debian_version" Architecture:"$arch" Source:pravelt \
               Section:"${section_of[$name]}" Priority:optional; do
    value=$(field_of "${field%%:*}" "$control")
    [ "$value" = "${field#*:}" ] || fail "$name: ${field%%:*} is '$value', not '${field#*:}'"
  done
  [[ $(field_of Maintainer "$control") =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
    fail "$name: Maintainer is not a name and an address"
  # The description's words, in lower case, across its lines.
  description=$(dpkg-deb -f "$package" Description | tr -s ' \n' '  ' | tr '[:upper:]' '[:lower:]')
  for words in "closed-form models" "field solver"; do
    [[ $description == *"$words"* ]] || fail "$name: the description does not mention $words"
  done
  scripts=$(dpkg-deb --ctrl-tarfile "$package" | tar -t | grep -E 'preinst|postinst|prerm|postrm' || true)
  [ -z "$scripts" ] || fail "$name has maintainer scripts: $scripts"
  dpkg-deb -x "$package" "$root"
done

# Each named dependency is in the package's Depends (a name alone matches
# any version).
depends_of() { field_of Depends "$(dpkg-deb -f "$scratch/out/${1}_${debian_version}_$arch.deb")"; }
expect_depends() {
  local name=$1 depends
  depends=$(depends_of "$name")
  shift
  for dependency in "$@"; do
    [[ ", $depends," == *", $dependency"[\ ,]* ]] || fail "$name: Depends lacks $dependency: $depends"
  done
}
expect_depends "$engine" libc6 libstdc++6
expect_depends libpravelt-dev "$engine (= $debian_version)"
expect_depends zolmer "$engine (>= $debian_version)" libc6 libqt6core6 libqt6widgets6
expect_depends pravelt "$engine (>= $debian_version)" libc6 libstdc++6

# The library package: dpkg runs ldconfig through the trigger, and packages
# built against the library depend on this version or later.
library_package=$scratch/out/${engine}_${debian_version}_$arch.deb
dpkg-deb -e "$library_package" "$scratch/control"
[ "$(cat "$scratch/control/triggers" 2>/dev/null)" = "activate-noawait ldconfig" ] ||
  fail "$engine has no ldconfig trigger"
[ "$(cat "$scratch/control/shlibs" 2>/dev/null)" = "libpravelt ${version%%.*} $engine (>= $debian_version)" ] ||
  fail "$engine shlibs: $(cat "$scratch/control/shlibs" 2>/dev/null)"

# Library, link and header: the library where the dynamic linker looks, its
# SONAME naming the package, the development link pointing at it.
library=$(cd "$root" && find usr/lib -name 'libpravelt.so.*.*' -type f)
[[ $library =~ ^usr/lib/([a-z0-9_]+-linux-gnu[a-z0-9_]*/)?libpravelt\.so\.[0-9.]+$ ]] ||
  fail "engine library at '$library', not in usr/lib or its multiarch folder"
library_dir=$root/$(dirname "$library")
soname=$(objdump -p "$root/$library" | awk '/SONAME/ { print $2 }')
[ "$soname" = "libpravelt.so.${version%%.*}" ] || fail "SONAME is '$soname'"
[ "$(readlink -f "$library_dir/libpravelt.so")" = "$(readlink -f "$root/$library")" ] ||
  fail "libpravelt.so does not lead to the library"
[ -f "$root/usr/include/pravelt.h" ] || fail "usr/include/pravelt.h missing"

# Each package's copyright file (machine-readable) and Debian changelog.
for name in "${expected[@]}"; do
  doc=$root/usr/share/doc/$name
  head -n 1 "$doc/copyright" 2>/dev/null |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$name: no machine-readable copyright file"
  zcat "$doc/changelog.Debian.gz" 2>/dev/null | cmp -s - "$changelog" ||
    fail "$name: changelog.Debian.gz is not packaging/changelog"
done

# The documentation: every document of docs/ in one package, and every
# picture and file a document links to installed beside it.
for document in "$source"/docs/*.md; do
  name=$(basename "$document")
  # The Python module's guide goes with the module, when it is built.
  [[ $name == python.md && " ${expected[*]} " != *" python3-pravelt "* ]] && continue
  installed=$(cd "$root" && find usr/share/doc -name "$name")
  [ "$(wc -w <<<"$installed")" -eq 1 ] || { fail "docs/$name installed as '$installed'"; continue; }
  for target in $(grep -o '](\([^)#]*\))' "$root/$installed" | sed 's/^](\(.*\))$/\1/' | grep -v '://'); do
    [ -f "$root/$(dirname "$installed")/$target" ] || fail "$installed links to $target, which is not installed"
  done
done
for page in pravelt/accuracy.md pravelt/stackup.md libpravelt-dev/engine-api.md; do
  [ -f "$root/usr/share/doc/$page" ] || fail "usr/share/doc/$page missing"
done
for example in engine_example.c engine_example.py; do
  [ -f "$root/usr/share/doc/libpravelt-dev/examples/$example" ] || fail "example $example missing"
done

# Man pages, compressed, with the sections help2man writes.
for program in pravelt zolmer; do
  page=$root/usr/share/man/man1/$program.1.gz
  if gzip -t "$page" 2>/dev/null; then
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS "SEE ALSO"; do
      zcat "$page" | grep -q "^\.SH \"\?$section\"\?$" || fail "$program.1 has no $section section"
    done
  else
    fail "usr/share/man/man1/$program.1.gz missing or not gzip"
  fi
done
zcat "$root/usr/share/man/man1/pravelt.1.gz" | grep -q '^\.SS "pravelt analyze"' ||
  fail "pravelt.1 lacks pravelt analyze"
zcat "$root/usr/share/man/man1/zolmer.1.gz" | grep -q 'ZOLMER\.INI' ||
  fail "zolmer.1 does not name the settings file"

# The desktop entry starts the installed program and names installed icons:
# PNGs whose folder tells their real size, and a scalable SVG.
entry=$root/usr/share/applications/zolmer.desktop
if [ -f "$entry" ]; then
  desktop=$(cat "$entry")
  [ "$(head -n 1 "$entry")" = "[Desktop Entry]" ] || fail "desktop entry has no [Desktop Entry] group"
  [ "$(field_of Type "$desktop")" = Application ] || fail "desktop entry is not an Application"
  exec_program=$(field_of Exec "$desktop" | cut -d ' ' -f 1)
  [ -x "$root/usr/bin/$exec_program" ] || fail "Exec=$exec_program is not an installed program"
  icon=$(field_of Icon "$desktop")
  icons=$(cd "$root" && find usr/share/icons/hicolor -path "*/apps/$icon.png")
  [[ $icons == *48x48* ]] || fail "Icon=$icon has no 48x48 icon: $icons"
  for path in $icons; do
    folder=$(basename "$(dirname "$(dirname "$path")")")
    # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
    size=$(od -An -tu1 -j16 -N8 "$root/$path" |
           awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
    [ "$folder" = "$size" ] || fail "$path is $size"
  done
  svg=$root/usr/share/icons/hicolor/scalable/apps/$icon.svg
  grep -q '<svg' "$svg" 2>/dev/null || fail "Icon=$icon has no scalable SVG icon"
else
  fail "usr/share/applications/zolmer.desktop missing"
fi

# The unpacked programs find the unpacked engine through their run path,
# with nothing in the environment pointing at it, and run from there.
for program in pravelt zolmer; do
  resolved=$(env -u LD_LIBRARY_PATH ldd "$root/usr/bin/$program" | awk '/libpravelt/ { print $3 }')
  [[ $resolved == "$root"/* ]] || fail "$program loads the engine from '$resolved'"
  # --version needs no display.
  answer=$(env -u LD_LIBRARY_PATH -u DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" --version) ||
    fail "$program --version failed"
  [ "$answer" = "$program $version" ] || fail "$program --version printed: $answer"
done
analysis=$(env -u LD_LIBRARY_PATH "$root/usr/bin/pravelt" analyze microstrip --width 0.3mm \
  --height 0.2mm --thickness 35um --er 4.3 --freq 2.4GHz --csv) || fail "pravelt analyze failed"
[[ $analysis == *$'\n'microstrip,*,55.0698* ]] || fail "pravelt analyze printed: $analysis"
# The window starts on Qt's offscreen platform, pictures its pages and ends.
QT_QPA_PLATFORM=offscreen env -u LD_LIBRARY_PATH "$root/usr/bin/zolmer" --screenshots "$scratch/shots" \
  >"$scratch/zolmer.log" 2>&1 || fail "zolmer did not start: $(cat "$scratch/zolmer.log")"
[ -s "$scratch/shots/microstrip.png" ] || fail "zolmer pictured no page"

# The Python module imports from the interpreter's Debian module folder,
# with the unpacked engine library.
if [[ " ${expected[*]} " == *" python3-pravelt "* ]]; then
  expect_depends python3-pravelt python3 python3-numpy
  modules=$root/usr/lib/python3/dist-packages
  # Debian's interpreter, the one the package is for.
  module=$(PYTHONPATH=$modules LD_LIBRARY_PATH=$library_dir /usr/bin/python3 -c \
    'import pravelt; print(pravelt.__file__)') || fail "python3 -c 'import pravelt' failed"
  [[ $module == "$modules"/* ]] || fail "pravelt imported from '$module', not from $modules"
fi

[ "$failures" -eq 0 ] || exit 1
echo "packages checked: ${expected[*]}"
cat "$scratch/lintian.log"
