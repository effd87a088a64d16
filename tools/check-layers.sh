#!/usr/bin/env bash
# Checks the layering of the tree: what each folder's #include lines may name, and that every C++
# source file is listed by hand in a CMakeLists.txt. Exits 1 with one line per fault.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
fault() { echo "check-layers: $*" >&2; status=1; }

# folder: the folders its project includes may come from.
declare -A allowed=(
  [pc]="pc"
  [routines]="pc routines"
  [level]="pc level"
  [solver]="pc level game platform solver"
)
for folder in "${!allowed[@]}"; do
  while IFS= read -r line; do
    file=${line%%:*}
    included=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${line#*:}")
    top=${included%%/*}
    [[ "$included" == */* ]] || continue
    ok=0
    for permitted in ${allowed[$folder]}; do [[ "$top" == "$permitted" ]] && ok=1; done
    [ $ok -eq 1 ] || fault "$file includes $included, outside what $folder/ may use"
  done < <(git ls-files -co --exclude-standard "$folder" | grep -E '\.(h|cpp)$' |
           xargs -r grep -H '^#include "' || true)
done

# The platform and its backends know nothing of the programs.
while IFS= read -r line; do
  fault "${line%%:*} includes a program's header: ${line#*:}"
done < <(git ls-files -co --exclude-standard platform | grep -E '\.(h|cpp)$' |
         xargs -r grep -HE '^#include "(game|editor|level|tools)/' || true)

# Every source file is named in a CMakeLists.txt (or a .cmake file) of the tree.
listed=$(git ls-files -co --exclude-standard | grep -E '(CMakeLists\.txt|\.cmake)$' | xargs cat)
while IFS= read -r source; do
  name=$(basename "$source")
  grep -qF -- "$name" <<<"$listed" || fault "$source is not listed in any CMakeLists.txt"
done < <(git ls-files -co --exclude-standard | grep -E '\.cpp$' | grep -v '^fuzz/')

exit $status
