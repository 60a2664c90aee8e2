#!/usr/bin/env python3
"""Writes src/start_order.ld: the code and constant data a start touches, in
the order it touches them, so that the linker puts them side by side.

The kernel maps a program's file pages in blocks around each page it faults
on (64 kB here), so code touched at the start but spread over the binary
makes nearly the whole text resident. This runs quillowick under valgrind's
lackey, which lists every address it reads or runs, through the start: the
selection page, the guest's name field, a name typed and the way on.
Each address is found in the link map of the same objects, and the input
sections it falls in are written, first touched first, as a linker script
that the build adds to the link (GNU ld's INSERT keeps the default script).
A section the code no longer has is ignored by the linker, so a stale list
only lays out less well; run this again after a large change:

  bench/order_sections.py [--build DIR]

DIR is a configured build (default build-bench, made as bench/run.sh makes
it). Needs valgrind and tmux; takes about half a minute.
"""
import argparse
import bisect
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ap = argparse.ArgumentParser(usage=__doc__)
ap.add_argument("--build", default=os.path.join(top, "build-bench"))
ap.add_argument("--out", default=os.path.join(top, "src", "start_order.ld"))
a = ap.parse_args()

work = tempfile.mkdtemp(prefix="order-")
binary = os.path.join(work, "quillowick")
link_map = os.path.join(work, "quillowick.map")
trace = os.path.join(work, "trace")
src_dir = os.path.join(a.build, "src")
subprocess.run(["cmake", "--build", a.build, "--target", "quillowick"],
               check=True, stdout=subprocess.DEVNULL)

# The same link without the order already in use, with its map.
with open(os.path.join(src_dir, "CMakeFiles", "quillowick.dir", "link.txt")) as f:
    link = shlex.split(f.read())
link = [w for w in link if "start_order.ld" not in w]
out = link.index("-o")
link[out + 1] = binary
link[1:1] = ["-Wl,-Map=" + link_map]
subprocess.run(link, cwd=src_dir, check=True)

# The path through the start, as a user takes it.
course = tempfile.mkdtemp(prefix="order-dir-")
socket = "order-%d" % os.getpid()
tmux = ["tmux", "-L", socket, "-f", "/dev/null"]
command = "env LANG=C.UTF-8 TERM=xterm-256color valgrind --tool=lackey " \
          "--trace-mem=yes --log-file=%s %s --no-sound --dir %s" % (trace, binary, course)
subprocess.run(tmux + ["new-session", "-d", "-x", "80", "-y", "25", command], check=True)


def screen():
    return subprocess.run(tmux + ["capture-pane", "-p"], capture_output=True,
                          text=True).stdout


def wait_for(text):
    deadline = time.monotonic() + 60
    while text not in screen():
        if time.monotonic() > deadline:
            subprocess.run(tmux + ["kill-server"])
            sys.exit("the screen never showed %r:\n%s" % (text, screen()))
        time.sleep(0.2)


def keys(*k):
    subprocess.run(tmux + ["send-keys"] + list(k), check=True)


wait_for("Start the Course")
# Where valgrind loaded the binary: the map's addresses are from 0.
base = None
for pid in subprocess.run(["pgrep", "-f", trace], capture_output=True,
                          text=True).stdout.split():
    with open("/proc/%s/maps" % pid) as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 6 and fields[5] == binary and int(fields[2], 16) == 0:
                base = int(fields[0].split("-")[0], 16)
if base is None:
    subprocess.run(tmux + ["kill-server"])
    sys.exit("the traced binary was not found mapped")
keys("1")
keys("Enter")
wait_for("Guest")
keys("6")
wait_for("Name:")
for letter in "Pat":
    keys(letter)
    time.sleep(0.3)
keys("Enter")
wait_for("Going to")
time.sleep(3)
keys("C-c")
deadline = time.monotonic() + 30
while subprocess.run(tmux + ["has-session"], capture_output=True).returncode == 0:
    if time.monotonic() > deadline:
        subprocess.run(tmux + ["kill-server"])
        break
    time.sleep(0.2)

