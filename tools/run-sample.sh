#!/usr/bin/env bash
# Sets everything up, builds, and opens the bundled sample school in the
# program's window. The school is a writable copy of examples/ in
# build/sample-school (made once; delete it to start again). Without a
# display the summary of sked-cli is printed instead.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
school=build/sample-school
if [[ ! -d "$school" ]]; then
  mkdir -p "$school"
  cp examples/排课工作簿.xls examples/pkdata.txt "$school"/
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set): the window cannot open."
  echo "The sample school, as sked-cli sees it:"
  echo
  exec build/src/cli/sked-cli --folder "$school" info
fi
exec build/src/app/sked "$school"
