#!/usr/bin/env bash
# Builds the Debian package: a Release build for the /usr prefix without tests or benchmarks in
# build-package/, then `cpack -G DEB`; prints the package's path and lists its contents.
#   --check   also installs the package with dpkg -i (through sudo when not root) and runs
#             the installed `tibo2 --version`.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
case "${1:-}" in
  --check) check=1 ;;
  "") ;;
  *) echo "usage: tools/package.sh [--check]" >&2; exit 2 ;;
esac

bash tools/install-deps.sh
as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
# cpack's Depends come from dpkg-shlibdeps (dpkg-dev), which needs `file`.
for tool in dpkg-shlibdeps:dpkg-dev file:file; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${tool#*:}"
  fi
done

generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S . -B build-package "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DTIBO_TESTS=OFF -DTIBO_BENCH=OFF >/dev/null
cmake --build build-package -j "$(nproc)"
(cd build-package && cpack -G DEB >/dev/null)
package=$(ls -t build-package/tibo2_*.deb | head -n 1)
echo "== $package"
dpkg-deb --info "$package" | sed -n 's/^ \(Package\|Version\|Architecture\|Depends\|Section\):/\1:/p'
dpkg-deb --contents "$package" | awk '{ print $6 }'

if [ $check -eq 1 ]; then
  echo "== dpkg -i $package"
  "${as_root[@]}" dpkg -i "$package"
  version=$(/usr/bin/tibo2 --version)
  echo "$version"
  [ "$version" = "tibo2 $(sed -n 's/^project(.*VERSION \([0-9.]*\)).*/\1/p' CMakeLists.txt)" ] ||
    { echo "package check: unexpected version '$version'" >&2; exit 1; }
  dpkg -L tibo2 | grep -q '^/usr/share/tibo2/levels/0.lev$' ||
    { echo "package check: the campaign is not installed" >&2; exit 1; }
fi
