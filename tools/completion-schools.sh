#!/usr/bin/env bash
# Writes ready school folders for timing "完成排课" as a whole process (start,
# read the workbook, complete, write pkdata.txt): the generated schools of 9,
# 24 and 36 classes, the hard ones of 9, 16 and 23, and the one of 36 classes
# with lesson rules of every kind (see school-generator in tools/README.md),
# each a folder with its 排课工作簿.xls, an empty timetable,
# and the known complete one as known-pkdata.txt. With --time, then runs
# `sked-cli --folder F complete all` on a fresh copy of each folder, and of the
# sample school, five times and prints the best wall time in milliseconds.
#
#   tools/completion-schools.sh [--time] [--seed N] OUT [BUILD_DIR]   (default: build)
#
# Needs LibreOffice (soffice) for tools/make-workbook, and a build with
# -DSKED_BUILD_TOOLS=ON for sked-school-generator.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
time=false
seed=1
while [[ $# -gt 0 && "$1" == --* ]]; do
  case "$1" in
    --time) time=true; shift ;;
    --seed) seed=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
if [[ $# -lt 1 || $# -gt 2 ]]; then
  echo "usage: tools/completion-schools.sh [--time] [--seed N] OUT [BUILD_DIR]" >&2
  exit 2
fi
out=$1
build=$(cd "${2:-$root/build}" && pwd)
generator="$build/tools/school-generator/sked-school-generator"
cli="$build/src/cli/sked-cli"
for program in "$generator" "$cli"; do
  [[ -x "$program" ]] || { echo "missing $program: build with -DSKED_BUILD_TOOLS=ON" >&2; exit 1; }
done

schools=("school9 9" "school24 24" "school36 36" "hard9 --hard 9" "hard16 --hard 16" "hard23 --hard 23"
         "rules36 --rules 36")
names=()
for entry in "${schools[@]}"; do names+=("${entry%% *}"); done
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for entry in "${schools[@]}"; do
  read -r name arguments <<<"$entry"
  # shellcheck disable=SC2086  # the generator's size and flags
  "$generator" $arguments "$work/$name" --seed "$seed"
  rm -rf "${out:?}/$name"
  mkdir -p "$out/$name"
  # LibreOffice warns on stderr that it finds no Java, which it does not need here.
  "$root/tools/make-workbook" "$work/$name/workbook" "$out/$name/排课工作簿.xls" >/dev/null 2> >(grep -v javaldx >&2)
  cp "$work/$name/known-pkdata.txt" "$out/$name/"
done
echo "school folders in $out: ${names[*]}"
$time || exit 0

best_of_five() {  # FOLDER: the least wall time of five runs, each on a fresh copy, in ms
  local best=""
  for _ in 1 2 3 4 5; do
    rm -rf "$work/run"
    cp -r "$1" "$work/run"
    local start end
    start=${EPOCHREALTIME/[.,]/}  # microseconds, read without starting a process
    if ! "$cli" --folder "$work/run" complete all >"$work/log" 2>&1; then
      echo "failed: $(tail -1 "$work/log")"
      return
    fi
    end=${EPOCHREALTIME/[.,]/}
    local ms=$(((end - start) / 1000))
    if [[ -z "$best" || $ms -lt $best ]]; then best=$ms; fi
  done
  echo "$best"
}
mkdir -p "$work/sample"
cp -r "$root/examples/." "$work/sample/"
printf '%-10s %s\n' school ms
for name in "${names[@]}"; do
  printf '%-10s %s\n' "$name" "$(best_of_five "$out/$name")"
done
printf '%-10s %s\n' sample "$(best_of_five "$work/sample")"
