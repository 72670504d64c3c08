#!/usr/bin/env bash
# Makes the Debian package from a built tree and checks what a school's
# computer gets from it: the files in their places, the dependencies on
# the libraries linked and on what Qt loads at run time, a desktop entry
# and an AppStream entry their validators accept, stripped binaries, and
# no lintian error (its warnings are printed).
#
#   PackageTest.sh BUILD_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian readelf; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/install-deps.sh installs it)"; exit 1; }
done

# The package goes where make-deb.sh puts every package, whatever the
# tree's name; it says where on its last line.
deb=$("$(dirname "$0")/../../tools/make-deb.sh" "$build" | tail -n 1) || { echo "FAIL: the package was not made"; exit 1; }
[[ $deb == */sked_*.deb && -f $deb ]] || { echo "FAIL: no package made ($deb)"; exit 1; }
echo "package: $deb"

app_id=example.c_seed_d85f1dfc.sked
expected=(
  ./usr/bin/sked
  ./usr/bin/sked-cli
  ./usr/libexec/sked/sked-cli-pdf
  ./usr/share/sked/examples/排课工作簿.xls
  ./usr/share/sked/examples/排课工作簿.xlsx
  ./usr/share/sked/examples/pkdata.txt
  ./usr/share/sked/examples/README.md
  ./usr/share/applications/$app_id.desktop
  ./usr/share/metainfo/$app_id.metainfo.xml
  ./usr/share/icons/hicolor/scalable/apps/sked.svg
  ./usr/share/icons/hicolor/48x48/apps/sked.png
  ./usr/share/icons/hicolor/128x128/apps/sked.png
  ./usr/share/icons/hicolor/256x256/apps/sked.png
  ./usr/share/man/man1/sked.1.gz
  ./usr/share/man/man1/sked-cli.1.gz
  ./usr/share/doc/sked/copyright
  ./usr/share/doc/sked/changelog.Debian.gz
)
listing=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
echo "files:"
sed 's/^/  /' <<<"$listing"
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$listing" || fail "the package lacks $path"
done
# Nothing of the developer's tools or tests goes to the school.
if grep -E 'screenshots|school-generator|_tests$|/usr/local' <<<"$listing"; then
  fail "the package holds files it should not"
fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in 'libqt6widgets6' 'libqt6printsupport6' 'libfreexl1' 'libzip[0-9]' 'libpugixml1' 'libxlsxwriter[0-9]' \
               'libqpdf[0-9]' 'qt6-qpa-plugins' 'fonts-wqy-microhei' 'qt6-translations-l10n'; do
  grep -Eq "(^|, )$package[^,]*" <<<"$depends" || fail "Depends names no $package"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for program in usr/bin/sked usr/bin/sked-cli usr/libexec/sked/sked-cli-pdf; do
  readelf -S "$root/$program" | grep -qE '\.symtab|\.debug_info' && fail "$program is not stripped"
done
# The installed sked-cli finds the program of its pdf command where the package puts it.
school=$(mktemp -d)
cp "$root/usr/share/sked/examples/排课工作簿.xls" "$root/usr/share/sked/examples/pkdata.txt" "$school/"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/sked-cli" --folder "$school" pdf classes "$school/out.pdf" --class '七年级(1)' \
  | grep -qx 'pages: 1' || fail "the installed sked-cli does not write a PDF"
rm -rf "$school"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
grep -qx 'Exec=sked %f' "$root/usr/share/applications/$app_id.desktop" || fail "the desktop entry does not open the file given"

# lintian fails on errors only; its warnings are shown for the reader.
lintian --fail-on error --display-level '>=warning' "$deb" || fail "lintian reports errors"

[[ $failures -eq 0 ]] && echo "package checks passed"
exit $((failures > 0))
