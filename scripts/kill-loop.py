#!/usr/bin/env python3
"""Stops a saving game with SIGKILL at random moments and checks the saved game after each stop.

Each round starts `nightwake run` headless on tests/fixtures/reliability/save_loop.json with the same
store file: its SaveCounter writes a counter and its mirror in one batch every frame and logs each
committed number, and an input script makes the game lose and regain focus every few frames, so the
game's own focus save (the play time, in a batch) and the store's checkpoint run all the time too. After
the kill the store must pass PRAGMA integrity_check, hold counter == mirror, a counter no lower than the
last one logged and at most one above it, and a play time no lower than the round before found.

    scripts/kill-loop.py [--kills 200] [--seed 1] [--nightwake build/dev/nightwake]

Prints "N of N clean" and exits 0, or names each failed round and exits 1.
"""

import argparse
import json
import os
import random
import re
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "tests", "fixtures", "reliability", "save_loop.json")
COUNTER_LINE = re.compile(rb"^save counter: (\d+)$", re.MULTILINE)


def focus_script(path, frames=30000, every=7):
    events = []
    for frame in range(every, frames, every):
        events.append({"frame": frame, "focus": False})
        events.append({"frame": frame + 1, "focus": True})
    with open(path, "w") as out:
        json.dump({"events": events}, out)


def read_store(path):
    db = sqlite3.connect(path)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        has_table = db.execute("SELECT count(*) FROM sqlite_schema WHERE name = 'kv'").fetchone()[0]
        # A kill before the store made its table leaves an empty store: nothing saved yet.
        rows = db.execute("SELECT key, ivalue, fvalue FROM kv") if has_table else []
        values = {key: (ivalue, fvalue) for key, ivalue, fvalue in rows}
        mode = db.execute("PRAGMA journal_mode").fetchone()[0]
    finally:
        db.close()
    return verdict, values, mode


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--nightwake", default=os.path.join(ROOT, "build", "dev", "nightwake"))
    parser.add_argument("--longest", type=float, default=1.5, help="longest seconds a round runs before its kill")
    args = parser.parse_args()
    chooser = random.Random(args.seed)

    with tempfile.TemporaryDirectory(prefix="nightwake-kill-loop-") as folder:
        store = os.path.join(folder, "save.db")
        script = os.path.join(folder, "focus.json")
        focus_script(script)
        environment = dict(os.environ, XDG_DATA_HOME=folder, ASAN_OPTIONS="detect_leaks=0")
        command = [args.nightwake, "run", SCENE, "--headless", "--frames", "100000000", "--store", store,
                   "--input", script]
        failures = []
        last_counter, last_play_time, journal = 0, 0.0, "?"
        for round_number in range(1, args.kills + 1):
            with open(os.path.join(folder, "stderr"), "wb+") as errors:
                game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=errors, env=environment)
                time.sleep(chooser.uniform(0.05, args.longest))
                os.kill(game.pid, signal.SIGKILL)
                game.wait()
                errors.seek(0)
                said = errors.read()
            logged = [int(n) for n in COUNTER_LINE.findall(said)]
            problems = []
            if not os.path.exists(store):
                if logged:
                    problems.append("no store file")
            else:
                verdict, values, journal = read_store(store)
                counter = values.get("saveCounter", (0, None))[0] or 0
                mirror = values.get("saveCounter.mirror", (0, None))[0] or 0
                play_time = values.get("playTime", (None, 0.0))[1] or 0.0
                if verdict != "ok":
                    problems.append("integrity_check: " + verdict)
                if counter != mirror:
                    problems.append("counter %d but mirror %d" % (counter, mirror))
                if logged and not logged[-1] <= counter <= logged[-1] + 1:
                    problems.append("counter %d after %d was logged as committed" % (counter, logged[-1]))
                if counter < last_counter:
                    problems.append("counter went back from %d to %d" % (last_counter, counter))
                if play_time < last_play_time:
                    problems.append("playTime went back from %g to %g" % (last_play_time, play_time))
                last_counter, last_play_time = counter, play_time
            if problems:
                failures.append("round %d: %s" % (round_number, "; ".join(problems)))
                print(failures[-1], file=sys.stderr)
        clean = args.kills - len(failures)
        print("journal mode %s; counter reached %d over %d kills" % (journal, last_counter, args.kills))
        print("%d of %d clean" % (clean, args.kills))
        return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
