#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the shipped campaign; with --editor
# first, builds and starts the level editor there instead. Other arguments go to the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

program=tibo2
path=game/tibo2
if [ "${1:-}" = "--editor" ]; then
  shift
  program=tiboedit
  path=editor/tiboedit
fi

bash tools/install-deps.sh

generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target "$program"

# A build that is not installed finds the campaign in the current directory: start there.
cd "$root/levels"
exec "$root/build/$path" "$@"
