#!/usr/bin/env bash
# The bash completion, on a table of command lines: the options it offers
# are those --help names (the report's only after "report", the
# practice's only after "practice"), the program
# names those of the build's list and "report", the values of --dir,
# --printer and --html complete as directories and files, and after
# "report" or "practice" the occupied slots and enrolled names of the roster of --dir or
# the default directory, quoted, with nothing the command would refuse.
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
mkdir "$tree/course" "$tree/courses" "$tree/home" "$tree/data"
mkdir -p "$tree/data/quillowick" "$tree/home/.local/share/quillowick"
touch "$tree/certificate" "$tree/course.txt"
printf 'Ann Lee\r\n\r\n  Bo Ray \r\n\r\n\r\n' >"$tree/course/students"
printf '\r\nEve\033[31m <b>"x"</b>\r\n\r\n\r\n\a\r\n' >"$tree/data/quillowick/STUDENTS"
printf 'Ida\r\n' >"$tree/home/.local/share/quillowick/Students"
mkdir "$tree/quoted"
printf 'Ann Lee\r\n\r\nO'"'"'Neil "Jo" $x\r\n\r\n\r\n' >"$tree/quoted/students"

# What the completion offers for the words of a command line, the last being
# the one under the cursor, sorted and joined by blanks.
offered() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _quillowick
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

# The options of the help's option lines: the report's and the practice's
# are marked so; --check, which takes no program, is none of the practice's.
option_lines=$("$binary" --help | grep -E '^  -')
options=$(grep -v -e '(report)' -e '(practice)' <<<"$option_lines" | grep -o -E -- '--[a-z][a-z-]*' | sort -u | xargs)
practice_options=$( (grep '(practice)' <<<"$option_lines" | grep -o -E -- '--[a-z][a-z-]*'
                    tr ' ' '\n' <<<"$options" | grep -v -x -e --check) |
                  sort -u | xargs)
report_options=$( (grep '(report)' <<<"$option_lines" | grep -o -E -- '--[a-z][a-z-]*'
                  echo --dir --help) | sort -u | xargs)
all=$(printf '%s\n' "${programs[@]}" report | sort | xargs)
units=$(printf '%s\n' "${programs[@]}" | grep '^unit' | sort | xargs)

