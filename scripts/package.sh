#!/usr/bin/env bash
# Builds the Debian packages of Quillowick from its source package (debian/)
# with dpkg-buildpackage, in a copy of the source tree under build-package/:
# the source package and the binary packages quillowick (the terminal
# program, the report, the manual page, the completion), quillowick-window
# (the window program, its desktop entry, icon and AppStream description)
# and quillowick-pdf (the PDF drawing program, for printing); the build runs
# the tests that need no terminal or display. It lists what each package
# holds, and checks them and the source with lintian, which must report no
# errors and no warnings. Installs what a fresh machine lacks (the build,
# window and package sets of scripts/packages.sh): as root with apt-get,
# otherwise it names the command. QW_JOBS sets the build's jobs (default:
# one per core, at most 6); DEB_BUILD_OPTIONS=nocheck leaves the tests out.
# Install the packages with
#   sudo apt-get install ./build-package/quillowick_*.deb ...
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build window package

dir=build-package
jobs=${QW_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}
version=$(dpkg-parsechangelog -S Version)
source=$dir/quillowick-$version
rm -rf "$dir"
mkdir -p "$source"
# The source tree as a clone has it: no build directory, no git data.
tar --exclude=./.git --exclude='./build*' --exclude='./obj-*' -cf - . |
  tar -xf - -C "$source"

echo "== dpkg-buildpackage -us -uc"
if ! (cd "$source" &&
      DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
        dpkg-buildpackage -us -uc) >"$dir/build.log" 2>&1; then
  tail -n 60 "$dir/build.log"
  exit 1
fi
grep -E '^(100% tests passed|[0-9]+% tests passed)' "$dir/build.log" || true
changes=$(ls "$dir"/quillowick_*.changes)

status=0
# The version is the changelog's newest entry, made by the maintainer the
# control file names: the address is set there alone.
maintainer=$(sed -n 's/^Maintainer: //p' debian/control)
logged=$(dpkg-parsechangelog -S Maintainer)
if [ "$logged" != "$maintainer" ]; then
  echo "the changelog's newest entry is by $logged, not $maintainer" >&2
  status=1
fi
for package in quillowick quillowick-window quillowick-pdf; do
  deb=$(ls "$dir/${package}_"*.deb)
  echo "== $deb"
  dpkg-deb --info "$deb"
  echo "== contents"
  dpkg-deb --contents "$deb"
  if [ "$(dpkg-deb -f "$deb" Version)" != "$version" ]; then
    echo "$package is not version $version, the changelog's newest" >&2
    status=1
  fi
  if [ "$(dpkg-deb -f "$deb" Maintainer)" != "$maintainer" ]; then
    echo "the maintainer of $package is not $maintainer" >&2
    status=1
  fi
done
# The terminal course brings no window system: no SDL, no cairo, no X
# library among the dependencies of quillowick.
depends=$(dpkg-deb -f "$dir"/quillowick_*.deb Depends)
if grep -E -q 'libsdl|libcairo|libx11|libwayland' <<<"$depends"; then
  echo "quillowick depends on a window system's library: $depends" >&2
  status=1
fi

echo "== lintian"
lintian --fail-on error,warning "$changes" \
  2> >(grep -v 'running with root privileges' >&2) || status=1
[ $status -eq 0 ] && echo "lintian: no errors, no warnings"
exit $status
