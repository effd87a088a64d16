#!/usr/bin/env bash
# The game in a real X display: `tibo2 --scale 1 --no-aspect` opens a 640x200 window on the title
# menu, F12 writes a 640x200 PNG into the current directory, a click on Quit ends it with status 0,
# and Ctrl+C ends it with status 0 as well.
# Usage: xvfb_smoke.sh PATH/TO/tibo2
set -euo pipefail

tibo2=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# In a sanitizer build, what the desktop's libraries keep until exit is not the game's leak.
export LSAN_OPTIONS="suppressions=$here/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -f "$work/game.err" ]; then sed 's/^/  tibo2: /' "$work/game.err" >&2; fi
  exit 1
}

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
export DISPLAY=":$(cat "$work/display")"
unset SDL_VIDEODRIVER
cd "$work"

# Starts the game and waits for its window; sets game_pid and window.
start_game() {
  "$tibo2" --scale 1 --no-aspect >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  window=$(timeout 10 xdotool search --sync --name '^Tibo II$' | head -n 1) ||
    fail "no window titled 'Tibo II' appeared"
}

running() {
  # An ended child stays a zombie until it is waited for.
  [ -r "/proc/$1/stat" ] && [ "$(cut -d' ' -f3 "/proc/$1/stat")" != Z ]
}

# Waits up to 10 s for the game to end and sets `status` to its exit status.
wait_for_end() {
  for _ in $(seq 200); do
    running "$game_pid" || break
    sleep 0.05
  done
  running "$game_pid" && fail "tibo2 did not end $1"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
}

png_size() {
  # The width and height are the big-endian words at bytes 16 and 20 of the IHDR chunk.
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'
}

start_game
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: *//p')
[ "$geometry" = "640x200" ] || fail "window is $geometry, not 640x200"

xdotool windowfocus --sync "$window"
# F12 again every half second until the picture is up and the screenshot has been written.
for attempt in $(seq 40); do
  if [ $((attempt % 5)) = 1 ]; then xdotool key F12; fi
  grep -q "tibo-0001.png" "$work/game.err" && break
  sleep 0.1
done
grep -q "written to .*tibo-0001.png" "$work/game.err" || fail "F12 wrote no tibo-0001.png"
size=$(png_size tibo-0001.png)
[ "$size" = "640x200" ] || fail "screenshot is $size, not 640x200"

# Quit lies at x 290..350, y 90..99 of the picture, which at --scale 1 --no-aspect is the window.
xdotool mousemove --window "$window" 320 94 click 1
wait_for_end "after the click on Quit"
[ "$status" = 0 ] || fail "Quit ended tibo2 with status $status"

# With job control the game is started as from a terminal, where Ctrl+C is not ignored.
set -m
start_game
set +m
signal=INT
# A signal ignored by whoever started this script stays ignored (as it should); then the window
# system's other request to end, SIGTERM, takes the same way.
sigint_ignored=$(( 0x$(sed -n 's/^SigIgn:\t*//p' "/proc/$game_pid/status") & 2 ))
[ "$sigint_ignored" = 0 ] || signal=TERM
kill "-$signal" "$game_pid"
wait_for_end "after SIG$signal"
[ "$status" = 0 ] || fail "SIG$signal ended tibo2 with status $status"

echo "1 passed, 0 failed"