# expected | the command line's words, "|"-separated
cases=(
  "$all|quillowick|"
  "report|quillowick|rep"
  "report|quillowick|REP"
  "$report_options|quillowick|report|--"
  "$report_options|quillowick|--dir|$tree/course|REPORT|--"
  "--dir --help --since --sort|quillowick|report|--csv|--"
  "--dir --help --since --sort|quillowick|report|--html|$tree/page.html|--"
  "--dir --help --since --sort|quillowick|report|--html|=|$tree/page.html|--"
  "last name speed|quillowick|report|--sort|"
  "speed|quillowick|report|--sort|=|s"
  "4w 7d|quillowick|report|--since|"
  "1 3 Ann\\ Lee Bo\\ Ray|quillowick|--dir|$tree/course|report|--since|7d|--sort|name|"
  "$tree/certificate|quillowick|report|--html|$tree/cer"
  "$tree/course $tree/courses|quillowick|report|--dir|$tree/cou"
  "1 3 Ann\\ Lee Bo\\ Ray|quillowick|--dir|$tree/course|report|"
  "Ann\\ Lee|quillowick|--dir|$tree/course|report|an"
  "Ann Lee|quillowick|--dir|$tree/course|report|'Ann L"
  "Ann Lee|quillowick|--dir|$tree/course|report|\"an"
  "O'\\''Neil \"Jo\" \$x|quillowick|--dir|$tree/quoted|report|'o"
  "O'Neil \\\"Jo\\\" \\\$x|quillowick|--dir|$tree/quoted|report|\"O"
  "O\\'Neil\\ \\\"Jo\\\"\\ \\\$x|quillowick|--dir|$tree/quoted|report|o"
  "Bo\\ Ray|quillowick|report|--dir|=|$tree/course|--csv|B"
  "3|quillowick|--dir|$tree/course|report|3"
  "|quillowick|--dir|$tree/course|report|1|"
  "|quillowick|--dir|$tree/course|report|Ann|"
  "|quillowick|--dir|$tree/none|report|"
  "$practice_options|quillowick|practice|--"
  "$practice_options|quillowick|--dir|$tree/course|PRACTICE|--"
  "1 3 Ann\\ Lee Bo\\ Ray|quillowick|--dir|$tree/course|practice|"
  "Bo\\ Ray|quillowick|--dir|$tree/course|practice|--keys|qzx|b"
  "|quillowick|practice|--keys|"
  "|quillowick|--dir|$tree/course|practice|1|"
  "|quillowick|syllabus|rep"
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
# The default directory: $QUILLOWICK_DIR, else $XDG_DATA_HOME/quillowick
# when that is absolute, else ~/.local/share/quillowick; a roster with
# controls and markup offers the names as the program cleans them, quoted.
default_case() {
  local expected=$1 data_home=$2 class_dir=${3-}
  local got
  got=$(HOME=$tree/home XDG_DATA_HOME=$data_home QUILLOWICK_DIR=$class_dir offered quillowick report "")
  if [ "$got" != "$expected" ]; then
    echo "FAIL: QUILLOWICK_DIR=$class_dir XDG_DATA_HOME=$data_home quillowick report <TAB>: offered \"$got\", expected \"$expected\""
    failures=$((failures + 1))
  fi
}
default_case "2 Eve\\[31m\\ \\<b\\>\\\"x\\\"\\</b\\>" "$tree/data"
default_case "1 Ida" ""
default_case "1 Ida" "relative/data"
default_case "1 3 Ann\\ Lee Bo\\ Ray" "$tree/data" "$tree/course"
# In a real interactive bash (in tmux), a name completed inside an opened
# quote is closed by the shell and reaches the program as the roster has it.
if command -v tmux >/dev/null; then
  server=qw-completion-$$
  trap 'tmux -L "$server" kill-server 2>/dev/null; rm -rf "$tree"' EXIT
  tmux -L "$server" -f /dev/null new-session -d -x 150 -y 10 \
    "env -i HOME=$tree/home PATH=$PATH TERM=xterm bash --norc --noprofile"
  tmux -L "$server" send-keys \
    "quillowick() { printf '<%s>' \"\$@\"; echo; }; source $completion" Enter
  interactive_case() {
    local typed=$1 expected=$2 pane= i
    tmux -L "$server" send-keys "clear" Enter
    tmux -L "$server" send-keys -l "quillowick --dir $tree/quoted report $typed"
    tmux -L "$server" send-keys Tab
    # The completion runs before Enter is read.
    sleep 0.2
    tmux -L "$server" send-keys Enter
    for ((i = 0; i < 50; i++)); do
      pane=$(tmux -L "$server" capture-pane -p)
      [[ $pane == *"<report><$expected>"* ]] && return
      sleep 0.1
    done
    echo "FAIL: bash: quillowick report $typed<TAB>: the program got"
    printf '%s\n' "$pane"
    failures=$((failures + 1))
  }
  interactive_case "'an" "Ann Lee"
  interactive_case '"an' "Ann Lee"
  interactive_case "'o" "O'Neil \"Jo\" \$x"
  interactive_case '"o' "O'Neil \"Jo\" \$x"
  interactive_case 'o' "O'Neil \"Jo\" \$x"
fi
[ ${#programs[@]} -gt 0 ] || { echo "FAIL: no program names given"; failures=$((failures + 1)); }
if [ $failures -gt 0 ]; then
  echo "$failures of ${#cases[@]} case(s) failed"
  exit 1
fi
echo "${#cases[@]} completion cases pass"
