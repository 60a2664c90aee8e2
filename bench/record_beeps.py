#!/usr/bin/env python3
"""Error beeps through a real sound server: their gaps, lengths and lag.

Starts a private PulseAudio with a null sink (as ../shared/tools/record-tones
does: ALSA reaches it through the pulse plugin, as on a desktop), runs
quillowick at the selection page in tmux at 80x25, presses a key it refuses
(so that it beeps) N times, and records the sink's monitor meanwhile. The
recording is read as it arrives, each piece stamped with the monotonic
clock, so that a recorded frame's time is known to within the delivery of
the fastest piece; every key's time is stamped as well. It prints, for each
beep: the 300 Hz half, the silence between the halves, the 100 Hz half, and
the time from the key to the first frame of the beep on the sink.

  bench/record_beeps.py [--beeps N] [--every S] [--load N] [--other MS]... [--pipewire]
                        [--binary PATH]

--load N keeps N busy processes running meanwhile. --other MS has another
client play a silent 48 kHz stereo stream at MS ms latency meanwhile
(repeatable), as a music player (2000) or a call (20) holds one; without it
quillowick is the sound server's only client, as on a desktop where nothing
else plays. No stream of the bench's own keeps the sink running: one would
set the server's latency for the program and hide how it sounds alone.
--pipewire runs PipeWire's PulseAudio service instead (pipewire,
wireplumber and pipewire-pulse, on a D-Bus session bus of their own), as
today's Debian desktops do. Prints one figure a line ("name value
description") after the table of beeps.
"""
import argparse
import array
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

RATE = 44100
FIRST_MS = 3 / 18.2 * 1000
SECOND_MS = 2 / 18.2 * 1000

ap = argparse.ArgumentParser(usage=__doc__)
ap.add_argument("--beeps", type=int, default=20)
ap.add_argument("--every", type=float, default=1.0)
ap.add_argument("--settle", type=float, default=1.5)
ap.add_argument("--load", type=int, default=0)
ap.add_argument("--other", type=int, action="append", default=[])
ap.add_argument("--pipewire", action="store_true")
ap.add_argument("--binary", default=os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "build", "src", "quillowick"))
a = ap.parse_args()
server_tools = ("pipewire", "wireplumber", "pipewire-pulse", "dbus-daemon", "pactl") \
    if a.pipewire else ("pulseaudio",)
for tool in server_tools + ("parec", "pacat", "tmux"):
    if not shutil.which(tool):
        sys.exit("needs %s (pulseaudio or pipewire-pulse and wireplumber, pulseaudio-utils, "
                 "libasound2-plugins, tmux)" % tool)

runtime = tempfile.mkdtemp(prefix="beeps-")
course = tempfile.mkdtemp(prefix="beeps-dir-")
env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
servers = []  # the server's processes, stopped at the end
if a.pipewire:
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           env=env, stdout=subprocess.PIPE, text=True)
    servers.append(bus)
    env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
    for program in ("pipewire", "wireplumber", "pipewire-pulse"):
        servers.append(subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL))
        time.sleep(0.5)
    time.sleep(1)
    subprocess.run(["pactl", "load-module", "module-null-sink", "sink_name=rec"], env=env,
                   capture_output=True)
    time.sleep(0.5)
else:
    subprocess.run(["pulseaudio", "--daemonize=yes", "--exit-idle-time=-1", "-n",
                    "--load=module-null-sink sink_name=rec",
                    "--load=module-native-protocol-unix"], env=env, capture_output=True)
    time.sleep(1)
subprocess.run(["pactl", "set-default-sink", "rec"], env=env, capture_output=True)
others = [subprocess.Popen(["pacat", "--playback", "--latency-msec=%d" % ms, "--rate=48000",
                            "--channels=2", "--format=s16le", "/dev/zero"], env=env)
          for ms in a.other]
# The recorder asks for 20 ms, as record-tones' does: the sink runs at the
# lowest latency any client asks for, so a recorder at a few milliseconds
# would change how the program sounds, as another client's stream does.
rec = subprocess.Popen(["parec", "--device=rec.monitor", "--rate=44100", "--channels=1",
                        "--format=s16le", "--latency-msec=20"], env=env,
                       stdout=subprocess.PIPE)
pieces = []  # (monotonic seconds when read, frames recorded up to then)
chunks = []


def read():
    frames = 0
    while True:
        data = os.read(rec.stdout.fileno(), 4096)
        if not data:
            return
        now = time.monotonic()
        chunks.append(data)
        frames += len(data) // 2
        pieces.append((now, frames))


reader = threading.Thread(target=read, daemon=True)
reader.start()
busy = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(a.load)]
name = "beeps%d" % os.getpid()
keys = []  # (monotonic seconds before sending, after)
try:
    time.sleep(0.5)
    command = "env XDG_RUNTIME_DIR=%s LANG=C.UTF-8 '%s' --dir '%s'; sleep 2" % (
        runtime, a.binary, course)
    subprocess.run(["tmux", "-u", "new-session", "-d", "-s", name, "-x", "80", "-y", "25",
                    command], check=True)
    time.sleep(a.settle)
    for _ in range(a.beeps):
        before = time.monotonic()
        subprocess.run(["tmux", "send-keys", "-t", name, "x"])
        keys.append((before, time.monotonic()))
        time.sleep(a.every)
    time.sleep(0.5)
