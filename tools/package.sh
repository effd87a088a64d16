#!/usr/bin/env bash
# Builds the Debian package: a Release build for the /usr prefix with Debian's games layout (the
# programs in /usr/games) and Debian's compiler and linker flags, without tests or benchmarks, in
# build-package/, then `cpack -G DEB`; prints the package's control fields and checks that it
# holds the programs, the campaign, the menu entries, the icons, the metadata, the manual pages,
# the copyright file and the changelog.
#   --werror  warnings are errors (the test command builds it so)
#   --check   also runs lintian, which must report no error and no warning, installs the package
#             with dpkg -i (through sudo when not root), runs the installed `tibo2 --version`, and
#             removes the package again unless it was installed before
# TIBO_JOBS sets the build's parallel jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
werror=OFF
for argument in "$@"; do
  case "$argument" in
    --check) check=1 ;;
    --werror) werror=ON ;;
    *) echo "usage: tools/package.sh [--werror] [--check]" >&2; exit 2 ;;
  esac
done

# cpack's Depends come from dpkg-shlibdeps (dpkg-dev), which needs `file`: both are among them.
bash tools/install-deps.sh
as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi

generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
# The hardening Debian asks of a package's programs (fortified functions, read-only relocations).
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)"
cmake -S . -B build-package "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_BINDIR=games -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_C_FLAGS="$cflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DTIBO_TESTS=OFF -DTIBO_BENCH=OFF -DTIBO_WERROR="$werror" >/dev/null
cmake --build build-package -j "${TIBO_JOBS:-$(nproc)}"
rm -f build-package/tibo2_*.deb
(cd build-package && cpack -G DEB >/dev/null)
package=$(ls build-package/tibo2_*.deb)
echo "== $package"
dpkg-deb --field "$package" Package Version Architecture Section Depends

contents=$(dpkg-deb --contents "$package" | awk '{ print $6 }')
missing=()
expected=(./usr/games/tibo2 ./usr/games/tiboedit ./usr/games/tibolevel ./usr/share/tibo2/levels/0.lev
          ./usr/share/applications/org.tibo2.Tibo2.desktop
          ./usr/share/applications/org.tibo2.TiboEdit.desktop
          ./usr/share/metainfo/org.tibo2.Tibo2.metainfo.xml
          ./usr/share/man/man6/tibo2.6.gz ./usr/share/man/man6/tiboedit.6.gz
          ./usr/share/man/man6/tibolevel.6.gz
          ./usr/share/doc/tibo2/copyright ./usr/share/doc/tibo2/changelog.gz)
for size in 16 22 24 32 48 64 128 256; do
  for id in org.tibo2.Tibo2 org.tibo2.TiboEdit; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
  done
done
for file in "${expected[@]}"; do
  grep -qxF "$file" <<<"$contents" || missing+=("$file")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "package check: the package lacks ${missing[*]}" >&2
  exit 1
fi
for library in libsdl2 libpng; do
  dpkg-deb --field "$package" Depends | grep -q "$library" ||
    { echo "package check: Depends names no $library" >&2; exit 1; }
done
echo "$(wc -l <<<"$contents") entries, all expected files present"

if [ $check -eq 1 ]; then
  # Every error and warning fails the check; lintian's informational tags are shown only.
  echo "== lintian $package"
  lintian --fail-on error,warning "$package"
  # A check leaves the machine as it found it: a package that was not installed before is removed.
  if ! dpkg-query -W -f='${Status}' tibo2 2>/dev/null | grep -q "install ok installed"; then
    trap 'echo "== dpkg -r tibo2"; "${as_root[@]}" dpkg -r tibo2 >/dev/null' EXIT
  fi
  echo "== dpkg -i $package"
  "${as_root[@]}" dpkg -i "$package"
  version=$(/usr/games/tibo2 --version)
  echo "$version"
  [ "$version" = "tibo2 $(sed -n 's/^project(.*VERSION \([0-9.]*\)).*/\1/p' CMakeLists.txt)" ] ||
    { echo "package check: unexpected version '$version'" >&2; exit 1; }
fi
