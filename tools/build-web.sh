#!/usr/bin/env bash
# Builds both programs for the browser into build-web/site/: index.html plays tibo2, editor.html
# runs tiboedit, with the shipped campaign inside. Installs Debian's emscripten when it is missing.
#
#   bash tools/build-web.sh                    build the site
#   bash tools/build-web.sh --serve            build it, then serve it on http://127.0.0.1:8000/
#   bash tools/build-web.sh --with-test-tools  also install what the browser test drives (chromium, npm)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

serve=false
packages=(emscripten cmake ninja-build)
for argument in "$@"; do
  case "$argument" in
    --serve) serve=true ;;
    # A node from elsewhere brings its own npm, which the Debian package would conflict with.
    --with-test-tools)
      for command in chromium npm; do
        if ! command -v "$command" >/dev/null; then packages+=("$command"); fi
      done
      ;;
    *) echo "usage: $0 [--serve] [--with-test-tools]" >&2; exit 2 ;;
  esac
done

# Generous limits, so that a stuck mirror or toolchain fails the run instead of hanging it.
InstallSeconds=600
ConfigureSeconds=600
BuildSeconds=1800

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
install_packages() {
  local missing=()
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    timeout -k 10 "$InstallSeconds" "${as_root[@]}" apt-get update -qq
    timeout -k 10 "$InstallSeconds" "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}
install_packages "${packages[@]}"

# emscripten's JavaScript optimizer finds its modules (acorn) only among Debian's.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

build=build-web
mkdir -p "$build"
if ! timeout -k 10 "$ConfigureSeconds" emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
       >"$build/configure.log" 2>&1; then
  cat "$build/configure.log" >&2
  exit 1
fi
timeout -k 10 "$BuildSeconds" cmake --build "$build" -j "$(nproc)" --target tibo2 tiboedit

site="$build/site"
rm -rf "$site"
mkdir -p "$site"
cp platform/web/site/index.html platform/web/site/editor.html platform/web/site/tibo_share.js \
  platform/web/site/tibo_page.js platform/web/site/tibo_controls.js platform/web/site/tibo_editor_bar.js \
  platform/web/site/tibo.css "$site/"
cp "$build/game/tibo2.js" "$build/game/tibo2.wasm" "$build/editor/tiboedit.js" \
  "$build/editor/tiboedit.wasm" "$site/"
echo "Site written to $site/"

if $serve; then
  echo "Serving on http://127.0.0.1:8000/ (Ctrl+C ends)"
  exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$site"
fi
