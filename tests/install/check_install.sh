#!/usr/bin/env bash
# Installs the build into a temporary root, as a package would (prefix /usr,
# DESTDIR), and checks what lands there: the program runs its --version and
# --help, the PDF drawing program is where the program looks for it and
# draws, the manual page renders without a warning and documents every
# option and program, and the documents and the completion are in place.
# Arguments: cmake, the build directory, the version, the program names,
# and ON or OFF for whether the build has the window.
set -uo pipefail

cmake=$1
build=$2
version=$3
read -r -a programs <<<"$4"
window=$5

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$root.log" 2>&1; then
  cat "$root.log"
  rm -f "$root.log"
  echo "FAIL: cmake --install"
  exit 1
fi
rm -f "$root.log"

for file in usr/share/man/man1/quillowick.1.gz \
            usr/share/doc/quillowick/README.md \
            usr/share/doc/quillowick/copyright \
            usr/share/doc/quillowick/changelog.gz \
            usr/share/bash-completion/completions/quillowick; do
  [ -f "$root/$file" ] || fail "$file is not installed"
done
window_files=(usr/libexec/quillowick/quillowick-window
              usr/share/applications/quillowick.desktop
              usr/share/icons/hicolor/scalable/apps/quillowick.svg
              usr/share/metainfo/org.quillowick.Quillowick.metainfo.xml)
for file in "${window_files[@]}"; do
  if [ "$window" = ON ]; then
    [ -f "$root/$file" ] || fail "$file is not installed"
  else
    [ ! -e "$root/$file" ] || fail "$file is installed by a build without the window"
  fi
done
# The desktop's entry starts the installed window program, which comes in
# the same package as the entry (the path's prefix is the one the build was
# configured with, which this install may replace).
if [ "$window" = ON ]; then
  exec_line=$(grep -m1 '^Exec=' "$root/usr/share/applications/quillowick.desktop")
  [[ $exec_line == Exec=/*/libexec/quillowick/quillowick-window &&
     -x $root/usr/libexec/quillowick/quillowick-window ]] ||
    fail "the desktop entry's $exec_line is not the installed window program"
  # Its action "Practise weak keys" starts the same program's practice.
  action=$(sed -n '/^\[Desktop Action practise\]/,/^\[/p' \
             "$root/usr/share/applications/quillowick.desktop")
  if ! grep -q '^Name=Practise weak keys$' <<<"$action" ||
     ! grep -q -x -F "$exec_line practice" <<<"$action"; then
    fail "the desktop entry has no action \"Practise weak keys\" starting the practice"
  fi
fi
binary=$root/usr/bin/quillowick
if [ ! -x "$binary" ]; then
  fail "usr/bin/quillowick is not installed as a program"
  exit 1
fi

# The installed program, without a terminal: both options answer at once.
output=$("$binary" --version </dev/null 2>&1)
status=$?
[ $status -eq 0 ] || fail "--version exits with $status"
# GNU's form: the name and version, the copyright, the licence.
[[ $output == "quillowick (Quillowick) $version"$'\n'"Copyright (C) "*$'\n'"License "* ]] ||
  fail "--version prints \"$output\", not the version, copyright and licence"
help=$("$binary" --help </dev/null 2>&1)
status=$?
[ $status -eq 0 ] || fail "--help exits with $status"
[[ $help == "Usage: quillowick "* ]] || fail "--help prints no usage line: $help"
# It ends with where to report bugs and the home page.
[[ $help == *$'\n\n'"Report bugs to: "*@*$'\n'"Quillowick home page: <https://"*">" ]] ||
  fail "--help does not end with where to report bugs and the home page: $help"
mapfile -t options < <(grep -o -E -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
[ ${#options[@]} -ge 5 ] || fail "--help names only these options: ${options[*]}"

# --window starts the installed window program, which says it has no
# display to open a window on (rather than that it cannot be found); a
# build without the window says so. Either way the terminal is tried next.
output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$binary" --window </dev/null 2>&1)
if [ "$window" = ON ]; then
  [[ $output == *"cannot open a window"*"; using the terminal"* ]] ||
    fail "--window does not start the installed window program: $output"
  # Without it (the package quillowick-window not installed) the program
  # says where it looked and what to install, and uses the terminal.
  rm "$root/usr/libexec/quillowick/quillowick-window"
  output=$(DISPLAY=:99 "$binary" --window </dev/null 2>&1)
  expected="quillowick: cannot start the window: there is no quillowick-window in $root/usr/bin/ or $root/usr/libexec/quillowick/ (install the package quillowick-window); using the terminal"
  [[ $output == "$expected"$'\n'* ]] ||
    fail "--window without the window program says \"$output\", not \"$expected\""
else
  [[ $output == *"built without the window"*"; using the terminal"* ]] ||
    fail "--window in a build without the window says: $output"
fi

# The PDF drawing program, where the installed binary looks for it (beside
# it, in libexec), draws a page; the binary itself links no drawing library.
drawer=$root/usr/libexec/quillowick/quillowick-pdf
if [ -x "$drawer" ]; then
  pdf=$(printf 'quillowick print job 1\ntitle Certificate\npaper 595 842\npages 1\nrun 0 0 0 e Certificate\n' |
        "$drawer" | head -c 5)
  [ "$pdf" = "%PDF-" ] || fail "quillowick-pdf draws no PDF: $pdf"
else
  fail "usr/libexec/quillowick/quillowick-pdf is not installed as a program"
fi
drawing=$(readelf -d "$binary" | grep -E 'NEEDED.*lib(cairo|fontconfig|freetype|pixman|X|xcb)')
[ -z "$drawing" ] || fail "quillowick links drawing libraries: $drawing"

# man checks the page with groff's warnings on; any message is a fault.
page=$root/usr/share/man/man1/quillowick.1.gz
if [ -f "$page" ]; then
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$root/warnings")
  status=$?
  [ $status -eq 0 ] || fail "man -l exits with $status"
  if [ -s "$root/warnings" ]; then
    fail "the manual page renders with warnings:"
    cat "$root/warnings"
  fi
  # Words hyphenated at a line end would hide a name from the search.
  text=$(LC_ALL=C.UTF-8 MANWIDTH=1000 man -l "$page" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS PROGRAMS KEYS \
                 'THE COURSE DIRECTORY' PRINTING SOUND 'EXIT STATUS' \
                 ENVIRONMENT FILES; do
    grep -q -x -- "$section" <<<"$text" || fail "the manual page has no $section"
  done
  for option in "${options[@]}"; do
    grep -q -e "$option" <<<"$text" || fail "the manual page omits $option"
  done
  for program in "${programs[@]}"; do
    grep -q -E "^ +$program( |$)" <<<"$text" ||
      fail "the manual page's PROGRAMS omit $program"
  done
  grep -q "Quillowick $version" <<<"$text" ||
    fail "the manual page is not marked with version $version"
fi

if [ $failures -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "installed into a temporary root: --version, --help, the PDF drawing program and the manual page are right"
