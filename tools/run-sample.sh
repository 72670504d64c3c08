#!/usr/bin/env bash
# Sets everything up, builds, and shows the bundled sample school.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
cli=build/src/cli/sked-cli
"$cli" --folder examples info
echo
"$cli" --folder examples show '七年级(1)'
