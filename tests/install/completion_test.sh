#!/usr/bin/env bash
# The bash completion, on a table of command lines: the options it offers
# are those --help names, the program names those of the build's list, and
# the values of --dir and --printer complete as directories and files.
# Arguments: the completion file, the quillowick binary, the program names.
set -uo pipefail
export LC_ALL=C

completion=$1
binary=$2
read -r -a programs <<<"$3"

# shellcheck source=/dev/null
source "$completion"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir "$tree/course" "$tree/courses"
touch "$tree/certificate" "$tree/course.txt"

# What the completion offers for the words of a command line, the last being
# the one under the cursor, sorted and joined by blanks.
offered() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _quillowick
  printf '%s\n' "${COMPREPLY[@]}" | sort | xargs
}

options=$("$binary" --help | grep -o -E -- '--[a-z][a-z-]*' | sort -u | xargs)
all=$(printf '%s\n' "${programs[@]}" | sort | xargs)
units=$(printf '%s\n' "${programs[@]}" | grep '^unit' | sort | xargs)

# expected | the command line's words, "|"-separated
cases=(
  "$all|quillowick|"
  "$units|quillowick|un"
  "$units|quillowick|UN"
  "syllabus|quillowick|syl"
  "$options|quillowick|--"
  "--no-sound|quillowick|--no"
  "$options|quillowick|syllabus|--"
  "|quillowick|syllabus|"
  "|quillowick|unit1|--no-sound|"
  "syllabus|quillowick|--no-sound|syl"
  "syllabus|quillowick|--dir|$tree/course|syl"
  "syllabus|quillowick|--dir|=|$tree/course|syl"
  "syllabus|quillowick|--printer|$tree/certificate|syl"
  "$tree/course $tree/courses|quillowick|--dir|$tree/cou"
  "$tree/course $tree/courses|quillowick|--dir|=|$tree/cou"
  "$tree/certificate|quillowick|--printer|$tree/cer"
  "$tree/course $tree/course.txt $tree/courses|quillowick|--printer|=|$tree/cou"
)
failures=0
for case in "${cases[@]}"; do
  # The "|" added keeps an empty last word, as read drops a final empty one.
  IFS='|' read -r -a fields <<<"$case|"
  expected=${fields[0]}
  words=("${fields[@]:1}")
  got=$(offered "${words[@]}")
  if [ "$got" != "$expected" ]; then
    echo "FAIL: ${words[*]}<TAB>: offered \"$got\", expected \"$expected\""
    failures=$((failures + 1))
  fi
done
[ ${#programs[@]} -gt 0 ] || { echo "FAIL: no program names given"; failures=$((failures + 1)); }
if [ $failures -gt 0 ]; then
  echo "$failures of ${#cases[@]} case(s) failed"
  exit 1
fi
echo "${#cases[@]} completion cases pass"
