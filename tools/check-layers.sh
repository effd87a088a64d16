#!/usr/bin/env bash
# Checks the layering of the tree: what each folder's #include lines may name, and that every C++
# source file is listed by hand in a CMakeLists.txt. Exits 1 with one line per fault.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
fault() { echo "check-layers: $*" >&2; status=1; }

# The tree's top folders; an include naming one of them, with quotes or angle brackets, is the
# project's own.
project="files pc routines level platform game editor solver tools tests bench fuzz"
# folder: the folders its project includes may come from. bench/, fuzz/ and tests/ may use all.
declare -A allowed=(
  [files]="files"
  [pc]="files pc"
  [routines]="files pc routines"
  [level]="files pc level"
  [platform]="files pc platform"
  [game]="files pc routines level platform game"
  [solver]="files pc level game platform solver"
  [editor]="files pc routines level platform game solver editor"
  [tools]="files pc routines level platform game solver tools"
)
# The backends' folders under platform/: each uses the platform's own files, never another backend.
backends="headless demo sdl web"

is_one_of() {
  local word=$1; shift
  for candidate in $*; do [[ "$word" == "$candidate" ]] && return 0; done
  return 1
}

for folder in "${!allowed[@]}"; do
  while IFS= read -r line; do
    file=${line%%:*}
    directive=${line#*:}
    if [[ "$directive" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"\<]([^\"\>]+)[\"\>] ]]; then
      included=${BASH_REMATCH[1]}
    else
      fault "$file: an include the check cannot read (through a macro?): $directive"
      continue
    fi
    if [[ "$included" == ../* || "$included" == */../* ]]; then
      fault "$file includes $included: name project headers from the top of the tree"
      continue
    fi
    [[ "$included" == */* ]] || continue
    top=${included%%/*}
    is_one_of "$top" "$project" || continue
    is_one_of "$top" "${allowed[$folder]}" ||
      fault "$file includes $included, outside what $folder/ may use"
    # A backend's file names no other backend's folder.
    if [[ "$folder" == platform && "$file" == platform/*/* && "$included" == platform/*/* ]]; then
      own=${file#platform/}; own=${own%%/*}
      used=${included#platform/}; used=${used%%/*}
      if is_one_of "$own" "$backends" && [[ "$used" != "$own" ]]; then
        fault "$file includes $included, another backend's header"
      fi
    fi
  done < <(git ls-files -co --exclude-standard "$folder" | grep -E '\.(h|cpp)$' |
           xargs -r grep -HE '^[[:space:]]*#[[:space:]]*include' || true)
done

# Every source file is named, as a word, in a CMakeLists.txt (or a .cmake file) of the tree,
# comments left out.
listed=$(git ls-files -co --exclude-standard | grep -E '(CMakeLists\.txt|\.cmake)$' | xargs cat |
         sed -E 's/#.*//')
while IFS= read -r source; do
  name=$(basename "$source")
  pattern="(^|[[:space:]/(\"])${name//./\\.}($|[[:space:])\"])"
  grep -qE -- "$pattern" <<<"$listed" || fault "$source is not listed in any CMakeLists.txt"
done < <(git ls-files -co --exclude-standard | grep -E '\.cpp$' | grep -v '^fuzz/')

exit $status
