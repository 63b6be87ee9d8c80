#!/usr/bin/env bash
# Builds the fuzzers with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and runs each
# for FUZZ_SECONDS (default 60); arguments name the fuzzers to run, all by default. Stops at the
# first crash, hang, leak or sanitizer report and names the input that found it
# (build-fuzz/artifacts/); the input of a fuzzer whose entry function the replay knows is also
# copied to fuzz/regressions/<fuzzer>/, which the CTest test FuzzRegressions replays in the
# normal build.
# DUNMORA_FUZZ_BUILD_DIR names the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DUNMORA_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
"$root/tools/install-deps.sh"
if ! dpkg-query -W -f='${Status}' clang-14 libclang-rt-14-dev 2>/dev/null |
    grep -c "install ok installed" | grep -qx 2; then
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        clang-14 libclang-rt-14-dev
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DDUNMORA_BUILD_FUZZERS=ON -DDUNMORA_BUILD_TESTS=OFF -DDUNMORA_BUILD_BENCHMARKS=OFF >/dev/null
fuzzers=(fuzz_map_file fuzz_tpie_file fuzz_bitmap_picture fuzz_ips_apply fuzz_bps_apply
    fuzz_patch_round_trip fuzz_settings_file fuzz_folder_reader fuzz_image_report
    fuzz_command_line)
if [[ $# -gt 0 ]]; then
    fuzzers=("$@")
fi
cmake --build "$build" -j"$(nproc)" --target "${fuzzers[@]}" make_demo_image
mkdir -p "$build/seeds/image"
"$build/tools/demo/make_demo_image" "$build/seeds/image/demo.nes"

# Seeds: the committed examples (for pictures, the bitmap corpus) and every picture the editor
# ships.
declare -A seeds=(
    [fuzz_map_file]="$root/fuzz/seeds/map"
    [fuzz_tpie_file]="$root/fuzz/seeds/tpie"
    [fuzz_bitmap_picture]="$root/fuzz/seeds/bitmap $root/assets/graph $root/assets/items $root/assets/enemyes $root/assets/info"
    [fuzz_ips_apply]="$root/fuzz/seeds/ips"
    [fuzz_bps_apply]="$root/fuzz/seeds/bps"
    [fuzz_patch_round_trip]="$root/fuzz/seeds/ips $root/fuzz/seeds/bps"
    [fuzz_settings_file]="$root/fuzz/seeds/settings"
    [fuzz_folder_reader]="$root/fuzz/seeds/folder"
    [fuzz_image_report]="$build/seeds/image"
    [fuzz_command_line]="$root/fuzz/seeds/command-line"
)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
mkdir -p "$build/artifacts"
for fuzzer in "${fuzzers[@]}"; do
    corpus="$build/corpus/$fuzzer"
    mkdir -p "$corpus"
    echo "== $fuzzer: $seconds s"
    log="$build/$fuzzer.log"
    # shellcheck disable=SC2086 # the seed folders are a list
    if ! "$build/fuzz/$fuzzer" "$corpus" ${seeds[$fuzzer]} -max_total_time="$seconds" -timeout=10 \
        -artifact_prefix="$build/artifacts/$fuzzer-" -print_final_stats=1 >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        case $fuzzer in
        fuzz_ips_apply | fuzz_bps_apply | fuzz_patch_round_trip | fuzz_settings_file | \
            fuzz_folder_reader | fuzz_image_report | fuzz_command_line)
            mkdir -p "$root/fuzz/regressions/$fuzzer"
            cp "$build/artifacts/$fuzzer-"* "$root/fuzz/regressions/$fuzzer/"
            echo "copied to $root/fuzz/regressions/$fuzzer/: commit it with the fix" >&2
            ;;
        esac
        echo "$fuzzer found a fault; the input is in $build/artifacts/" >&2
        exit 1
    fi
    grep -E "^Done|stat::number_of_executed_units|stat::peak_rss_mb" "$log"
done
echo "every fuzzer ran $seconds s without a fault"