finally:
    subprocess.run(["tmux", "kill-session", "-t", name], capture_output=True)
    for p in busy:
        p.kill()
    rec.send_signal(2)
    time.sleep(0.5)
    rec.kill()
    for p in others:
        p.kill()
    if not a.pipewire:
        subprocess.run(["pulseaudio", "--kill"], env=env, capture_output=True)
    for p in reversed(servers):
        p.kill()
        p.wait()
    reader.join(timeout=2)
    shutil.rmtree(course, ignore_errors=True)

raw = b"".join(chunks)
data = array.array("h", raw[: len(raw) // 2 * 2])
# Frame 0's time: a piece is read after its frames reached the monitor, so
# the earliest (read time - its frames' length) is the closest bound.
origin = min(t - n / RATE for t, n in pieces)

# Tones and silences. A sample under a sixth of the tones' amplitude is
# quiet; quiet for a quarter of a millisecond or more is silence (shorter, it
# is a wave's edge, smoothed where the server resamples). A tone's half waves
# lie between changes of sign; a new tone begins where their length changes
# for good (the next two half waves agree with it, not with the tone so far,
# of three half waves at least: the first after a silence may be cut short).
QUIET, SILENCE = 1000, RATE // 4000
same_pitch = lambda a, b: abs(a - b) <= 0.06 * max(a, b)
parts = []  # [hertz or 0 for silence, first frame, frames]
at, n = 0, len(data)
while at < n:
    quiet_end = at
    while quiet_end < n and abs(data[quiet_end]) < QUIET:
        quiet_end += 1
    if quiet_end - at >= SILENCE or quiet_end == n:
        parts.append([0, at, quiet_end - at])
        at = quiet_end
        continue
    end, quiet = quiet_end, 0
    while end < n:
        quiet = quiet + 1 if abs(data[end]) < QUIET else 0
        if quiet >= SILENCE:
            end -= quiet - 1
            break
        end += 1
    edges, sign = [at], 0
    for i in range(at, end):
        if abs(data[i]) >= QUIET:
            s = 1 if data[i] > 0 else -1
            if sign and s != sign:
                edges.append(i)
            sign = s
    edges.append(end)
    hertz = [RATE / (2.0 * (edges[i + 1] - edges[i])) for i in range(len(edges) - 1)]
    first, total = 0, 0.0
    for i, hz in enumerate(hertz):
        mean = total / (i - first) if i > first else hz
        if (i >= first + 3 and not same_pitch(hz, mean) and i + 2 < len(hertz) and
                same_pitch(hertz[i + 1], hz) and same_pitch(hertz[i + 2], hz)):
            parts.append([(i - first) * RATE / (2.0 * (edges[i] - edges[first])),
                          edges[first], edges[i] - edges[first]])
            first, total = i, 0.0
        total += hz
    last = len(edges) - 1
    parts.append([(last - first) * RATE / (2.0 * (edges[last] - edges[first])),
                  edges[first], edges[last] - edges[first]])
    at = end
ms = lambda frames: frames * 1000.0 / RATE
is_near = lambda hz, want: hz and abs(hz - want) <= want * 0.15

beeps = []
for i, (hz, st, ln) in enumerate(parts):
    if not is_near(hz, 300) or ms(ln) < 20:
        continue
    j, gap = i + 1, 0
    # Whatever lies between the halves (silence, a stray half wave) is gap.
    while j < len(parts) and not (is_near(parts[j][0], 100) and ms(parts[j][2]) >= 20):
        if ms(parts[j][1] - (st + ln)) > 50:
            break
        gap += parts[j][2]
        j += 1
    if j < len(parts) and is_near(parts[j][0], 100):
        beeps.append((st, ln, gap, parts[j][2]))

print("%4s %10s %9s %9s %9s %9s" % ("beep", "at s", "300 ms", "gap ms", "100 ms", "lag ms"))
lags, lags_sent = [], []
for n, (st, ln, gap, second) in enumerate(beeps):
    heard = origin + st / RATE
    # The key whose beep this is: the last one sent before it was heard.
    sent = [k for k in keys if k[0] <= heard]
    lag = (heard - sent[-1][1]) * 1000 if sent else float("nan")
    lag_sent = (heard - sent[-1][0]) * 1000 if sent else float("nan")
    lags.append(lag)
    lags_sent.append(lag_sent)
    print("%4d %10.3f %9.1f %9.1f %9.1f %9.1f" % (n + 1, st / RATE, ms(ln), ms(gap),
                                                  ms(second), lag))
worst = lambda values: max(values) if values else float("nan")
print("beeps_asked %d keys sent" % len(keys))
print("beeps_heard %d as 300 Hz then 100 Hz" % len(beeps))
print("gap_ms_most %.1f worst silence between the halves" % worst([ms(b[2]) for b in beeps]))
print("first_half_err_ms_most %.1f worst |300 Hz half - %.1f ms|" % (
    worst([abs(ms(b[1]) - FIRST_MS) for b in beeps]), FIRST_MS))
print("second_half_err_ms_most %.1f worst |100 Hz half - %.1f ms|" % (
    worst([abs(ms(b[3]) - SECOND_MS) for b in beeps]), SECOND_MS))
print("lag_ms_most %.1f key (tmux send-keys returned) to the sink's first frame" % worst(lags))
print("lag_ms_median %.1f" % (sorted(lags)[len(lags) // 2] if lags else float("nan")))
print("lag_from_send_ms_most %.1f the same from the start of send-keys" % worst(lags_sent))
print("send_keys_ms_most %.1f how long send-keys took" % worst(
    [(k[1] - k[0]) * 1000 for k in keys]))
