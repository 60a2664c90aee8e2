#!/usr/bin/env bash
# The include check on small trees, against the build's own table of
# layers (the argument): each case is one file with one include, and whether
# the check must accept it.
set -uo pipefail

table=$1
check="$(dirname "$0")/check_includes.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# file | include line | accepted
cases=(
  'unit1/a.cpp|#include "typing/course.h"|yes'
  'unit1/a.cpp|#include "unit1/unit1.h"|yes'
  'unit1/a.cpp|#include <string>|yes'
  'unit1/a.cpp|#include "platform/machine.h"|yes'
  'unit2/a.cpp|#include "tictactoe/board.h"|yes'
  'noughts/a.cpp|#include "tictactoe/board.h"|yes'
  'report/a.cpp|#include "typing/history.h"|yes'
  'runner/a.cpp|#include "admin/admin.h"|yes'
  'main.cpp|#include "platform/terminal/printers.h"|yes'
  'main.cpp|#include "version.h"|yes'
  'platform/terminal/a.cpp|#include <termios.h>|yes'
  'platform/headless/a.cpp|#include "platform/machine.h"|yes'
  'platform/window/a.cpp|#include <SDL.h>|yes'
  'platform/window/a.cpp|#include "platform/sound/tone_player.h"|yes'
  'platform/terminal/a.cpp|#include "platform/sound/tone_player.h"|yes'
  'platform/sound/a.cpp|#include <alsa/asoundlib.h>|no'
  'platform/sound/a.cpp|#include "platform/terminal/alsa_output.h"|no'
  'main.cpp|#include "platform/window/window_backend.h"|yes'
  'unit1/a.cpp|#include "platform/terminal/terminal_backend.h"|no'
  'unit1/a.cpp|#include "platform/headless/headless.h"|no'
  'unit1/a.cpp|#include "admin/admin.h"|no'
  'unit1/a.cpp|#include "runner/runner.h"|no'
  'unit1/a.cpp|#include "../platform/terminal/printers.h"|no'
  'unit1/a.cpp|#include <unistd.h>|no'
  'unit1/a.cpp|#include <sys/stat.h>|no'
  'typing/a.cpp|#include "unit1/unit1.h"|no'
  'kit/a.cpp|#include "typing/course.h"|no'
  'images/a.cpp|#include "typing/course.h"|no'
  'tictactoe/a.cpp|#include "typing/course.h"|no'
  'arcadia/a.cpp|#include "typing/course.h"|no'
  'arcadia/a.cpp|#include "images/image_service.h"|no'
  'arcadia/a.cpp|#include "tictactoe/board.h"|no'
  'rapido/a.cpp|#include "platform/terminal/terminal_backend.h"|no'
  'unit1/a.cpp|#include "tictactoe/board.h"|no'
  'report/a.cpp|#include "unit1/unit1.h"|no'
  'report/a.cpp|#include <unistd.h>|no'
  'runner/a.cpp|#include "platform/terminal/printers.h"|no'
  'platform/a.cpp|#include "platform/terminal/printers.h"|no'
  'platform/a.cpp|#include "platform/headless/headless.h"|no'
  'platform/a.cpp|#include "typing/course.h"|no'
  'platform/terminal/a.cpp|#include "typing/course.h"|no'
  'platform/headless/a.cpp|#include "platform/terminal/printers.h"|no'
  'unit1/a.cpp|#include "platform/window/window_backend.h"|no'
  'runner/a.cpp|#include <SDL.h>|no'
  'platform/terminal/a.cpp|#include "platform/window/window_backend.h"|no'
  'newdir/a.cpp|#include "platform/machine.h"|no'
  'unit1/a.cpp|#include "course.h"|no'
  'runner/a.cpp|#include UNIT1_HEADER|no'
)

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r file include accepted <<<"$entry"
  rm -rf "${tree:?}"/*
  mkdir -p "$tree/$(dirname "$file")"
  printf '#pragma once\n%s\n' "$include" >"$tree/$file"
  if "$check" "$table" "$tree" >/dev/null 2>&1; then verdict=yes; else verdict=no; fi
  if [[ $verdict != "$accepted" ]]; then
    echo "FAIL: $file with $include: accepted=$verdict, expected $accepted" >&2
    failures=$((failures + 1))
  fi
done
if ((failures > 0)); then
  exit 1
fi
echo "${#cases[@]} cases"
