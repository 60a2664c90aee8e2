#!/usr/bin/env bash
# Checks every #include under a source tree (default: the repository's src/)
# against the layers as the build links them: TABLE, written by CMake at
# configure time (build/tests/layers/layers.txt), has a line for each
# directory that builds a target: its name, 1 where it is a backend, and the
# directories whose headers it may include. A directory may include its own
# headers and those of the directories its line names, nothing else. Quoted
# includes are rooted at src/ ("typing/course.h"); a header of the system, a
# device or POSIX (an angle include with ".h" or a "/") belongs to a backend
# alone. A file belongs to the deepest directory of the table that holds it;
# a directory in no line fails, so a new one needs its CMakeLists.txt.
set -euo pipefail

if (($# < 1)); then
  echo "usage: $0 TABLE [SRC]" >&2
  exit 2
fi
table=$1
src=${2:-"$(dirname "$0")/../../src"}

declare -A allowed=()
declare -A backend=()
while read -r layer is_backend reaches; do
  [[ -z $layer || $layer == \#* ]] && continue
  allowed[$layer]=" $reaches "
  backend[$layer]=$is_backend
done <"$table"

# The layer a file or an include path belongs to: the deepest directory of
# the table that holds it, "." for the root; a directory the table does not
# know gives its first name, which is in no layer.
layer_of() {
  local directory=$1
  if [[ $directory != */* ]]; then
    echo .
    return
  fi
  directory=${directory%/*}
  while [[ -n $directory ]]; do
    if [[ -v allowed[$directory] ]]; then
      echo "$directory"
      return
    fi
    [[ $directory == */* ]] || break
    directory=${directory%/*}
  done
  echo "${1%%/*}"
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
    fail "$relative: $layer builds no target; give it a CMakeLists.txt that links the layers it uses"
    continue
  fi
  may=$(echo ${allowed[$layer]})
  while IFS= read -r match; do
    line=${match%%:*}
    include=${match#*:}
    if [[ $include =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^>]*)\> ]]; then
      header=${BASH_REMATCH[1]}
      if [[ ${backend[$layer]} != 1 && ( $header == *.h || $header == */* ) ]]; then
        fail "$relative:$line: <$header> is a system header; only a backend under platform/ that links its library uses those"
      fi
    elif [[ $include =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]*)\" ]]; then
      header=${BASH_REMATCH[1]}
      target=$(layer_of "$header")
      if [[ $header == *..* || ! -v allowed[$target] ]]; then
        fail "$relative:$line: \"$header\" is not a path from src/"
      elif [[ $target != "$layer" && ${allowed[$layer]} != *" $target "* ]]; then
        fail "$relative:$line: $layer includes \"$header\" but does not link $target; it may include only: ${may:-its own headers}"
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
