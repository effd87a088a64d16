#!/usr/bin/env bash
# The game in a real X display with no window manager, and a home of its own: `tibo2 --scale 1
# --no-aspect` opens a 640x200 window on the title menu, F12 writes a 640x200 PNG into the
# pictures folder's tibo2/ (~/Pictures, or the one user-dirs.dirs names) and nothing into the
# current directory or, started as the menu starts it, the player's level folder; a click on Quit
# ends it with status 0, and Ctrl+C ends it with status 0 as well. Without --scale the first window
# is the largest multiple that fits the screen's usable area (1920x1000, and 1280x1024 on a second
# display). F11 fills the screen and F11 again gives back the window's size and the very same
# picture; started in fullscreen, the window covers the screen at once. The editor's window has
# its own title. Fullscreen toggled with F11 is remembered in $XDG_CONFIG_HOME/tibo2/settings.ini;
# every other start has a settings folder of its own. Prints how soon after the start the first
# picture was shown (not a pass condition).
# Usage: xvfb_smoke.sh PATH/TO/tibo2 [PATH/TO/tiboedit]
# Exits with 77 (skipped) where Xvfb, xdotool or xwd is not installed. Every wait has a deadline.
set -euo pipefail

for tool in Xvfb xdotool xwd; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

tibo2=$(realpath "$1")
tiboedit=""
if [ $# -ge 2 ]; then tiboedit=$(realpath "$2"); fi
here=$(cd "$(dirname "$0")" && pwd)
# In a sanitizer build, what the desktop's libraries keep until exit is not the game's leak.
export LSAN_OPTIONS="suppressions=$here/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
work=$(mktemp -d)
xvfb_pid=""
second_xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if [ -n "$second_xvfb_pid" ]; then kill "$second_xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -f "$work/game.err" ]; then sed 's/^/  program: /' "$work/game.err" >&2; fi
  exit 1
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Runs COMMAND every PAUSE seconds until it succeeds, for at most MS milliseconds; fails when the
# time ran out first.
within() {
  local ms=$1 pause=$2
  shift 2
  local deadline=$(($(now_ms) + ms))
  until "$@"; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep "$pause"
  done
}

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1920x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
xvfb_pid=$!
within 30000 0.05 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
export DISPLAY=":$(cat "$work/display")"
unset SDL_VIDEODRIVER
# The screenshots go into this home's pictures folder, never the developer's.
export HOME="$work/home"
unset XDG_DATA_HOME
mkdir -p "$HOME" "$work/here"
cd "$work/here"
pictures="$HOME/Pictures/tibo2"

# Each run starts without remembered settings unless a case says otherwise; the developer's own
# settings and recovery copies are never read.
XDG_STATE_HOME=$(mktemp -d -p "$work")
export XDG_STATE_HOME
fresh_settings() {
  XDG_CONFIG_HOME=$(mktemp -d -p "$work")
  export XDG_CONFIG_HOME
}
fresh_settings
# What the game remembers between runs (the level reached) stays here too.
export XDG_STATE_HOME="$work/state"

# Starts PROGRAM with ARGUMENTS and waits up to 30 s for its window titled TITLE; sets game_pid,
# window, launched_at (ms) and window_ms (from the launch until the window was there).
start_program() {
  local program=$1 title=$2
  shift 2
  launched_at=$(now_ms)
  TIBO_REPORT_STARTUP=1 "$program" "$@" >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  window=""
  found_window() {
    window=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ]
  }
  within 30000 0.01 found_window || fail "no window titled '$title' appeared (started with: $*)"
  window_ms=$(($(now_ms) - launched_at))
}

start_game() { start_program "$tibo2" "Tibo II" --scale 1 --no-aspect; }

window_size() { xdotool getwindowgeometry "$1" | sed -n 's/ *Geometry: *//p'; }

running() {
  # An ended child stays a zombie until it is waited for.
  [ -r "/proc/$1/stat" ] && [ "$(cut -d' ' -f3 "/proc/$1/stat")" != Z ]
}

ended() { ! running "$1"; }

# Waits up to 30 s for the game to end and sets `status` to its exit status.
wait_for_end() {
  within 30000 0.05 ended "$game_pid" || fail "tibo2 did not end $1"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
}

png_size() {
  # The width and height are the big-endian words at bytes 16 and 20 of the IHDR chunk.
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'
}

start_game
geometry=$(window_size "$window")
[ "$geometry" = "640x200" ] || fail "window is $geometry, not 640x200"

# F12 again and again until the picture is up and one more screenshot has been written than
# SHOTS (0 by default); the window takes keys then, and every key before the last F12 was taken.
press_f12_until_written() {
  local shots=${1:-0}
  xdotool windowfocus --sync "$window"
  screenshot_written() {
    xdotool key F12
    [ "$(grep -c "written to" "$work/game.err")" -gt "$shots" ]
  }
  within 30000 0.04 screenshot_written || true
}

press_f12_until_written
grep -q "written to $pictures/tibo-0001.png" "$work/game.err" ||
  fail "F12 wrote no tibo-0001.png in $pictures"
screenshot_ms=$(($(now_ms) - launched_at))
size=$(png_size "$pictures/tibo-0001.png")
[ "$size" = "640x200" ] || fail "screenshot is $size, not 640x200"
[ -z "$(ls -A "$work/here")" ] || fail "F12 wrote into the current directory: $(ls "$work/here")"
first_picture=$(sed -n 's/^First picture shown \([0-9]*\) ms after the process started$/\1/p' \
  "$work/game.err")
