#!/usr/bin/env bash
# Installs the Debian packages Quillowick needs to build and test, when they
# are missing. As root it installs them with apt-get; otherwise it names the
# command to run.
set -euo pipefail

# libcairo2-dev and fonts-dejavu-core draw the printed page as PDF;
# poppler-utils reads it back in the tests. libsdl2-dev builds the window
# program, its PC font made from console-setup-linux's console fonts and its
# test fixtures read with zlib1g-dev; xvfb, xdotool, x11-apps (xwd) and
# imagemagick (convert) drive and read back the window in its test; chromium
# renders the report's web page in the end-to-end tests, and the web site in
# its tests, with emscripten building it and npm installing puppeteer-core.
packages=(g++ cmake make pkg-config libncurses-dev libasound2-dev
          libcairo2-dev fonts-dejavu-core poppler-utils
          libgtest-dev libgmock-dev tmux clang-format clang-tidy man-db
          libsdl2-dev console-setup-linux zlib1g-dev xvfb xdotool x11-apps
          imagemagick chromium emscripten python3)
# npm comes with node where node is not Debian's own (NodeSource's nodejs
# brings its npm); Debian's npm would replace that node.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(npm)
fi
. "$(dirname "$0")/packages.sh"
need_packages Quillowick "${packages[@]}"
