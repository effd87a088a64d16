#!/usr/bin/env bash
# The browser test: builds the site (tools/build-web.sh), serves build-web/site/ on 127.0.0.1 and
# drives Debian's chromium headless through both pages with playwright-core. The pictures are
# compared with those of the desktop build (build/, or TIBO_NATIVE_BUILD), built when missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"

bash tools/build-web.sh >/dev/null

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
if ! command -v chromium >/dev/null; then
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends chromium
fi
node_dir="$root/build-web/node"
if [ ! -d "$node_dir/node_modules/playwright-core" ]; then
  mkdir -p "$node_dir"
  npm install --prefix "$node_dir" --no-save --no-audit --no-fund playwright-core@1 >/dev/null
fi

native="${TIBO_NATIVE_BUILD:-build}"
if [ ! -x "$native/game/tibo2" ]; then
  generator=()
  if command -v ninja >/dev/null; then generator=(-G Ninja); fi
  cmake -S . -B "$native" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$native" -j "$(nproc)" --target tibo2 tibolevel >/dev/null

work="$(mktemp -d)"
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
  if python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" \
       2>/dev/null; then break; fi
  sleep 0.1
done

SITE_URL="http://127.0.0.1:$port" TIBO2="$root/$native/game/tibo2" \
  TIBOLEVEL="$root/$native/tools/tibolevel/tibolevel" LEVELS="$root/levels" WORK="$work" \
  PLAYWRIGHT="$node_dir/node_modules/playwright-core" CHROMIUM="$(command -v chromium)" \
  timeout 540 node tests/web/browser_test.cjs
