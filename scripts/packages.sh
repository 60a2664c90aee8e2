# Sourced by the scripts: the Debian packages Quillowick needs, in sets, and
# need_packages, which installs those of some sets that are missing.
#
# README.md's "Set-up" section lists every set as it stands here, one line
# each ("- NAME (...): PACKAGE, ..."), and tests/install/package_lists_test.sh
# checks that the two agree. A new set is one more array here named
# packages_NAME and its line there.

# Building and running the terminal program, the report and the PDF drawing
# program (scripts/run.sh): the compiler and build tools, sound (ALSA), and
# cairo and fontconfig with the font the printed page is drawn in; scowl,
# whose word lists give the practice its words when it is built. (The
# terminal's terminfo entry is read from its file: no curses library.)
packages_build=(g++ cmake make pkg-config libasound2-dev libcairo2-dev
                libfontconfig-dev fonts-dejavu-core scowl)
# The window program (scripts/run.sh --window, and the tests): SDL2, X11
# for the keyboard's Caps Lock light and full screen without a window
# manager, and the console fonts its PC font is made from at build time.
packages_window=(libsdl2-dev libx11-dev console-setup-linux)
# The tests (scripts/test.sh), on top of both sets above: GoogleTest; the
# formatting and lint tools; poppler-utils to read the printed PDF back;
# man-db to check the manual page; tmux for the end-to-end tests; zlib to
# read the window's fixtures; xvfb, xdotool, x11-apps (xwd), x11-utils
# (xprop) and imagemagick (convert) to drive and read back the window;
# chromium to render the
# report's web page; unicode-data, the Unicode data the report's table of
# unsafe characters is checked against; pulseaudio, pulseaudio-utils (parec,
# pacat) and libasound2-plugins (ALSA's pulse plugin), a private sound server
# for the tones' test to record.
packages_test=(libgtest-dev libgmock-dev clang-format clang-tidy poppler-utils
               man-db tmux zlib1g-dev xvfb xdotool x11-apps x11-utils
               imagemagick chromium unicode-data pulseaudio pulseaudio-utils
               libasound2-plugins)
# The web site and its tests (scripts/web.sh, scripts/test.sh): Debian's
# emscripten, the console fonts the PC font is made from, chromium to run
# the page in, python3 to serve it for --serve. The tests' puppeteer-core
# comes from npm, which comes with node (NodeSource's nodejs brings its
# own; Debian's npm package would replace that node, so it is no package of
# this set).
packages_web=(emscripten console-setup-linux chromium python3)
# npm for the web tests' puppeteer-core, installed only where there is no
# npm at all (a fresh Debian machine): a node from elsewhere brings its own,
# which Debian's package would replace.
packages_npm=(npm)
# Building the Debian packages (scripts/package.sh), on top of the build and
# window sets: dpkg-buildpackage wants build-essential, debhelper and
# dpkg-dev, lintian checks the result, and the package build's tests want
# GoogleTest, zlib, man-db, poppler-utils and unicode-data (the control
# file's Build-Depends).
packages_package=(build-essential debhelper dpkg-dev file lintian
                  libgtest-dev libgmock-dev zlib1g-dev man-db poppler-utils
                  unicode-data)
# Fuzzing (scripts/fuzz.sh), on top of the build set: clang and the runtime
# libraries of libFuzzer and the sanitizers.
packages_fuzz=(clang libclang-rt-14-dev)

# need_packages SET... installs the packages of the sets named that are
# missing: with apt-get as root, its output kept in a log that is shown only
# when it fails; as another user it names them and the command to run, and
# fails.
need_packages() {
  local missing=() set package
  for set in "$@"; do
    local list="packages_$set[@]"
    if ! declare -p "packages_$set" >/dev/null 2>&1; then
      echo "need_packages: there is no set $set" >&2
      return 2
    fi
    for package in "${!list}"; do
      if [[ " ${missing[*]} " != *" $package "* ]] &&
         ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
           grep -q 'install ok installed'; then
        missing+=("$package")
      fi
    done
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "Quillowick needs these Debian packages: ${missing[*]}" >&2
    echo "Install them with:  sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
  echo "Installing ${#missing[@]} Debian package(s): ${missing[*]}" >&2
  local log
  log=$(mktemp "${TMPDIR:-/tmp}/quillowick-apt.XXXXXX")
  if ! { apt-get update -q &&
         DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
           --no-install-recommends -o Dpkg::Use-Pty=0 "${missing[@]}"; } \
       >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "apt-get failed; its output is in $log" >&2
    return 1
  fi
  rm -f "$log"
}
