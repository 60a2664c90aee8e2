#!/usr/bin/env bash
# Builds the Debian package of Quillowick from its source package (debian/)
# with dpkg-buildpackage, in a copy of the source tree under build-package/,
# lists what the package holds, and checks it with lintian, which must
# report no errors and no warnings. Installs what a fresh machine lacks, as
# setup.sh does: as root with apt-get, otherwise it names the command.
# QW_JOBS sets the build's jobs (default: one per core, at most 6). Install
# the package with
#   sudo apt-get install ./build-package/quillowick_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# build-essential, debhelper and dpkg-dev build the package (dpkg-buildpackage
# wants build-essential), lintian checks it.
packages=(build-essential debhelper dpkg-dev file lintian)
. scripts/packages.sh
need_packages Packaging "${packages[@]}"

dir=build-package
jobs=${QW_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}
version=$(dpkg-parsechangelog -S Version)
source=$dir/quillowick-$version
rm -rf "$dir"
mkdir -p "$source"
# The source tree as a clone has it: no build directory, no git data.
tar --exclude=./.git --exclude='./build*' --exclude='./obj-*' -cf - . |
  tar -xf - -C "$source"

echo "== dpkg-buildpackage -us -uc -b"
if ! (cd "$source" &&
      DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b) \
      >"$dir/build.log" 2>&1; then
  tail -n 60 "$dir/build.log"
  exit 1
fi
deb=$(ls "$dir"/quillowick_*.deb)

echo "== $deb"
dpkg-deb --info "$deb"
echo "== contents"
dpkg-deb --contents "$deb"

status=0
# The version is the changelog's newest entry, made by the maintainer the
# control file names: the address is set there alone.
if [ "$(dpkg-deb -f "$deb" Version)" != "$version" ]; then
  echo "the package is not version $version, the changelog's newest" >&2
  status=1
fi
maintainer=$(sed -n 's/^Maintainer: //p' debian/control)
logged=$(dpkg-parsechangelog -S Maintainer)
if [ "$logged" != "$maintainer" ]; then
  echo "the changelog's newest entry is by $logged, not $maintainer" >&2
  status=1
fi
if [ "$(dpkg-deb -f "$deb" Maintainer)" != "$maintainer" ]; then
  echo "the package's maintainer is not $maintainer" >&2
  status=1
fi

echo "== lintian"
lintian --fail-on error,warning "$deb" \
  2> >(grep -v 'running with root privileges' >&2) || status=1
[ $status -eq 0 ] && echo "lintian: no errors, no warnings"
exit $status
