#!/usr/bin/env python3
"""Plays the campaign's difficulty curve headless and prints what it found.

  difficulty_sweep.py [--game build/default/ridgeline] [--stand 1,10,20,30,60]
                      [--robot 1-60,61-70,150,300,520] [--minutes 20] [--seed 1] [--seeds 1,2,3] [--jobs 4]

Standing still: each level of --stand is opened on a fresh save (default armour), the start
tapped, and nothing else done until the mission is lost or --minutes of game time have
passed; the game time of every death is printed. The robot: each range or level of --robot
is played by the autoplay robot from a fresh save whose campaign is opened up to it, one
mission per level; the win rate and mean mission time (game seconds) are printed per band
(1-10, 11-30, 31-60, 61+). Everything runs in a scratch folder that is removed at the end.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

DIED = re.compile(r"the player died at ([\d.]+) s of game time")
STARTS = re.compile(r"level \d+ starts at ([\d.]+) s of game time")
BANDS = [(1, 10), (11, 30), (31, 60), (61, 10**6)]


def levels(spec):
    out = []
    for part in spec.split(","):
        if "-" in part:
            a, b = part.split("-")
            out += range(int(a), int(b) + 1)
        elif part:
            out.append(int(part))
    return out


def run(game, args, timeout):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    return subprocess.run([game, "--headless"] + args, capture_output=True, text=True, timeout=timeout, env=env)


def stand_still(game, level, minutes, seed, scratch):
    save = os.path.join(scratch, "stand%d-%d" % (level, seed))
    script = os.path.join(scratch, "stand.txt")
    with open(script, "w") as f:
        # The med-kit lesson would pause the game at the first wound.
        f.write("prefs set MedKitUsed int 1\nwaitframes 30\ntap TapToStart\nwaitfor RetryButton %d\nquit\n" % (minutes * 60))
    r = run(game, ["--scene", "1", "--level", str(level), "--seed", str(seed), "--save-dir", save, "--exec", script],
            timeout=minutes * 60)
    log = r.stdout + r.stderr
    start = STARTS.search(log)
    t0 = float(start.group(1)) if start else 0.0
    # Seconds of play from the start of the mission to each death.
    return [float(t) - t0 for t in DIED.findall(log)]


def robot(game, level, seed, scratch):
    save = os.path.join(scratch, "robot%d" % level)
    os.makedirs(save, exist_ok=True)
    if level > 1:
        subprocess.run([game, "--save-dir", save, "prefs", "set", "levels_unlocked", "int", str(level)],
                       capture_output=True, check=False)
    r = run(game, ["--autoplay", "1", "--seed", str(seed), "--save-dir", save], timeout=900)
    for line in r.stdout.splitlines():
        if line.startswith("{"):
            return json.loads(line)
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default=os.path.join(os.path.dirname(__file__), "..", "build", "default", "ridgeline"))
    ap.add_argument("--stand", default="1,10,20,30,60")
    ap.add_argument("--robot", default="1-60,61-66,100,150,200,300,400,520")
    ap.add_argument("--minutes", type=int, default=20)
    ap.add_argument("--seed", type=int, default=1, help="the robot's seed")
    ap.add_argument("--seeds", default="1,2,3", help="the seeds of the standing-still runs")
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    scratch = tempfile.mkdtemp(prefix="ridgeline-sweep-")
    try:
        # The missions run side by side, a few at a time.
        pool = concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs)
        seeds = [int(x) for x in a.seeds.split(",")]
        stands = {(lv, sd): pool.submit(stand_still, a.game, lv, a.minutes, sd, scratch)
                  for lv in levels(a.stand) for sd in seeds}
        robots = {lv: pool.submit(robot, a.game, lv, a.seed, scratch) for lv in levels(a.robot)}
        for (level, seed), job in stands.items():
            deaths = job.result()
            lost = len(deaths) >= 3
            print("stand still, level %d, seed %d: deaths at %s s%s" % (
                level, seed, ", ".join("%.0f" % d for d in deaths) or "none",
                " (mission lost)" if lost else " (alive after %d min)" % a.minutes), flush=True)
        results = {}
        for level, job in robots.items():
            r = job.result()
            if r is None or r.get("level") != level:
                print("robot, level %d: no mission line (or another level played): %s" % (level, r), flush=True)
                continue
            results[level] = r
            print("robot, level %d: %s in %.0f s, %d kills" % (level, "won" if r["won"] else "lost",
                                                             r["game_seconds"], r["kills"]), flush=True)
        for lo, hi in BANDS:
            band = [r for lv, r in results.items() if lo <= lv <= hi]
            if not band:
                continue
            wins = sum(1 for r in band if r["won"])
            print("band %d-%s: %d missions, robot won %d (%.0f %%), mean mission %.0f s of game time" % (
                lo, hi if hi < 10**6 else "", len(band), wins, 100.0 * wins / len(band),
                statistics.mean(r["game_seconds"] for r in band)))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
