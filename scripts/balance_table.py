#!/usr/bin/env python3
"""Plays the upgraded campaign once per seed, each seed in its own process, and prints the balance
over the seeds: per level the wins, and the wall left (lowest, median, highest).

    scripts/balance_table.py [--seeds 1-20] [--jobs 5] [--fortress build/release/app/fortress]

The goals it checks: every level won on all seeds but at most one, and from level 4 on no level
won trivially (a median wall of at most 95 %). Without the shop (seed 1) at least one level of each
world after its third must be lost. It exits with 1 when a goal is missed.
"""
import argparse
import concurrent.futures
import os
import statistics
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
LEVELS_PER_WORLD = 10
TRIVIAL = 95  # a median wall above this, from level 4 on, is a level won without trying
FIRST_JUDGED = 4


def play(fortress, seed, upgrades=True):
    """One campaign; returns {level: (won, wall percent)}."""
    args = [fortress, "sim", "--campaign", "--seed", str(seed)] + (["--upgrades"] if upgrades else [])
    out = subprocess.run(args, capture_output=True, text=True)
    if out.returncode not in (0, 1):
        sys.exit(f"seed {seed}: {' '.join(args)} failed ({out.returncode}): {out.stderr.strip()}")
    rows = {}
    for line in out.stdout.splitlines():
        cells = line.split()
        if len(cells) > 3 and cells[0].isdigit() and cells[1] in ("won", "lost"):
            rows[int(cells[0])] = (cells[1] == "won", int(cells[3].rstrip("%")))
    if not rows:
        sys.exit(f"seed {seed}: no balance table in the output of {' '.join(args)}")
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seeds", default="1-20", help="first-last seed (default 1-20)")
    parser.add_argument("--jobs", type=int, default=5, help="campaigns played at once (default 5)")
    parser.add_argument("--fortress", default=os.path.join(ROOT, "build", "release", "app", "fortress"))
    opts = parser.parse_args()
    first, last = (int(s) for s in opts.seeds.split("-"))
    seeds = list(range(first, last + 1))

    with concurrent.futures.ThreadPoolExecutor(max_workers=opts.jobs) as pool:
        bare = pool.submit(play, opts.fortress, first, False)
        runs = list(pool.map(lambda s: play(opts.fortress, s), seeds))
        bare = bare.result()

    missed = []
    print(f"level  won    wall min  median  max   (seeds {first}-{last}; no shop, seed {first})")
    for level in sorted(runs[0]):
        walls = [run[level][1] for run in runs]
        wins = sum(run[level][0] for run in runs)
        median = statistics.median(walls)
        flags = []
        if wins < len(seeds) - 1:
            flags.append("lost too often")
        if level >= FIRST_JUDGED and median > TRIVIAL:
            flags.append("trivial")
        missed += [f"level {level}: {f}" for f in flags]
        shopless = "won" if bare[level][0] else "lost"
        print(f"{level:5}  {wins:2}/{len(seeds):<2}  {min(walls):6}%  {median:6g}%  {max(walls):3}%   "
              f"{shopless:4}  {' '.join(flags)}")
    for world in range(len(bare) // LEVELS_PER_WORLD):
        late = range(world * LEVELS_PER_WORLD + 4, (world + 1) * LEVELS_PER_WORLD + 1)
        if all(bare[l][0] for l in late):
            missed.append(f"world {world + 1}: every level after its third won without the shop")
    print("\n".join(missed) if missed else "every goal met")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
