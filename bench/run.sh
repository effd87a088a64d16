#!/usr/bin/env bash
# Builds a Release build in build-bench and measures both programs: the Google Benchmark figures
# with their table against the targets, then the paced runs of the game (60 s each, all at once).
#
#   bash bench/run.sh              everything
#   bash bench/run.sh --quick      the benchmarks only, without the paced runs
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
if [[ ${1:-} == --quick ]]; then quick=1; fi

generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
# GCC 12 at -O3 warns falsely of overlapping copies inside std::string (its bug 105651).
extra_flags=()
if [[ $(${CXX:-c++} -dumpversion 2>/dev/null) == 12* ]]; then extra_flags=(-DCMAKE_CXX_FLAGS=-Wno-restrict); fi
cmake -S . -B build-bench "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DTIBO_BENCH=ON \
  -DTIBO_TESTS=OFF -DTIBO_SANITIZE=OFF "${extra_flags[@]}" >/dev/null
cmake --build build-bench -j "$(nproc)" --target tibo_bench tibo_paced tibolevel >/dev/null

echo "== machine"
echo "$(nproc) cores; $(lscpu | sed -n 's/^Model name: *//p' | head -1); load $(cut -d' ' -f1-3 /proc/loadavg)"

echo
echo "== frames (Google Benchmark, median of 5)"
bench=(build-bench/bench/tibo_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
  --benchmark_color=false)
# A virtual desktop, when there is one, gives the SDL window its usual size; otherwise SDL's
# offscreen driver stands in.
if [[ -z ${DISPLAY:-} ]] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1920x1080x24" "${bench[@]}"
else
  "${bench[@]}"
fi

echo
echo "== the grader limited to 2 cores (taskset -c 0,1)"
taskset -c 0,1 build-bench/bench/tibo_bench --benchmark_filter='solver/grade_.*_2_threads' \
  --benchmark_color=false
/usr/bin/time -f "tibolevel grade levels/ --threads 2: %e s wall, %M KB peak" \
  taskset -c 0,1 build-bench/tools/tibolevel/tibolevel grade levels/ --threads 2 | tail -1

if ((quick)); then exit 0; fi

echo
echo "== paced runs (real clock, 60 s each, the HUD's fps read every second)"
rows=$(mktemp -d)
trap 'rm -rf "$rows"' EXIT
runs=("--fps 25" "--fps 35" "--fps 50" "--fps 10" "--fps 18" "--fps 25 --sdl")
for i in "${!runs[@]}"; do
  # shellcheck disable=SC2086
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} build-bench/bench/tibo_paced ${runs[$i]} \
    --seconds 60 >"$rows/$i" 2>"$rows/$i.err" &
done
wait
echo "| targetFps | backend | DelayLoop pass | fps within ±1, s 10-60 | first second within ±1 |" \
  "within ±1 after it | CPU of one core, s 10-60 | fps at s 10, 20, ... 60 |"
echo "| --- | --- | --- | --- | --- | --- | --- | --- |"
for i in "${!runs[@]}"; do
  if [[ -s $rows/$i ]]; then cat "$rows/$i"; else echo "| ${runs[$i]} failed: $(cat "$rows/$i.err") |"; fi
done
