#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments and starts it again on the same data folder.

usage: tools/kill_play.py [--kills 50] [--seed 1] [--in-process] [--build build]

Without --in-process the game plays against build/vorn-sandbox, started once beside it with a data folder of its own;
with it, against the server inside the game's own process, which every kill takes down too. Each start must print
Ready within 60 s, on the account of the first start, and after each kill the account must still be in the server's
file, whole, and the only one the game has made. The game is left to live its own life between starts: its dwellers
work, its timers run and it talks to the server.
"""

import argparse
import os
import random
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def read_user_id(data):
    """The account the device keeps, from the preferences' lines: a kind letter and the key, a tab, the value."""
    prefs = data / "preferences.json"
    if not prefs.exists():
        return None
    for line in prefs.read_text(encoding="utf-8").splitlines():
        key, _, value = line.partition("\t")
        if key == "s user_id":
            return value
    return None


def accounts(store):
    """The accounts of the server's file, each with the size of its game state, read without writing."""
    connection = sqlite3.connect(f"file:{store}?mode=ro", uri=True, timeout=5)
    try:
        if connection.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
            raise RuntimeError(f"{store} is damaged")
        return {row[0]: row[1] for row in connection.execute("SELECT user_id, length(game_data) FROM accounts")}
    finally:
        connection.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kills", type=int, default=50)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--in-process", action="store_true")
    parser.add_argument("--build", default="build")
    arguments = parser.parse_args()
    build = Path(arguments.build).resolve()
    chance = random.Random(arguments.seed)
    scratch = Path(tempfile.mkdtemp(prefix="vorn-kill-"))
    data = scratch / "game"
    environment = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")

    sandbox = None
    command = [str(build / "vorn"), "--data-dir", str(data), "--size", "640x360"]
    if arguments.in_process:
        store = data / "sandbox" / "accounts.sqlite"
    else:
        port = free_port()
        store = scratch / "sandbox" / "accounts.sqlite"
        sandbox = subprocess.Popen([str(build / "vorn-sandbox"), "--port", str(port), "--game-port", "0",
                                    "--data-dir", str(store.parent)],
                                   stdout=subprocess.DEVNULL, stderr=open(scratch / "sandbox.log", "w"))
        time.sleep(1.0)
        command += ["--server", f"127.0.0.1:{port}"]

    faults = []
    account = None
    known = None
    early = 0
    try:
        for start in range(arguments.kills + 1):
            log = open(scratch / f"game-{start}.log", "w")
            game = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=log, env=environment, text=True)
            # One kill in three falls inside the start-up; the others once the castle is up.
            during_start_up = start < arguments.kills and start % 3 == 2
            if during_start_up:
                early += 1
                time.sleep(chance.uniform(0.0, 1.5))
            else:
                ready = False
                deadline = time.monotonic() + 60
                os.set_blocking(game.stdout.fileno(), False)
                while time.monotonic() < deadline and game.poll() is None:
                    line = game.stdout.readline()
                    if line.strip() == "Ready":
                        ready = True
                        break
                    time.sleep(0.05)
                if not ready:
                    faults.append(f"start {start + 1} never reached the castle (see game-{start}.log)")
                user = read_user_id(data)
                account = account or user
                if user != account:
                    faults.append(f"start {start + 1} came up on account {user}, not {account}")
                if start == arguments.kills:
                    game.send_signal(signal.SIGTERM)
                    game.wait(timeout=30)
                    break
                time.sleep(chance.uniform(0.0, 4.0))
            game.send_signal(signal.SIGKILL)
            game.wait()
            time.sleep(0.3)
            if store.exists():
                now = accounts(store)
                if account and account not in now:
                    faults.append(f"after kill {start + 1} the server's file has lost the account {account}")
                if known is not None and set(now) != set(known):
                    faults.append(f"after kill {start + 1} the accounts changed from {sorted(known)} to {sorted(now)}")
                known = now
    finally:
        if sandbox:
            sandbox.send_signal(signal.SIGTERM)
            sandbox.wait(timeout=30)

    mode = "the server in the game" if arguments.in_process else "build/vorn-sandbox"
    print(f"{arguments.kills} kills ({early} during the start-up) against {mode}, account {account}, "
          f"{len(faults)} faults; logs in {scratch}")
    for fault in faults:
        print("  " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
