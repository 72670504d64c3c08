#!/usr/bin/env bash
# Configures and builds sked into ./build (extra arguments go to cmake).
# The Debian packages are installed first on the first build and whenever
# tools/install-deps.sh changed (tools/ensure-deps.sh); "--deps" as the
# first argument installs them again whatever was done before.
#
#   tools/build.sh [--deps] [CMAKE_ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ "${1:-}" == "--deps" ]]; then
  shift
  tools/ensure-deps.sh --force build
else
  tools/ensure-deps.sh build
fi
cmake -S . -B build -G Ninja "$@" >/dev/null
cmake --build build -j2
