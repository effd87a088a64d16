#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test three times: a normal build, an
# AddressSanitizer + UndefinedBehaviorSanitizer build that stops on the first error, and a Clang
# build; then a GCC Release build of the programs, packaged (lintian-clean, installed with dpkg and
# removed again) and run as installed. Warnings are errors in every build here.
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
  cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIBO_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600)
}

echo "== normal build"
run_suite build

echo "== sanitizer build (ASan + UBSan)"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
run_suite build-asan -DTIBO_SANITIZE=ON -DTIBO_BENCH=OFF

echo "== Clang build (Debug: the quickest to compile)"
CC=clang CXX=clang++ run_suite build-clang -DCMAKE_BUILD_TYPE=Debug -DTIBO_BENCH=OFF

echo "== GCC Release build, its Debian package, and the programs as installed"
bash tools/package.sh --werror --check
bash tests/desktop/install_test.sh build-package

echo "== fuzzing (bounded)"
bash fuzz/run.sh "${FUZZ_SECONDS:-20}"

echo "== web build and browser test"
bash tests/platform/web/run.sh
