#!/usr/bin/env bash
# Checks the layering of the tree against the README's layout table: what each folder's #include
# lines may name (its "may use" cell), which namespace its files open (its namespace cell), that no
# backend includes another's headers, and that every C++ source file is listed by hand in a
# CMakeLists.txt. Exits 1 with one line per fault.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
fault() { echo "check-layers: $*" >&2; status=1; }

# The tree's top folders; an include naming one of them, with quotes or angle brackets, is the
# project's own.
project="pc routines level files platform game editor solver tools tests bench fuzz"
backends="headless demo sdl web"

is_one_of() {
  local word=$1; shift
  for candidate in $*; do [[ "$word" == "$candidate" ]] && return 0; done
  return 1
}

# The layout table: the rows between "## Layout" and the next heading that start with "| `".
declare -A uses=() namespace_of=()
folders=()
while IFS= read -r row; do
  IFS='|' read -r _ folder_cell namespace_cell _ uses_cell _ <<<"$row"
  mapfile -t row_folders < <(grep -o '`[^`]*/`' <<<"$folder_cell" | tr -d '`')
  namespace=$(grep -o '`tibo[^`]*`' <<<"$namespace_cell" | head -1 | tr -d '`' || true)
  if [[ "$uses_cell" == *everything* ]]; then
    allowed=""
    for top in $project; do allowed+=" $top/"; done
    for excluded in $(grep -o '`[^`]*`' <<<"${uses_cell#*but}" | tr -d '`'); do
      [[ "$uses_cell" == *"everything but"* ]] && allowed=${allowed// $excluded/}
    done
  else
    allowed=$(grep -o '`[^`]*`' <<<"$uses_cell" | tr -d '`' | tr '\n' ' ' || true)
  fi
  for folder in "${row_folders[@]}"; do
    folders+=("$folder")
    uses[$folder]="$folder $allowed"
    namespace_of[$folder]="$namespace"
  done
done < <(sed -n '/^## Layout/,/^## [^L]/p' README.md | grep '^| `')
[[ ${#folders[@]} -gt 0 ]] || { fault "README.md has no layout table"; exit 1; }

# The table's row of a file: its longest listed folder.
row_of() {
  local file=$1 best=""
  for folder in "${folders[@]}"; do
    [[ "$file" == "$folder"* && ${#folder} -gt ${#best} ]] && best=$folder
  done
  echo "$best"
}

allows() {
  local included=$1 entry
  for entry in $2; do
    if [[ "$entry" == */ ]]; then [[ "$included" == "$entry"* ]] && return 0
    else [[ "$included" == "$entry" ]] && return 0; fi
  done
  return 1
}

sources=$(git ls-files -co --exclude-standard | grep -E '\.(h|cpp)$' | grep -v '^build')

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
  is_one_of "${included%%/*}" "$project" || continue
  row=$(row_of "$file")
  [[ -n "$row" ]] || { fault "$file lies in no folder of the README's layout table"; continue; }
  allows "$included" "${uses[$row]}" || fault "$file includes $included, outside what $row may use"
  # A backend's file names no other backend's folder.
  if [[ "$file" == platform/*/* && "$included" == platform/*/* ]]; then
    own=${file#platform/}; own=${own%%/*}
    used=${included#platform/}; used=${used%%/*}
    if is_one_of "$own" "$backends" && [[ "$used" != "$own" ]]; then
      fault "$file includes $included, another backend's header"
    fi
  fi
done < <(xargs -r grep -HE '^[[:space:]]*#[[:space:]]*include' <<<"$sources" || true)

# Every namespace a file opens is its folder's (or one nested in it), but for blocks that only
# declare a class of another layer ahead of its use.
while IFS= read -r file; do
  row=$(row_of "$file")
  expected=${namespace_of[$row]:-}
  [[ -n "$expected" ]] || continue
  if [[ "$expected" == *NAME* ]]; then
    tool=${file#"$row"}; tool=${tool%%/*}
    expected=${expected//NAME/$tool}
  fi
  while IFS=: read -r number opened; do
    [[ "$opened" == "$expected" || "$opened" == "$expected"::* ]] && continue
    body=$(sed -n "$((number + 1)),/^}/p" "$file" | sed '$d')
    if [[ -n "$body" ]] && ! grep -qvE '^(class|struct|enum class) [A-Za-z_0-9]+( : [A-Za-z_0-9:]+)?;$' <<<"$body"; then
      continue
    fi
    fault "$file:$number opens namespace $opened; $row's namespace is $expected"
  done < <(grep -noE '^namespace tibo[A-Za-z_0-9:]*' "$file" | sed 's/namespace //')
done <<<"$sources"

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
