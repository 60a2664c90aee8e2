#!/usr/bin/env bash
# need_packages (scripts/packages.sh) with stand-ins for id, dpkg-query and
# apt-get on the PATH: as root it says in one line what it installs and
# keeps apt's output out of sight, showing it only when apt fails; as
# another user it names the command to run and fails; nothing is installed
# when nothing is missing, and a set that does not exist is an error.
# Arguments: the source tree.
set -uo pipefail

tree=$1
stand_ins=$(mktemp -d)
trap 'rm -rf "$stand_ins"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# id -u prints $FAKE_UID; dpkg-query finds only the packages in $INSTALLED;
# apt-get prints a line per package as apt and dpkg do, records its
# arguments, and fails when $APT_FAILS is set.
cat >"$stand_ins/id" <<'SCRIPT'
#!/bin/sh
echo "$FAKE_UID"
SCRIPT
cat >"$stand_ins/dpkg-query" <<'SCRIPT'
#!/bin/sh
for wanted; do :; done
for package in $INSTALLED; do
  [ "$package" = "$wanted" ] && { echo 'install ok installed'; exit 0; }
done
exit 1
SCRIPT
cat >"$stand_ins/apt-get" <<'SCRIPT'
#!/bin/sh
echo "$*" >>"$APT_CALLS"
for n in $(seq 1 50); do echo "Selecting previously unselected package p$n."; done
[ -z "$APT_FAILS" ] || { echo "E: Unable to locate package"; exit 100; }
SCRIPT
chmod +x "$stand_ins"/*

run() {
  APT_CALLS=$stand_ins/calls PATH="$stand_ins:$PATH" TMPDIR=$stand_ins \
    bash -c '. "$1/scripts/packages.sh"; shift; need_packages "$@"' - "$tree" "$@" 2>&1
}
export APT_CALLS=$stand_ins/calls INSTALLED="" APT_FAILS=""

# As root, with the three packages of the window set missing: one line.
: >"$stand_ins/calls"
output=$(FAKE_UID=0 INSTALLED="" run window)
status=$?
[ $status -eq 0 ] || fail "need_packages window exits with $status"
[ "$output" = "Installing 3 Debian package(s): libsdl2-dev libx11-dev console-setup-linux" ] ||
  fail "as root it prints \"$output\""
grep -q -- "install -y -q --no-install-recommends -o Dpkg::Use-Pty=0 libsdl2-dev libx11-dev console-setup-linux" \
  "$stand_ins/calls" || fail "apt-get was called as: $(cat "$stand_ins/calls")"
ls "$stand_ins"/quillowick-apt.* >/dev/null 2>&1 && fail "apt's log is left behind"

# Nothing missing: no apt at all.
: >"$stand_ins/calls"
output=$(FAKE_UID=0 INSTALLED="libsdl2-dev libx11-dev console-setup-linux" run window)
[ -z "$output" ] && [ ! -s "$stand_ins/calls" ] ||
  fail "with nothing missing it prints \"$output\" and calls $(cat "$stand_ins/calls")"

# apt fails: its last lines and the log's name, and a failure.
output=$(FAKE_UID=0 APT_FAILS=1 run window)
status=$?
[ $status -ne 0 ] || fail "a failing apt-get is reported as success"
[[ $output == *"E: Unable to locate package"*"apt-get failed; its output is in $stand_ins/quillowick-apt."* ]] ||
  fail "a failing apt-get shows \"$output\""

# Another user: the command to run, and a failure.
output=$(FAKE_UID=1000 run build window)
status=$?
[ $status -ne 0 ] || fail "as another user it does not fail"
[[ $output == *"Install them with:  sudo apt-get install g++ "*" console-setup-linux" ]] ||
  fail "as another user it prints \"$output\""

# A set that is not there.
output=$(FAKE_UID=0 run nonesuch)
[ $? -eq 2 ] && [[ $output == *"there is no set nonesuch"* ]] ||
  fail "an unknown set gives \"$output\""

if [ $failures -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "need_packages: one line as root, apt's output only on failure, the command for another user"
