#!/usr/bin/env bash
# The installed programs, as a player gets them: `cmake --install` into a staging folder (DESTDIR,
# and a prefix the build was not configured for), then, from an unrelated empty folder with a
# fresh home:
#   - the installed tibo2 plays the solver's demo of the campaign's first level, named bare, to
#     its completion screen (the level is found in the installed campaign);
#   - the installed tiboedit --user-folder saves a level by a bare name, which lands in the
#     player's level folder, and the installed tibo2 plays it by that name from elsewhere;
#   - nothing is written into the installed folder;
#   - every file the installation promises is there: programs, campaign, menu entries, icons at
#     each size, AppStream metadata, manual pages; desktop-file-validate, appstreamcli and man
#     accept them.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail

build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

stage="$work/stage"
prefix=/usr
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
  fail "cmake --install: $(cat "$work/install.log")"
root="$stage$prefix"
bin="$root/bin"
levels="$root/share/tibo2/levels"

# --- what is installed
for file in bin/tibo2 bin/tiboedit bin/tibolevel share/tibo2/levels/0.lev \
  share/applications/org.tibo2.Tibo2.desktop share/applications/org.tibo2.TiboEdit.desktop \
  share/metainfo/org.tibo2.Tibo2.metainfo.xml \
  share/man/man6/tibo2.6 share/man/man6/tiboedit.6 share/man/man6/tibolevel.6; do
  [ -f "$root/$file" ] || fail "$file is not installed"
done
[ -d "$root/share/tibo2/levels/maps" ] && fail "the campaign's maps are installed as levels"
for size in 16 22 24 32 48 64 128 256; do
  for id in org.tibo2.Tibo2 org.tibo2.TiboEdit; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon $id.png"
    # The width and height are the big-endian words at bytes 16 and 20 of the IHDR chunk.
    shape=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')
    [ "$shape" = "${size}x${size}" ] || fail "$id.png at ${size}x${size} is $shape"
  done
done

# --- the validators
for entry in "$root"/share/applications/*.desktop; do
  desktop-file-validate "$entry" >"$work/validate.out" 2>&1 || fail "$(cat "$work/validate.out")"
  grep -E "error|warning" "$work/validate.out" && fail "desktop-file-validate: $entry"
  grep -qx "Exec=$(basename "$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")") --user-folder" "$entry" ||
    fail "$entry does not start its program in the player's folder"
  # The window's class (SDL takes the program's name) ties a running window to its menu entry.
  grep -qx "StartupWMClass=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")" "$entry" ||
    fail "$entry does not name its window's class"
done
appstreamcli validate --no-net "$root/share/metainfo/org.tibo2.Tibo2.metainfo.xml" >"$work/as.out" 2>&1 ||
  fail "appstreamcli: $(cat "$work/as.out")"
for page in "$root"/share/man/man6/*.6; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l $page: $warnings"
done
# Every option and key a program's --help offers is in its manual page.
for program in tibo2 tiboedit tibolevel; do
  page=$(sed 's/\\-/-/g' "$root/share/man/man6/$program.6")
  help=$("$bin/$program" --help)
  for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    grep -qE -- "$option([^a-z-]|$)" <<<"$page" || fail "$program.6 does not describe $option"
  done
  for key in $(grep -oE '\<(F[0-9]+|Alt\+Enter)\>' <<<"$help" | sort -u); do
    grep -qwF -- "$key" <<<"$page" || fail "$program.6 does not describe the key $key"
  done
done

# --- from an unrelated empty folder, with a home of its own
export HOME="$work/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_STATE_HOME
mkdir -p "$HOME" "$work/elsewhere"
cd "$work/elsewhere"
find "$levels" -type f | sort >"$work/levels.before"

"$bin/tibolevel" solve "$levels/0.lev" --demo "$work/first.demo" >"$work/solve.out" ||
  fail "tibolevel solve: $(cat "$work/solve.out")"
"$bin/tibo2" --headless --playdemo "$work/first.demo" --trace "$work/first.trace" 0.lev \
  2>"$work/first.err" || fail "tibo2 on the first level: $(cat "$work/first.err")"
# trace: frame level tiboX tiboY speedX speedY facing walkFrame jumpUsed lives goalReached
last=$(tail -n 1 "$work/first.trace")
[ "$(awk '{ print $2, $11 }' <<<"$last")" = "0 1" ] ||
  fail "the first level was not completed: $last"
[ "$(awk '{ print $10 }' <<<"$last")" = 5 ] || fail "a life was lost: $last"

# tiboedit: press Save (x 132..194 of the tool bar), answer the next level and the file name,
# then Quit (x 602..638).
cat >"$work/save.demo" <<'DEMO'
5 mouse 163 5 left
6 mouse 163 5
6 keys "x" enter "mine.lev" enter
10 mouse 620 5 left
11 mouse 620 5
DEMO
"$bin/tiboedit" --user-folder --headless --playdemo "$work/save.demo" --frames 200 \
  2>"$work/edit.err" || fail "tiboedit: $(cat "$work/edit.err")"
saved="$HOME/.local/share/tibo2/levels/mine.lev"
[ -f "$saved" ] || fail "the editor's Save did not land in the player's folder"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "something was written into the current folder"
"$bin/tibo2" --headless --frames 40 --trace "$work/mine.trace" mine.lev 2>"$work/mine.err" ||
  fail "tibo2 mine.lev: $(cat "$work/mine.err")"
# The editor's empty level has its start beside the goal: Tibo falls into it in a few frames.
[ "$(tail -n 1 "$work/mine.trace" | awk '{ print $2, $11 }')" = "0 1" ] ||
  fail "tibo2 did not play the saved level to its goal: $(cat "$work/mine.trace")"

# As the menu starts it: in the player's folder, from wherever it was started.
mkdir "$work/menu"
(cd "$work/menu" && "$bin/tibo2" --user-folder --headless --frames 40 --trace "$work/menu.trace" \
  mine.lev 2>"$work/menu.err") || fail "tibo2 --user-folder mine.lev: $(cat "$work/menu.err")"
[ "$(tail -n 1 "$work/menu.trace" | awk '{ print $2, $11 }')" = "0 1" ] ||
  fail "tibo2 --user-folder did not play the saved level: $(cat "$work/menu.trace")"

find "$levels" -type f | sort | cmp -s - "$work/levels.before" ||
  fail "the installed campaign folder changed"
"$bin/tibo2" --help | grep -qF "$levels" || fail "tibo2 --help does not name $levels"
"$bin/tibo2" --help | grep -qF "$HOME/.local/share/tibo2/levels" ||
  fail "tibo2 --help does not name the player's folder"
[ ! -e "$HOME/.config/tibo2/settings.ini" ] || fail "a headless run wrote the window's settings"
echo "installed into $root: the campaign's first level played, a saved level played by name"
