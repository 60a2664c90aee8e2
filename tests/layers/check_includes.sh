#!/usr/bin/env bash
# Checks every #include under a source tree (default: the repository's src/)
# against the layers: each directory may include its own headers and those
# of the directories listed for it below, nothing else. Quoted includes are
# rooted at src/ ("typing/course.h"); a header of the system, the terminal,
# the sound device, the window or POSIX (an angle include with ".h" or a
# "/") belongs to platform/terminal and platform/window alone. A directory
# that does not exist yet is skipped; a directory that is not listed fails,
# so that every new one is given a layer.
set -euo pipefail

src=${1:-"$(dirname "$0")/../../src"}

course="typing kit images tictactoe platform"
games="tictactoe kit platform"
declare -A allowed=(
  [select]=$course [syllabus]=$course [intro]=$course [admin]=$course
  [unit1]=$course [unit2]=$course [unit3]=$course [unit4]=$course
  [final]=$course
  [typing]="kit images platform"
  [kit]="platform"
  [images]="platform"
  [tictactoe]="kit platform"
  [arcadia]=$games [rapido]=$games [noughts]=$games [escape]=$games
  [platform]=""
  [platform/headless]="platform"
  [platform/terminal]="platform"
  # The window program uses the terminal backend's disk, printer, clocks
  # and tone player, and falls back to the terminal without a display.
  [platform/window]="platform platform/terminal"
  [runner]="select syllabus intro admin unit1 unit2 unit3 unit4 final
            arcadia rapido noughts escape tictactoe typing kit images
            platform platform/terminal platform/headless"
  # The progress report: from the histories to text; main.cpp alone uses it.
  [report]="typing kit platform"
  # version.h is generated from src/version.h.in and stands at the root.
  [main.cpp]="runner report platform platform/terminal platform/window platform/headless ."
  [.]=""
)

# The directory a file or an include path belongs to: platform's two
# backends are directories of their own, the rest go by the first name.
layer_of() {
  local path=$1
  case $path in
    platform/terminal/*) echo platform/terminal ;;
    platform/headless/*) echo platform/headless ;;
    platform/window/*) echo platform/window ;;
    */*) echo "${path%%/*}" ;;
    main.cpp) echo main.cpp ;;
    *) echo . ;;
  esac
}

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

while IFS= read -r -d '' file; do
  relative=${file#"$src"/}
  layer=$(layer_of "$relative")
  if [[ ! -v allowed[$layer] ]]; then
    fail "$relative: $layer is in no layer; add it to tests/layers/check_includes.sh"
    continue
  fi
  while IFS= read -r match; do
    line=${match%%:*}
    include=${match#*:}
    if [[ $include =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^>]*)\> ]]; then
      header=${BASH_REMATCH[1]}
      if [[ $layer != platform/terminal && $layer != platform/window && ( $header == *.h || $header == */* ) ]]; then
        fail "$relative:$line: <$header> is a system header; only platform/terminal and platform/window use those"
      fi
    elif [[ $include =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]*)\" ]]; then
      header=${BASH_REMATCH[1]}
      target=$(layer_of "$header")
      if [[ $header == *..* || ( $target != . && ! -v allowed[$target] ) ]]; then
        fail "$relative:$line: \"$header\" is not a path from src/"
      elif [[ $target != "$layer" && " $(echo ${allowed[$layer]}) " != *" $target "* ]]; then
        fail "$relative:$line: $layer includes \"$header\"; it may include only: $(echo ${allowed[$layer]:-its own headers})"
      fi
    else
      fail "$relative:$line: an #include of neither form: $include"
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.in' \) -print0 | sort -z)

if ((failures > 0)); then
  echo "$failures include(s) against the layers" >&2
  exit 1
fi
