#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and
# runs every test there; any finding fails its test. DUNMORA_ASAN_BUILD_DIR names the folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DUNMORA_ASAN_BUILD_DIR:-$root/build-asan}
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUNMORA_SANITIZE=ON \
    -DDUNMORA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
# The system's D-Bus library keeps one buffer to the end when the window runs under Xvfb.
printf 'leak:libdbus-1.so\n' >"$build/lsan.supp"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$build/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The vptr check probes memory through a pipe; a test that takes every free file descriptor
# makes it call a valid exception object invalid, so that one test runs in the plain build only.
# The package test packs what it finds in the build folder, and a package of sanitized programs
# is nothing anyone installs: it runs in the plain build only too.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" \
    -E '^(RomImageTest\.RunningOutOfFileHandlesIsReported|DebianPackage)$'
