#!/usr/bin/env bash
# Builds the Debian package of Quillowick with CPack (a Release build in
# build-package/, with Debian's hardening flags), lists what it holds, and
# checks it with lintian, which must report no errors. Installs what a fresh
# machine lacks, as setup.sh does: as root with apt-get, otherwise it names
# the command. QW_JOBS sets the build's jobs (default: one per core, at
# most 6). Install the package with
#   cd build-package && sudo apt-get install ./quillowick_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# dpkg-shlibdeps and dpkg-buildflags (dpkg-dev), file (which CPack's
# dependency search uses), lintian.
packages=(dpkg-dev file lintian)
. scripts/packages.sh
need_packages Packaging "${packages[@]}"

dir=build-package
jobs=${QW_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
echo "== package build"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$dir" -j"$jobs" --target quillowick quillowick-window qw_compressed_docs >/dev/null
rm -f "$dir"/quillowick_*.deb
(cd "$dir" && cpack -G DEB >cpack.log 2>&1) || { cat "$dir/cpack.log"; exit 1; }
deb=$(ls "$dir"/quillowick_*.deb)

echo "== $deb"
dpkg-deb --info "$deb"
echo "== contents"
dpkg-deb --contents "$deb"

status=0
# The newest changelog entry is the version the package carries.
logged=$(dpkg-parsechangelog -l packaging/changelog -S Version)
version=$(dpkg-deb -f "$deb" Version)
if [ "$logged" != "$version" ]; then
  echo "packaging/changelog's newest entry is $logged, the package is $version" >&2
  status=1
fi

echo "== lintian"
# Errors fail; warnings and the tags it shows are printed.
lintian --fail-on error "$deb" 2> >(grep -v 'running with root privileges' >&2) || status=1
[ $status -eq 0 ] && echo "lintian: no errors"
exit $status
