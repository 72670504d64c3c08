#!/usr/bin/env bash
# Draws the README's pictures of printed pages: the sample school completed
# by sked-cli, then one class page, one teacher page and one whole-school
# page written as PDF and rendered to PNG by pdftoppm (poppler-utils).
#
#   tools/printed-pictures.sh [BUILD_DIR]    (default: build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli="${1:-$root/build}/src/cli/sked-cli"
school=$(mktemp -d)
trap 'rm -rf "$school"' EXIT
cp "$root/examples/排课工作簿.xls" "$root/examples/pkdata.txt" "$school/"
"$cli" --folder "$school" complete all >/dev/null
teacher=王建国

picture() {  # NAME KIND OPTIONS...
  local name=$1 kind=$2
  shift 2
  "$cli" --folder "$school" pdf "$kind" "$school/$name.pdf" "$@" >/dev/null
  pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$school/$name.pdf" "$root/docs/$name"
}
picture printed-page classes --class '七年级(1)'
picture printed-teacher teachers --teacher "$teacher"
picture printed-whole-school school --grade 1
echo "docs/printed-page.png, docs/printed-teacher.png, docs/printed-whole-school.png"
