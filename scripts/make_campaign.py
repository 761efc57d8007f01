#!/usr/bin/env python3
"""Writes assets/levels/campaign.json from the table below: thirty levels in three worlds of ten.

Each world has its land, its mix of kinds (a kind new to the world comes first in small numbers)
and its boss on the tenth level. Within a world the enemy count and the total health never fall: a
level tuned lighter than the one before is raised to its total health, and the script stops rather
than write a file that breaks the rule. Re-run it after changing the table, then play
`fortress sim --campaign --upgrades --seeds 1-20` to see the balance.
"""
import json
import os
import sys

# Base health of each kind as the unit files give it.
HEALTH = {"SwordFighter": 120, "Flyer": 70, "Gunner": 90, "Burrower": 110, "Brute": 420,
          "Grenadier": 100, "Bomber": 80, "Summoner": 150}

# Boss names are string-table keys (assets/strings/).
# world: land, the level (1..10 in the world) at which each kind joins, health factor at the
# world's first and last level, enemies at the first level and added per level, start experience,
# the boss: its kind, name, scale, blow, speed, health as so many times the level's strongest unit
# ("times", default 12) and the escorts that follow it ("escorts", by kind and number, "escortWait"
# seconds after it);
# optionally the seconds between waves ("gap", default 8) and between two units of a group ("rate",
# default 0.8): a world whose waves come closer together presses the wall harder.
WORLDS = [
    {"land": "meadow", "joins": {"SwordFighter": 1, "Flyer": 2, "Gunner": 4, "Burrower": 7},
     "health": (2.7, 4.0), "count": (10, 2.0), "exp": 200,
     "boss": {"kind": "Brute", "name": "boss.hills", "scale": 1.6,
              "damage": 80, "speed": 0.45}},
    {"land": "desert", "joins": {"SwordFighter": 1, "Gunner": 1, "Burrower": 1, "Grenadier": 2,
                                 "Brute": 2, "Bomber": 6},
     "health": (5.0, 6.6), "count": (18, 2.5), "exp": 300, "gap": 4, "rate": 0.5,
     "boss": {"kind": "Brute", "name": "boss.dunes", "scale": 1.8,
              "damage": 120, "speed": 0.6, "times": 10, "escortWait": 18,
              "escorts": {"Gunner": 2}}},
    {"land": "snow", "joins": {"SwordFighter": 1, "Flyer": 1, "Grenadier": 1, "Bomber": 1,
                               "Summoner": 2, "Brute": 4, "Burrower": 7},
     "health": (3.8, 5.5), "count": (22, 2.5), "exp": 400,
     "boss": {"kind": "Summoner", "name": "boss.frost", "scale": 1.9,
              "damage": 0, "speed": 0.5}},
]

# Every group's health is its kind's base × the world's factor × this.
HEALTH_SCALE = float(os.environ.get("CAMPAIGN_HEALTH_SCALE", "1"))

# Per level, a further factor on its units' health, found by playing the campaign with the autopilot
# (`fortress sim --campaign --upgrades`): levels won too easily got more, levels lost got less.
TUNING = [1.00, 1.00, 1.00, 1.22, 1.15, 1.06, 1.15, 1.12, 0.80, 1.00, 1.25, 1.15, 1.27, 1.10, 0.90, 1.00, 1.12, 1.00, 1.00, 0.90, 1.00, 1.08, 1.00, 1.05, 1.12, 1.00, 1.00, 1.00, 1.00, 0.95]

# Per level, how closely its units follow each other where the world's pace is not the right one:
# "gap" (seconds between waves), "rate" (between two units of a group) and "pause" (between two
# groups of a wave, default 2). Groups that come on each other's heels split the archers' fire, so
# a few units reach the wall; more health instead tips a level from held untouched to lost.
PACE = {14: {"pause": 1}, 15: {"gap": 5}, 18: {"pause": 1.75}, 19: {"pause": 1.9}}

# How often each kind comes once it has joined (a share of the level's count).
WEIGHT = {"SwordFighter": 5, "Flyer": 3, "Gunner": 3, "Burrower": 2, "Brute": 1, "Grenadier": 2,
          "Bomber": 2, "Summoner": 1}


