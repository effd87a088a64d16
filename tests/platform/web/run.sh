#!/usr/bin/env bash
# The browser test: builds the site (tools/build-web.sh), serves build-web/site/ on 127.0.0.1 and
# drives Debian's chromium headless through both pages with playwright-core. The pictures are
# compared with those of the desktop build (build/, or TIBO_NATIVE_BUILD), built when missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
cd "$root"

# The version known to drive Debian's chromium here; a different one in the cache is replaced.
PlaywrightVersion=1.66.1
InstallSeconds=600
BuildSeconds=1800
BrowserSeconds=540
ServerReadySeconds=10

bash tools/build-web.sh --with-test-tools >/dev/null

node_dir="$root/build-web/node"
playwright="$node_dir/node_modules/playwright-core"
cached_version() {
  node -e 'try { console.log(require(process.argv[1] + "/package.json").version); } catch (e) {}' "$playwright"
}
if [ "$(cached_version)" != "$PlaywrightVersion" ]; then
  rm -rf "$node_dir/node_modules"
  mkdir -p "$node_dir"
  timeout -k 10 "$InstallSeconds" npm install --prefix "$node_dir" --no-save --no-audit --no-fund \
    "playwright-core@$PlaywrightVersion" >/dev/null
  if [ "$(cached_version)" != "$PlaywrightVersion" ]; then
    echo "npm did not install playwright-core $PlaywrightVersion" >&2
    exit 1
  fi
fi

native="${TIBO_NATIVE_BUILD:-build}"
if [ ! -x "$native/game/tibo2" ]; then
  generator=()
  if command -v ninja >/dev/null; then generator=(-G Ninja); fi
  cmake -S . -B "$native" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
timeout -k 10 "$BuildSeconds" cmake --build "$native" -j "$(nproc)" --target tibo2 tiboedit tibolevel >/dev/null

work="$(mktemp -d)"
server=""
cleanup() {
  local status=$?
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  if [ "$status" -eq 0 ]; then
    rm -rf "$work"
  else
    echo "--- server log ($work/server.log)" >&2
    cat "$work/server.log" >&2 2>/dev/null || true
    echo "--- the test's files are kept in $work" >&2
  fi
}
trap cleanup EXIT

# The server picks a free port itself and names it, so no other program can take it in between.
python3 -u -m http.server 0 --bind 127.0.0.1 --directory build-web/site >"$work/server.log" 2>&1 &
server=$!
port=""
for _ in $(seq $((ServerReadySeconds * 10))); do
  port="$(sed -n 's/^Serving HTTP on .* port \([0-9][0-9]*\).*/\1/p' "$work/server.log" | head -1)"
  if [ -n "$port" ] && python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html', timeout=2)" \
       2>/dev/null; then break; fi
  port=""
  if ! kill -0 "$server" 2>/dev/null; then break; fi
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "the web server was not ready within $ServerReadySeconds s" >&2
  exit 1
fi

status=0
# The native programs that draw the expected pictures see none of the developer's recovery copies.
XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" SITE_URL="http://127.0.0.1:$port" TIBO2="$root/$native/game/tibo2" TIBOEDIT="$root/$native/editor/tiboedit" \
  TIBOLEVEL="$root/$native/tools/tibolevel/tibolevel" LEVELS="$root/levels" WORK="$work" \
  PLAYWRIGHT="$playwright" CHROMIUM="$(command -v chromium)" \
  timeout -k 10 "$BrowserSeconds" node tests/platform/web/browser_test.cjs || status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
  echo "the browser test was stopped after $BrowserSeconds s" >&2
fi
exit "$status"
