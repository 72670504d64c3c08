#!/usr/bin/env bash
# Makes the Debian package of sked, build/deb/sked_VERSION-1_ARCH.deb.
#
#   tools/make-deb.sh          builds a Release tree (without the tests) in
#                              build-deb and packages it
#   tools/make-deb.sh BUILD    packages a tree already built in BUILD
#
# The binaries are stripped as they go into the package, so a
# RelWithDebInfo tree such as build/ gives a package as small as Release.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
if [[ $# -ge 1 ]]; then
  tree=$1
else
  tree=build-deb
  "$root/tools/ensure-deps.sh" "$tree"
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Debian's hardening flags (stack protector, fortify, full RELRO with
  # immediate binding, PIE).
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKED_BUILD_TESTS=OFF "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
fi
# Brings the tree and its CPack settings up to date (nothing to do when built).
cmake --build "$tree" -j2
out="$root/build/deb"
mkdir -p "$out"
rm -f "$out"/sked_*.deb
if ! log=$(cpack --config "$tree/CPackConfig.cmake" -B "$out" 2>&1); then
  echo "$log" >&2
  exit 1
fi
rm -rf "$out/_CPack_Packages"
ls "$out"/sked_*.deb
