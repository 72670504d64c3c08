#!/usr/bin/env bash
# Sets everything up, builds and runs every test (arguments go to
# tools/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh "$@"
ctest --test-dir build --output-on-failure -j2