# Input sections from the map: a name on its own line when it is long, then
# address, size and the object it comes from.
sections = []
output = None
pending = None
member = re.compile(r"^(?:.*/)?([^/(]+)\(([^)]+)\)$")
with open(link_map) as f:
    for line in f:
        m = re.match(r"^(\.\S+)", line)
        if m:
            output = m.group(1)
        m = re.match(r"^ (\.\S+)\s*$", line)
        if m:
            pending = m.group(1)
            continue
        m = re.match(r"^ (\.\S+)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", line)
        if m:
            name, start, size, source = m.group(1), m.group(2), m.group(3), m.group(4)
        else:
            m = re.match(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", line)
            if not (m and pending):
                pending = None
                continue
            name, start, size, source = pending, m.group(1), m.group(2), m.group(3)
        pending = None
        if output in (".text", ".rodata") and int(size, 16) > 0 and int(start, 16) > 0:
            sections.append((int(start, 16), int(size, 16), name, output, source))
sections.sort()
starts = [s[0] for s in sections]

touched = []
seen = set()
with open(trace) as f:
    for line in f:
        if len(line) < 4 or line[0] == "=":
            continue
        try:
            address = int(line[3:].split(",")[0], 16) - base
        except ValueError:
            continue
        i = bisect.bisect_right(starts, address) - 1
        if i < 0 or i in seen or address >= sections[i][0] + sections[i][1]:
            continue
        seen.add(i)
        touched.append(sections[i])
subprocess.run(["rm", "-rf", work, course])
if not touched:
    sys.exit("the trace touched no section of the map")


kLargeStrings = 16384

# Literals and constants are merged with the same values of other objects
# and functions, so the trace may find the copy of another one, and the code
# of a start would then read its own from the rest of the data. So each
# function a start runs brings its own (.rodata.FUNCTION.str1.1, ...), and
# each object whose code it runs the ones of no function (.rodata.cst8).
generic = re.compile(r"^\.rodata\.(cst\d+|str\d+\.\d+)$")
merged = re.compile(r"^(\.rodata\..+\.)(?:cst\d+|str\d+\.\d+)$")
code = re.compile(r"^\.text(?:\.startup|\.unlikely|\.hot)?\.(.+)$")
run = {}
for s in touched:
    m = code.match(s[2])
    if s[3] == ".text" and m:
        run.setdefault(s[4], set()).add(".rodata." + m.group(1) + ".")
chosen = set(touched)
for source, own in run.items():
    for s in sections:
        if s[4] != source or s[3] != ".rodata" or s[1] > kLargeStrings or s in chosen:
            continue
        m = merged.match(s[2])
        if generic.match(s[2]) or (m and m.group(1) in own):
            chosen.add(s)
            touched.append(s)


def pattern(source):
    m = member.match(source)
    if m:
        return "*%s:%s" % (m.group(1), m.group(2))
    return "*" + os.path.basename(source)


with open(a.out, "w") as f:
    f.write("/* The code and constant data a start touches, first touched first, so that\n"
            "   they lie side by side. Written by bench/order_sections.py; run it again\n"
            "   rather than editing this file. */\n")
    # Constant data goes after the rest: before it would be inside the code's
    # segment.
    for output, where in ((".text", "BEFORE"), (".rodata", "AFTER")):
        f.write("SECTIONS {\n  %s.start : {\n" % output)
        for s in touched:
            # A large section of merged strings (a word list, the pictures)
            # is touched at the start in a few places, or only seems to be:
            # the linker keeps one copy of a string that several objects
            # hold, in any one of their sections. Moved whole, it would
            # fill the start's pages.
            if s[3] == output and not (".str" in s[2] and s[1] > kLargeStrings):
                f.write("    %s(%s)\n" % (pattern(s[4]), s[2]))
        f.write("  }\n} INSERT %s %s;\n" % (where, output))
print("%s: %d code and %d data sections, %d and %d bytes" % (
    os.path.relpath(a.out), sum(1 for s in touched if s[3] == ".text"),
    sum(1 for s in touched if s[3] == ".rodata"),
    sum(s[1] for s in touched if s[3] == ".text"),
    sum(s[1] for s in touched if s[3] == ".rodata")))
