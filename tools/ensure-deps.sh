#!/usr/bin/env bash
# Runs tools/install-deps.sh when the build folder FOLDER has not seen it
# run yet, or the list of packages changed since: a stamp in the folder
# holds the checksum of install-deps.sh after a run that succeeded. With
# --force it runs whatever the stamp says (a package removed by hand).
#
#   tools/ensure-deps.sh [--force] FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
force=false
if [[ "${1:-}" == "--force" ]]; then
  force=true
  shift
fi
folder=${1:?usage: tools/ensure-deps.sh [--force] FOLDER}
stamp="$folder/.install-deps.stamp"
sum=$(sha256sum tools/install-deps.sh | cut -d' ' -f1)
if ! $force && [[ -f "$stamp" && "$(cat "$stamp")" == "$sum" ]]; then
  exit 0
fi
tools/install-deps.sh
mkdir -p "$folder"
echo "$sum" >"$stamp"
