#!/usr/bin/env bash
# Pictures of a published site as a phone (360 pixels wide) and a desktop
# (1280) show it, taken with headless Chromium: the start page and the
# first teacher's page, for looking at after a change of the pages.
#
#   tools/publish-screenshots.sh OUT_DIR [SITE_DIR]
#
# Without SITE_DIR the sample school (a copy, every grade scheduled) is
# published into OUT_DIR/site with the built sked-cli. Needs Debian's
# `chromium`, which nothing else needs: install it by hand
# (apt-get install chromium).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "$1")
site=${2:-}
mkdir -p "$out"
if [[ -z "$site" ]]; then
  school="$out/school"
  rm -rf "$school" "$out/site"
  mkdir -p "$school"
  cp examples/排课工作簿.xls examples/pkdata.txt "$school"/
  build/src/cli/sked-cli --folder "$school" auto all >/dev/null
  build/src/cli/sked-cli --folder "$school" publish "$out/site"
  site="$out/site"
fi
site=$(realpath "$site")
shoot() {  # PAGE WIDTH HEIGHT NAME
  chromium --headless --no-sandbox --disable-gpu --no-first-run --force-device-scale-factor=1 \
    --window-size="$2,$3" --screenshot="$out/$4.png" "file://$site/$1" 2>/dev/null
  echo "$out/$4.png"
}
shoot index.html 360 800 index-360
shoot index.html 1280 900 index-1280
shoot t1.html 360 800 teacher-360
shoot t1.html 1280 900 teacher-1280
shoot c1-1.html 360 800 class-360