[ -n "$first_picture" ] || fail "no start-up figure on standard error"
echo "start-up: first picture ${first_picture} ms after the process started;" \
  "window there ${window_ms} ms and F12's PNG ${screenshot_ms} ms after the launch"

# Quit lies at x 290..350, y 90..99 of the picture, which at --scale 1 --no-aspect is the window.
xdotool mousemove --window "$window" 320 94 click 1
wait_for_end "after the click on Quit"
[ "$status" = 0 ] || fail "Quit ended tibo2 with status $status"

# With job control the game is started as from a terminal, where Ctrl+C is not ignored.
set -m
fresh_settings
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

# Ends the program started last by SIGTERM, which must end it with status 0.
terminate() {
  kill -TERM "$game_pid"
  wait_for_end "after SIGTERM"
  [ "$status" = 0 ] || fail "SIGTERM ended the program with status $status"
}

# Without --scale: the largest multiple that fits the usable area; no window manager, no frame.
for case in "1280x960" "1920x600 --no-aspect"; do
  read -r expected options <<<"$case"
  fresh_settings
  # shellcheck disable=SC2086
  start_program "$tibo2" "Tibo II" $options
  geometry=$(window_size "$window")
  [ "$geometry" = "$expected" ] || fail "first window ${options:-with aspect} is $geometry, not $expected"
  terminate
done

# Started as the menu starts it, with user-dirs.dirs naming another pictures folder: F12 writes
# there, the player's level folder (the current directory then) gets nothing. The error screen of
# a missing level stands still, so the window's picture can be compared: F11 fills the 1920x1000
# screen with the whole picture, F11 again gives back the window's size and the same picture.
fresh_settings
mkdir -p "$XDG_CONFIG_HOME"
# shellcheck disable=SC2016
echo 'XDG_PICTURES_DIR="$HOME/Shots"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
start_program "$tibo2" "Tibo II" --user-folder NOPE.LEV
press_f12_until_written
grep -q "written to $HOME/Shots/tibo2/tibo-0001.png" "$work/game.err" ||
  fail "F12 did not write into the pictures folder user-dirs.dirs names"
levels="$HOME/.local/share/tibo2/levels"
[ -z "$(ls -A "$levels")" ] || fail "F12 wrote into the player's level folder: $(ls "$levels")"
# The note on the picture lasts a second.
sleep 1.5
xwd -silent -id "$window" >"$work/windowed.xwd"
window_before=$(window_size "$window")
xdotool key F11
fullscreen_size() { [ "$(window_size "$window")" = "1920x1000" ]; }
within 10000 0.05 fullscreen_size || fail "F11 left the window at $(window_size "$window")"
xdotool key F11
windowed_size() { [ "$(window_size "$window")" = "$window_before" ]; }
within 10000 0.05 windowed_size ||
  fail "F11 back left the window at $(window_size "$window"), not $window_before"
same_picture() {
  xwd -silent -id "$window" >"$work/back.xwd"
  cmp -s "$work/windowed.xwd" "$work/back.xwd"
}
within 10000 0.1 same_picture || fail "F11 twice did not give back the window's picture"
terminate

# Started in fullscreen (as a remembered F11 starts it), the window covers the screen with the
# whole picture from the first frame; F11 gives the first window's size, F11 again the same
# fullscreen picture.
fresh_settings
start_program "$tibo2" "Tibo II" --fullscreen --user-folder NOPE.LEV
within 10000 0.05 fullscreen_size ||
  fail "started in fullscreen, the window is $(window_size "$window"), not the screen's 1920x1000"
press_f12_until_written
sleep 1.5
xwd -silent -id "$window" >"$work/windowed.xwd"
xdotool key F11
first_size() { [ "$(window_size "$window")" = "1280x960" ]; }
within 10000 0.05 first_size ||
  fail "F11 from a fullscreen start left the window at $(window_size "$window"), not 1280x960"
xdotool key F11
within 10000 0.05 fullscreen_size || fail "F11 again left the window at $(window_size "$window")"
within 10000 0.1 same_picture || fail "F11 twice did not give back the fullscreen start's picture"
terminate

# A 1280x1024 screen holds twice the picture.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display2" 2>"$work/xvfb2.err" &
second_xvfb_pid=$!
within 30000 0.05 test -s "$work/display2" || fail "Xvfb did not start: $(cat "$work/xvfb2.err")"
fresh_settings
DISPLAY=":$(cat "$work/display2")" start_program "$tibo2" "Tibo II"
geometry=$(DISPLAY=":$(cat "$work/display2")" window_size "$window")
[ "$geometry" = "1280x960" ] || fail "the first window on 1280x1024 is $geometry, not 1280x960"
terminate

# Fullscreen toggled in the window is remembered (tests/platform/sdl/settings_smoke.sh covers the
# rest of the settings file without a display). Without a window manager a fullscreen window keeps
# its size, so the file tells. Once an F12 after the F11 has written its screenshot, F11 was taken.
fresh_settings
start_program "$tibo2" "Tibo II"
press_f12_until_written
grep -q "written to" "$work/game.err" || fail "the window took no keys"
xdotool key F11
press_f12_until_written "$(grep -c "written to" "$work/game.err")"
terminate
grep -qx "fullscreen = yes" "$XDG_CONFIG_HOME/tibo2/settings.ini" ||
  fail "fullscreen from F11 not remembered: $(cat "$XDG_CONFIG_HOME/tibo2/settings.ini")"

if [ -n "$tiboedit" ]; then
  fresh_settings
  start_program "$tiboedit" "Tibo II level editor" --scale 1
  terminate
fi

echo "1 passed, 0 failed"
