#!/usr/bin/env bash
# Builds sked with AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-asan and runs every test there: a memory error or undefined
# behaviour fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/ensure-deps.sh build-asan
cmake -S . -B build-asan -G Ninja -DSKED_SANITIZE=ON >/dev/null
cmake --build build-asan -j2
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir build-asan --output-on-failure -j2