def level_groups(world, step):
    """The kinds of a level and how many of each, newest kind in small numbers."""
    kinds = [k for k, at in world["joins"].items() if at <= step]
    count = int(round(world["count"][0] + world["count"][1] * (step - 1)))
    fresh = [k for k in kinds if world["joins"][k] == step and step > 1]
    groups = {k: 2 if k != "Brute" else 1 for k in fresh}
    rest = [k for k in kinds if k not in fresh]
    left = count - sum(groups.values())
    total = sum(WEIGHT[k] for k in rest)
    for k in rest:
        groups[k] = max(1, left * WEIGHT[k] // total)
    # Whatever rounding left goes to the first kind of the world.
    groups[rest[0]] += count - sum(groups.values())
    return groups


def make_level(number, world, step):
    lo, hi = world["health"]
    factor = (lo + (hi - lo) * (step - 1) / 9) * HEALTH_SCALE * TUNING[number - 1]
    groups = level_groups(world, step)
    waves_count = 2 + (step - 1) // 3
    waves = [[] for _ in range(waves_count)]
    pace = {"gap": world.get("gap", 8), "rate": world.get("rate", 0.8), "pause": 2, **PACE.get(number, {})}
    rate = pace["rate"]
    # Spread every kind over the waves, front-loading the weak ones.
    for kind, n in groups.items():
        per = [n // waves_count + (1 if i < n % waves_count else 0) for i in range(waves_count)]
        for i, m in enumerate(per):
            if m > 0:
                waves[i].append({"wait": 0 if not waves[i] else pace["pause"], "enemy": "Enemy." + kind,
                                 "numberEnemy": m, "rate": rate if kind != "Brute" else 2 * rate,
                                 "customHealth": int(HEALTH[kind] * factor)})
    out = [{"wait": 2 if i == 0 else pace["gap"], "enemySpawns": w} for i, w in enumerate(waves) if w]
    if step == 10:
        b = world["boss"]
        # Much more health than anything else of the level: "times" (twelve) its strongest unit.
        strongest = max(g["customHealth"] for w in out for g in w["enemySpawns"])
        boss = {"wait": 2, "enemy": "Enemy." + b["kind"], "numberEnemy": 1, "rate": 1,
                "customHealth": strongest * b.get("times", 12), "customSpeed": b["speed"],
                "customScale": b["scale"],
                "bossName": b["name"]}
        if b["damage"]:
            boss["customAttackDmg"] = b["damage"]
        # A boss alone takes every archer's arrows and is stopped by each hit before its blow lands;
        # escorts that come behind it (as strong as their kind elsewhere in the level) shoot at the
        # wall while the archers are busy with the boss.
        escorts = [{"wait": b.get("escortWait", 1) if i == 0 else 1, "enemy": "Enemy." + kind,
                    "numberEnemy": n, "rate": rate, "customHealth": int(HEALTH[kind] * factor)}
                   for i, (kind, n) in enumerate(b.get("escorts", {}).items())]
        out.append({"wait": 10, "enemySpawns": [boss] + escorts})
    return {"level": number, "defaultExp": world["exp"] + 25 * (step - 1),
            "backgroundSprite": world["land"], "Waves": out}


def totals(level):
    groups = [g for w in level["Waves"] for g in w["enemySpawns"]]
    return (sum(g["numberEnemy"] for g in groups),
            sum(g["numberEnemy"] * g["customHealth"] for g in groups))


def main():
    levels = []
    for w, world in enumerate(WORLDS):
        previous = (0, 0)
        for step in range(1, 11):
            level = make_level(w * 10 + step, world, step)
            # A level tuned lighter than the one before still asks at least the same total health.
            while totals(level)[1] < previous[1]:
                TUNING[w * 10 + step - 1] *= 1.02
                level = make_level(w * 10 + step, world, step)
            now = totals(level)
            if now[0] < previous[0] or now[1] < previous[1]:
                sys.exit(f"level {level['level']}: {now} falls below {previous}")
            previous = now
            levels.append(level)
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    path = os.path.join(root, "assets", "levels", "campaign.json")
    with open(path, "w") as f:
        f.write('{\n  "levels": [\n')
        f.write(",\n".join("    " + json.dumps(l) for l in levels))
        f.write("\n  ]\n}\n")
    for l in levels:
        print(l["level"], l["backgroundSprite"], *totals(l))


if __name__ == "__main__":
    main()
