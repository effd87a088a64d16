#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the shipped campaign.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash tools/install-deps.sh

generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tibo2

# The campaign's files name one another relative to the current directory.
cd "$root/levels"
exec "$root/build/game/tibo2" "$@"
