#!/usr/bin/env bash
# The Debian package sets that the scripts install (scripts/packages.sh) are
# the ones README.md's set-up lists, set by set and package by package, and
# the source package's Build-Depends are all in the sets that
# scripts/package.sh installs. Arguments: the source tree.
set -uo pipefail

tree=$1
# shellcheck source=/dev/null
. "$tree/scripts/packages.sh"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The README's lists: "- NAME (...): a, b, c", continued on indented lines.
declare -A readme=()
name=
while IFS= read -r line; do
  if [[ $line =~ ^-\ ([a-z]+)\ \(\`scripts/ ]]; then
    name=${BASH_REMATCH[1]}
    readme[$name]=$line
  elif [[ -n $name && $line == "  "* ]]; then
    readme[$name]+=" $line"
  else
    name=
  fi
done <"$tree/README.md"

sets=()
for variable in $(compgen -A variable packages_); do
  sets+=("${variable#packages_}")
done
[ ${#sets[@]} -ge 4 ] || fail "scripts/packages.sh has only the sets ${sets[*]}"
for set in "${sets[@]}"; do
  list="packages_$set[@]"
  scripts=$(printf '%s\n' "${!list}")
  if [[ ! -v readme[$set] ]]; then
    fail "README.md lists no set $set"
    continue
  fi
  listed=$(sed -e 's/^[^)]*): //' -e 's/,/ /g' <<<"${readme[$set]}" |
           tr -s ' ' '\n' | sed '/^$/d')
  [ "$listed" = "$scripts" ] ||
    fail "README.md's set $set is $(xargs <<<"$listed"), the scripts' $(xargs <<<"$scripts")"
done
for set in "${!readme[@]}"; do
  declare -p "packages_$set" >/dev/null 2>&1 ||
    fail "README.md lists a set $set that scripts/packages.sh does not have"
done

# Every package the source package builds with is installed by
# scripts/package.sh (its build, window and package sets).
installed=" ${packages_build[*]} ${packages_window[*]} ${packages_package[*]} "
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$tree/debian/control" |
                sed -e 's/^Build-Depends://' -e '/^[A-Z]/d' | tr ',' '\n' |
                sed -e 's/[(<].*//' -e 's/ //g' | sed '/^$/d')
for package in $build_depends; do
  [[ $package == debhelper-compat ]] && package=debhelper
  [[ $installed == *" $package "* ]] ||
    fail "debian/control builds with $package, which scripts/package.sh does not install"
done

if [ $failures -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "the README's ${#sets[@]} package sets are the scripts'; the Build-Depends are installed"
