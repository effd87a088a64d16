#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan) and runs each for SECONDS (default 20), starting
# from its seed corpus in fuzz/corpus/<target>/. Fails when a target finds a crash, a hang or a
# leak; the input that did it is kept in <build dir>/findings/.
#
#   bash fuzz/run.sh              about a minute in all, as the test command runs it
#   bash fuzz/run.sh 600          ten minutes per target
#   FUZZ_WORKERS=12 bash fuzz/run.sh 300    12 fuzzing processes per target
#
# FUZZ_BUILD_DIR (default build-fuzz) is the build directory; what the fuzzers learn is kept in
# its corpus/ folder and used again by the next run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
build=${FUZZ_BUILD_DIR:-build-fuzz}
workers=${FUZZ_WORKERS:-1}
targets=(level_bytes input_items demo demo_play)

generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTIBO_FUZZ=ON -DTIBO_TESTS=OFF -DTIBO_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p "$build/findings"
total=0
failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  log="$build/findings/$target.log"
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$build/findings/$target-")
  # A target that plays what another parses (demo_play) takes that one's dictionary.
  dictionary="fuzz/$target.dict"
  if [ ! -f "$dictionary" ]; then dictionary="fuzz/${target%_play}.dict"; fi
  if [ -f "$dictionary" ]; then options+=(-dict="$dictionary"); fi
  if [ "$workers" -gt 1 ]; then options+=(-fork="$workers"); fi
  status=0
  "$build/fuzz/fuzz_$target" "${options[@]}" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  # Plain runs end with their count in the final statistics, fork runs in their last status line.
  runs=$(grep -oE '^stat::number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1 || true)
  if [ -z "$runs" ]; then runs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#' || true); fi
  runs=${runs:-0}
  total=$((total + runs))
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    echo "fuzz_$target: FAILED after $runs inputs (exit $status); log: $log"
    grep -E 'ERROR|SUMMARY|Test unit written|^(a|the|no) ' "$log" | head -20 || true
  else
    echo "fuzz_$target: $runs inputs in ${seconds}s, nothing found"
  fi
done
echo "fuzzing: $total inputs in all"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}"
  exit 1
fi
