#!/usr/bin/env bash
# Installs the Debian packages of the sets named (build, window, test,
# package, fuzz: see scripts/packages.sh) that are missing; with no set
# named, those of the full check (build, window and test). As root it
# installs them with apt-get; otherwise it names the command to run.
set -euo pipefail
. "$(dirname "$0")/packages.sh"
if [ $# -eq 0 ]; then
  set -- build window test
fi
need_packages "$@"
