#!/usr/bin/env bash
# Installs the Debian packages Quillowick needs to build and test, when they
# are missing. As root it installs them with apt-get; otherwise it names the
# command to run.
set -euo pipefail

packages=(g++ cmake make pkg-config libncurses-dev libasound2-dev
          libgtest-dev libgmock-dev tmux clang-format clang-tidy man-db)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Quillowick needs these Debian packages: ${missing[*]}" >&2
  echo "Install them with:  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
