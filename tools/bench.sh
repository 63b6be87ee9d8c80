#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them: the editor's peak memory after stepping
# through every screen, then each operation beside its floor, ending with a table of medians,
# ratios and targets. Extra arguments go to Google Benchmark (e.g. --benchmark_filter=Reload).
# DUNMORA_BENCH_BUILD_DIR names the build folder (default build-bench/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DUNMORA_BENCH_BUILD_DIR:-$root/build-bench}
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DDUNMORA_BUILD_TESTS=OFF \
    -DDUNMORA_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target dunmora_bench dunmora_editor_bench dunmora_tool_bench
export QT_QPA_PLATFORM=offscreen
"$build/bench/dunmora_editor_bench" --peak-memory
"$build/bench/dunmora_editor_bench" "$@"
"$build/bench/dunmora_bench"
"$build/bench/dunmora_tool_bench"
