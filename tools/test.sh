#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build and an
# AddressSanitizer + UndefinedBehaviorSanitizer build that stops on the first error.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

echo "== layers"
bash tools/check-layers.sh

jobs=$(nproc)
generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600)
}

echo "== normal build"
run_suite build

echo "== sanitizer build (ASan + UBSan)"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
run_suite build-asan -DTIBO_SANITIZE=ON -DTIBO_BENCH=OFF

echo "== fuzzing (bounded)"
bash fuzz/run.sh "${FUZZ_SECONDS:-20}"

echo "== web build and browser test"
bash tests/platform/web/run.sh
