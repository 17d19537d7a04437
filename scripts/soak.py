#!/usr/bin/env python3
"""Plays the sandbox for minutes on end with seeded random input and reports what the sanitizers found
and how the process's memory grew.

The sanitizer build (build/dev) runs content/scenes/sandbox.json headless on a store file of its own,
with an input script that walks, looks, taps the room's things, drops and throws, reads the letter,
hides and leaves, and loses and regains focus (so the game saves), drawn at random from the seed and
looped for as long as the run lasts. The resident memory is sampled every two seconds; at the end the
run is asked to stop (SIGTERM, which ends the game as closing the window does), so the leak checker
runs at exit.

    scripts/soak.py [--minutes 10] [--seed 1] [--nightwake build/dev/nightwake]

Prints frames run, resident memory after the first tenth of the run and at its end, the peak, and every
sanitizer report; exits 1 when there is a report or the run failed.
"""

import argparse
import json
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "content", "scenes", "sandbox.json")
LOOP_FRAMES = 20000
DUMP_EVERY = 20000
TAPS = ["Bottle", "Can", "Letter", "Wardrobe", "Torch", "Letter View/Close Button",
        "Player Rig/Player UI/Hiding Controls/Leave Button"]
CALLS = ["Player Rig/Player#PlayerInteraction.DropItem", "Player Rig/Player#PlayerInteraction.ThrowItem"]
REPORT = re.compile(r"ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: \w+Sanitizer")


def random_script(chooser):
    events = []
    frame = 0
    while frame < LOOP_FRAMES - 200:
        length = chooser.randint(5, 120)
        kind = chooser.random()
        span = [frame, frame + length]
        if kind < 0.35:
            axes = {"Vertical": chooser.choice([-1, 1]), "Horizontal": chooser.uniform(-1, 1)}
            events.append({"frames": span, "axes": axes})
        elif kind < 0.55:
            events.append({"frames": span, "axes": {"Mouse_X": chooser.uniform(-3, 3), "Mouse_Y": chooser.uniform(-1, 1)}})
        elif kind < 0.75:
            events.append({"frame": frame, "tap": chooser.choice(TAPS)})
        elif kind < 0.85:
            events.append({"frame": frame, "call": chooser.choice(CALLS)})
        elif kind < 0.92:
            events.append({"frame": frame, "focus": False})
            events.append({"frame": frame + 2, "focus": True})
        else:
            events.append({"frames": span, "pointerDown": [chooser.uniform(0, 1280), chooser.uniform(0, 720)]})
        frame += chooser.randint(3, 60)
    return {"loop": LOOP_FRAMES, "events": events}


def resident_kib(pid):
    values = {}
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                name, _, rest = line.partition(":")
                if name in ("VmRSS", "VmHWM"):
                    values[name] = int(rest.split()[0])
    except OSError:
        pass
    return values


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--minutes", type=float, default=10.0)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--nightwake", default=os.path.join(ROOT, "build", "dev", "nightwake"))
    args = parser.parse_args()
    seconds = args.minutes * 60.0

    with tempfile.TemporaryDirectory(prefix="nightwake-soak-") as folder:
        script = os.path.join(folder, "random.json")
        with open(script, "w") as out:
            json.dump(random_script(random.Random(args.seed)), out)
        dumps = os.path.join(folder, "dumps.jsonl")
        environment = dict(os.environ, XDG_DATA_HOME=folder, ALSOFT_DRIVERS="null",
                           # A small quarantine: freed memory held back for use-after-free checks would
                           # otherwise look like heap growth (the default holds up to 256 MiB).
                           ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=8",
                           UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=0")
        command = [args.nightwake, "run", SCENE, "--headless", "--frames", "100000000", "--seed", str(args.seed),
                   "--store", os.path.join(folder, "save.db"), "--input", script, "--dump", dumps,
                   "--dump-every", str(DUMP_EVERY)]
        errors_path = os.path.join(folder, "stderr")
        samples = []
        with open(errors_path, "wb") as errors:
            game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=errors, env=environment)
            start = time.monotonic()
            while game.poll() is None and time.monotonic() - start < seconds:
                time.sleep(2.0)
                sample = resident_kib(game.pid)
                if "VmRSS" in sample:
                    samples.append((time.monotonic() - start, sample["VmRSS"], sample.get("VmHWM", 0)))
            ended_early = game.poll() is not None
            if not ended_early:
                game.send_signal(signal.SIGTERM)
            code = game.wait()
        with open(errors_path, "rb") as errors:
            said = errors.read().decode("utf-8", "replace")
        with open(dumps, "rb") as lines:
            dumped = sum(1 for _ in lines) if os.path.exists(dumps) else 0

    reports = [line for line in said.splitlines() if REPORT.search(line)]
    tenth = [s for s in samples if s[0] >= seconds / 10.0]
    early = tenth[0] if tenth else (samples[0] if samples else (0, 0, 0))
    late = samples[-1] if samples else (0, 0, 0)
    print("soak: %.1f minutes of the sandbox, seed %d, exit code %d%s" %
          (late[0] / 60.0, args.seed, code, " (ended by itself)" if ended_early else ""))
    print("frames: at least %d (a dump every %d)" % (dumped * DUMP_EVERY, DUMP_EVERY))
    print("resident memory: %d KiB at %.0f s, %d KiB at %.0f s (%+d KiB), peak %d KiB" %
          (early[1], early[0], late[1], late[0], late[1] - early[1], late[2]))
    minutes = [s for s in samples if int(s[0] // 60) != int((s[0] - 2.0) // 60)]
    print("resident memory each minute (KiB): " + ", ".join("%d" % s[1] for s in minutes))
    print("sanitizer reports: %d" % len(reports))
    for line in reports:
        print("  " + line)
    return 0 if not reports and code == 0 and not ended_early else 1


if __name__ == "__main__":
    sys.exit(main())
