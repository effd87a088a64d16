#!/usr/bin/env bash
# The window's remembered settings, through the real program on SDL's window-less video driver
# (no X display, so nothing here waits for a window manager): what a windowed run ends with is
# written to $XDG_CONFIG_HOME/tibo2/settings.ini, the next run without options starts so (and so
# writes the same again), options on the command line win over the file, a damaged file is
# reported and replaced, and a headless run neither reads nor writes it.
# Usage: settings_smoke.sh PATH/TO/tibo2
set -euo pipefail

tibo2=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS="suppressions=$here/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  if [ -f "$work/err" ]; then sed 's/^/  program: /' "$work/err" >&2; fi
  exit 1
}

export SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
settings="$XDG_CONFIG_HOME/tibo2/settings.ini"
cd "$work"

# Runs tibo2 in a window with ARGUMENTS until its first picture is shown, then ends it as the
# window system would (SIGTERM), which must end it with status 0.
run_windowed() {
  # The last run's report must be gone before this one starts: the redirection below empties the
  # file only once the new process is under way.
  rm -f "$work/out" "$work/err"
  TIBO_REPORT_STARTUP=1 "$tibo2" "$@" >"$work/out" 2>"$work/err" &
  pid=$!
  local deadline=$(($(date +%s) + 30))
  until grep -qs "^First picture shown" "$work/err"; do
    if ! kill -0 "$pid" 2>/dev/null || [ "$(date +%s)" -ge "$deadline" ]; then
      kill -KILL "$pid" 2>/dev/null || true
      local gone=0
      wait "$pid" || gone=$?
      pid=""
      fail "tibo2 $* showed no picture (status $gone)"
    fi
    sleep 0.025
  done
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" = 0 ] || fail "tibo2 $* ended with status $status"
}

# The settings written, without the comment lines, on one line.
remembered() { grep -v '^#' "$settings" | tr '\n' ' ' | sed 's/ $//'; }

expect() {
  local after=$1 wanted=$2
  [ "$(remembered)" = "$wanted" ] || fail "after $after the file says '$(remembered)', not '$wanted'"
}

run_windowed --scale 2 --no-aspect
expect "--scale 2 --no-aspect" "fullscreen = no scale = 2 aspect = no"
run_windowed
expect "a run without options" "fullscreen = no scale = 2 aspect = no"
run_windowed --aspect
expect "--aspect" "fullscreen = no scale = 2 aspect = yes"
run_windowed --fullscreen --scale 3
expect "--fullscreen --scale 3" "fullscreen = yes scale = 3 aspect = yes"
run_windowed
expect "a run without options" "fullscreen = yes scale = 3 aspect = yes"
run_windowed --windowed
expect "--windowed" "fullscreen = no scale = 3 aspect = yes"

before=$(cat "$settings")
"$tibo2" --headless --frames 5 --scale 5 --no-aspect >/dev/null 2>&1 || fail "the headless run failed"
[ "$(cat "$settings")" = "$before" ] || fail "a headless run changed the settings"

printf 'scale = 3\nvolume = 11\n' >"$settings"
run_windowed
grep -q "settings.ini: line 2: unknown setting 'volume'; ignored" "$work/err" ||
  fail "the damaged file was not reported"
expect "a damaged file" "fullscreen = no scale = auto aspect = yes"

rm -rf "$XDG_CONFIG_HOME"
: >"$XDG_CONFIG_HOME"  # a file where the folder should be: the run goes on, the write is reported
run_windowed --scale 2
grep -q "settings.ini: not written" "$work/err" || fail "the failed write was not reported"

echo "1 passed, 0 failed"
