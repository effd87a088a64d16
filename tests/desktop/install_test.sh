#!/usr/bin/env bash
# The installed programs, as a player gets them: `cmake --install` into a staging folder (DESTDIR,
# and a prefix the build was not configured for), then, from an unrelated empty folder with a
# fresh home:
#   - the installed tibo2 plays the solver's demo of the campaign's first level, named bare, to
#     its completion screen (the level is found in the installed campaign);
#   - the installed tiboedit --user-folder saves a level by a bare name, which lands in the
#     player's level folder, and the installed tibo2 plays it by that name from elsewhere;
#   - every command of the menu entries runs;
#   - nothing is written into the installed folder;
#   - a level found nowhere is named on standard error with every folder looked in;
#   - every file the installation promises is there: programs (in the build's bin folder: bin/,
#     or games/ as the package has them), campaign, menu entries, icons at each size, AppStream
#     metadata with its licence and releases, compressed manual pages, the copyright file and the
#     changelog; desktop-file-validate (without a word), appstreamcli and man accept them;
#   - each program's --help names its keys within 80 columns, a key's help of several lines under
#     it, and its manual page every option and key of --help.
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
bindir=$(sed -n 's/^CMAKE_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
bin="$root/${bindir:-bin}"
levels="$root/share/tibo2/levels"

# --- what is installed
for program in tibo2 tiboedit tibolevel; do
  [ -x "$bin/$program" ] || fail "$program is not installed in ${bindir:-bin}/"
done
for file in share/tibo2/levels/0.lev \
  share/applications/org.tibo2.Tibo2.desktop share/applications/org.tibo2.TiboEdit.desktop \
  share/metainfo/org.tibo2.Tibo2.metainfo.xml \
  share/man/man6/tibo2.6.gz share/man/man6/tiboedit.6.gz share/man/man6/tibolevel.6.gz \
  share/doc/tibo2/copyright share/doc/tibo2/changelog.gz; do
  [ -f "$root/$file" ] || fail "$file is not installed"
done
grep -qx "License: Expat" "$root/share/doc/tibo2/copyright" || fail "the copyright file names no licence"
version=$(sed -n 's/^project(.*VERSION \([0-9.]*\)).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ "$(zcat "$root/share/doc/tibo2/changelog.gz" | head -n 1)" = "tibo2 ($version) unstable; urgency=medium" ] ||
  fail "the changelog does not open with version $version"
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
  # Not even a hint (two main categories put an entry in two menus).
  desktop-file-validate "$entry" >"$work/validate.out" 2>&1 || fail "$(cat "$work/validate.out")"
  [ ! -s "$work/validate.out" ] || fail "desktop-file-validate: $(cat "$work/validate.out")"
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry" | head -n 1)
  grep -qE "^Exec=$program --user-folder( --continue)?\$" "$entry" ||
    fail "$entry does not start its program in the player's folder"
  # The window's class (SDL takes the program's name) ties a running window to its menu entry.
  grep -qx "StartupWMClass=$program" "$entry" || fail "$entry does not name its window's class"
done
# The game goes on where the player was; its second action starts from the first level.
game_entry="$root/share/applications/org.tibo2.Tibo2.desktop"
grep -qx "Exec=tibo2 --user-folder --continue" "$game_entry" || fail "the game's entry does not continue"
[ "$(sed -n '/^\[Desktop Action first-level\]/,$p' "$game_entry" | grep -E '^(Name|Exec)=')" = \
  "Name=Start from the first level
Exec=tibo2 --user-folder" ] || fail "the game's entry has no action that starts from the first level"
metainfo="$root/share/metainfo/org.tibo2.Tibo2.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$work/as.out" 2>&1 || fail "appstreamcli: $(cat "$work/as.out")"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "the metadata names no licence"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata has no release $version"
for page in "$root"/share/man/man6/*.6.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l $page: $warnings"
done
# Every option and key a program's --help offers is in its manual page.
for program in tibo2 tiboedit tibolevel; do
  page=$(zcat "$root/share/man/man6/$program.6.gz" | sed 's/\\-/-/g')
  help=$("$bin/$program" --help)
  for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    grep -qE -- "$option([^a-z-]|$)" <<<"$page" || fail "$program.6 does not describe $option"
  done
  for key in $(grep -oE '\<(F[0-9]+|Alt\+Enter)\>' <<<"$help" | sort -u); do
    grep -qwF -- "$key" <<<"$page" || fail "$program.6 does not describe the key $key"
  done
done

# The keys a newcomer needs, in each program's --help.
help=$("$bin/tibo2" --help)
for key in "Left, Right" "Up" "Down" "Esc" "Alt+Enter, F11" "F12" "hidden modes"; do
  grep -qF -- "$key" <<<"$help" || fail "tibo2 --help does not name $key"
done
# Where --continue's progress is kept, and that the menu entry continues, in --help and tibo2(6).
for note in "progress.ini" "The desktop menu's entry starts with --continue" '"Start from the first level"'; do
  grep -qF -- "$note" <<<"$help" || fail "tibo2 --help does not say $note"
done
zcat "$root/share/man/man6/tibo2.6.gz" | grep -qF 'progress.ini' || fail "tibo2.6 does not name progress.ini"
help=$("$bin/tiboedit" --help)
for key in "p, w, t" "6, 4" "2, 8" "k " "F5" "F9" "Ctrl+Z" "Ctrl+Y" "Del" "mouse wheel" "F12"; do
  grep -qF -- "$key" <<<"$help" || fail "tiboedit --help does not name $key"
done
# A key's help of several lines goes on right under it, in the help column.
[ "$(grep -A1 '^  s  ' <<<"$help" | tail -n 1 | cut -c1-28)" = "                           t" ] ||
  fail "tiboedit --help: the Select tool's help does not go on under its key"
# The keys of both programs read in a terminal of 80 columns.
for program in tibo2 tiboedit; do
  long=$("$bin/$program" --help | sed -n '/^Keys:$/,/^$/p' | awk 'length > 80')
  [ -z "$long" ] || fail "$program --help has key lines wider than 80 columns: $long"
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

# Every command of the menu entries starts and runs (an option the program lacks would end it at
# once with status 2).
for entry in "$root"/share/applications/*.desktop; do
  while read -r program arguments; do
    # shellcheck disable=SC2086
    "$bin/$program" $arguments --headless --frames 5 >"$work/entry.out" 2>&1 ||
      fail "the menu's '$program $arguments' does not run: $(cat "$work/entry.out")"
  done < <(sed -n 's/^Exec=//p' "$entry")
done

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

# A level found nowhere: the original's error screen, and on standard error the name and every
# folder it was looked for in.
"$bin/tibo2" --headless --frames 20 NOPE.LEV 2>"$work/nope.err" >/dev/null ||
  fail "tibo2 NOPE.LEV: $(cat "$work/nope.err")"
[ "$(head -n 1 "$work/nope.err")" = 'tibo2: level file "NOPE.LEV" not found (in any letter case) in:' ] ||
  fail "a missing level is not named: $(cat "$work/nope.err")"
for folder in "$work/elsewhere" "$HOME/.local/share/tibo2/levels" "$levels"; do
  grep -qx "  $folder\(  (not there)\)\?" "$work/nope.err" ||
    fail "the missing level's message does not name $folder: $(cat "$work/nope.err")"
done

find "$levels" -type f | sort | cmp -s - "$work/levels.before" ||
  fail "the installed campaign folder changed"
"$bin/tibo2" --help | grep -qF "$levels" || fail "tibo2 --help does not name $levels"
"$bin/tibo2" --help | grep -qF "$HOME/.local/share/tibo2/levels" ||
  fail "tibo2 --help does not name the player's folder"
[ ! -e "$HOME/.config/tibo2/settings.ini" ] || fail "a headless run wrote the window's settings"
echo "installed into $root: the campaign's first level played, a saved level played by name"
