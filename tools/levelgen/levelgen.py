#!/usr/bin/env python3
"""Writes the campaign's level layouts: data/levels/layouts/<mode>/<n>.json.

    python3 tools/levelgen/levelgen.py --records data/levels/records --out data/levels/layouts

Each layout is a greybox place (a compound, a street, a depot, a rooftop...) built from boxes, ramps and
round shapes in coloured materials, with its light and fog, the player's spawn point, the soldiers who
stand or patrol there, the spawners and waves that bring more, cover spots and vault links. The level
records give each layout's kill quota: every layout brings in more soldiers than its quota. The output
is deterministic (one seed per layout), so running it again rewrites the same files.
"""

import argparse
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from arenas import cover_arena, sniper_field  # noqa: E402
from places import PLACES  # noqa: E402
from shapes import Layout, look, rgb, shade  # noqa: E402

# Assault layouts the enemy helicopter flies over, the time limits of the timed ones (seconds) and the
# layouts with a secret crate.
HELICOPTER_LAYOUTS = {10, 16, 19, 21, 25, 30}
TIME_LIMITS = {18: 80, 21: 90, 24: 110, 26: 240, 27: 360}
SECRET_CRATE_LAYOUTS = {3, 5, 8, 14, 21, 26, 29}

PALETTES = {
    "dry": {"ground": rgb(0.62, 0.55, 0.42), "wall": rgb(0.74, 0.66, 0.52), "building": rgb(0.82, 0.74, 0.6),
            "accent": rgb(0.55, 0.3, 0.2), "wood": rgb(0.45, 0.32, 0.2), "sandbag": rgb(0.66, 0.6, 0.43),
            "crate": rgb(0.6, 0.45, 0.22), "metal": rgb(0.5, 0.52, 0.55), "rock": rgb(0.6, 0.52, 0.44),
            "leaf": rgb(0.42, 0.5, 0.25), "road": rgb(0.3, 0.29, 0.27), "lamp": rgb(1.0, 0.85, 0.6),
            "sand": rgb(0.76, 0.68, 0.5), "water": rgb(0.2, 0.38, 0.5)},
    "green": {"ground": rgb(0.33, 0.45, 0.27), "wall": rgb(0.55, 0.55, 0.5), "building": rgb(0.7, 0.68, 0.6),
              "accent": rgb(0.25, 0.35, 0.55), "wood": rgb(0.4, 0.28, 0.18), "sandbag": rgb(0.5, 0.48, 0.35),
              "crate": rgb(0.45, 0.4, 0.2), "metal": rgb(0.45, 0.48, 0.5), "rock": rgb(0.5, 0.5, 0.47),
              "leaf": rgb(0.2, 0.42, 0.18), "road": rgb(0.25, 0.25, 0.26), "lamp": rgb(1.0, 0.9, 0.7),
              "sand": rgb(0.5, 0.45, 0.32), "water": rgb(0.16, 0.32, 0.42)},
    "urban": {"ground": rgb(0.42, 0.42, 0.44), "wall": rgb(0.6, 0.58, 0.56), "building": rgb(0.68, 0.62, 0.58),
              "accent": rgb(0.7, 0.22, 0.18), "wood": rgb(0.4, 0.3, 0.22), "sandbag": rgb(0.55, 0.52, 0.42),
              "crate": rgb(0.55, 0.42, 0.25), "metal": rgb(0.55, 0.57, 0.6), "rock": rgb(0.5, 0.5, 0.5),
              "leaf": rgb(0.3, 0.45, 0.25), "road": rgb(0.22, 0.22, 0.24), "lamp": rgb(1.0, 0.82, 0.5),
              "sand": rgb(0.55, 0.5, 0.42), "water": rgb(0.18, 0.3, 0.4)},
    "snow": {"ground": rgb(0.88, 0.9, 0.93), "wall": rgb(0.55, 0.55, 0.58), "building": rgb(0.55, 0.42, 0.34),
             "accent": rgb(0.3, 0.4, 0.3), "wood": rgb(0.35, 0.25, 0.18), "sandbag": rgb(0.7, 0.7, 0.68),
             "crate": rgb(0.5, 0.38, 0.22), "metal": rgb(0.45, 0.47, 0.5), "rock": rgb(0.55, 0.56, 0.6),
             "leaf": rgb(0.2, 0.32, 0.25), "road": rgb(0.6, 0.6, 0.64), "lamp": rgb(1.0, 0.8, 0.55),
             "sand": rgb(0.8, 0.82, 0.86), "water": rgb(0.3, 0.42, 0.5)},
    "industrial": {"ground": rgb(0.36, 0.35, 0.33), "wall": rgb(0.48, 0.46, 0.44), "building": rgb(0.5, 0.55, 0.6),
                   "accent": rgb(0.85, 0.6, 0.15), "wood": rgb(0.42, 0.3, 0.2), "sandbag": rgb(0.5, 0.47, 0.38),
                   "crate": rgb(0.3, 0.45, 0.6), "metal": rgb(0.6, 0.62, 0.64), "rock": rgb(0.45, 0.44, 0.42),
                   "leaf": rgb(0.3, 0.4, 0.25), "road": rgb(0.2, 0.2, 0.21), "lamp": rgb(1.0, 0.75, 0.45),
                   "sand": rgb(0.5, 0.46, 0.4), "water": rgb(0.15, 0.25, 0.3)},
}

LOOKS = {
    "noon": look(rgb(0.55, 0.7, 0.9), rgb(0.42, 0.44, 0.48), (55, -30, 0), rgb(1.0, 0.97, 0.9), 1.05),
    "haze": look(rgb(0.78, 0.72, 0.6), rgb(0.45, 0.42, 0.38), (40, 60, 0), rgb(1.0, 0.9, 0.75), 1.0,
                 fog=(rgb(0.78, 0.72, 0.6), 35, 170)),
    "dusk": look(rgb(0.85, 0.5, 0.35), rgb(0.36, 0.3, 0.32), (14, -70, 0), rgb(1.0, 0.7, 0.45), 0.95,
                 fog=(rgb(0.7, 0.45, 0.38), 50, 200)),
    "night": look(rgb(0.05, 0.07, 0.13), rgb(0.26, 0.28, 0.36), (50, 140, 0), rgb(0.55, 0.62, 0.85), 0.45,
                  fog=(rgb(0.06, 0.08, 0.14), 30, 140)),
    "overcast": look(rgb(0.62, 0.65, 0.68), rgb(0.48, 0.48, 0.5), (65, 20, 0), rgb(0.85, 0.87, 0.9), 0.8,
                     fog=(rgb(0.62, 0.65, 0.68), 40, 180)),
    "snowfog": look(rgb(0.82, 0.85, 0.9), rgb(0.55, 0.56, 0.6), (35, -20, 0), rgb(0.95, 0.96, 1.0), 0.85,
                    fog=(rgb(0.85, 0.87, 0.9), 20, 110)),
    "marsh": look(rgb(0.55, 0.6, 0.55), rgb(0.4, 0.44, 0.4), (45, 80, 0), rgb(0.9, 0.95, 0.85), 0.8,
                  fog=(rgb(0.55, 0.6, 0.55), 12, 75)),
    "morning": look(rgb(0.7, 0.8, 0.92), rgb(0.44, 0.44, 0.46), (25, 100, 0), rgb(1.0, 0.92, 0.8), 1.0,
                    fog=(rgb(0.75, 0.8, 0.88), 60, 240)),
}

# Assault: (name, place kind, palette, look, half width, half depth, what the player sees).
ASSAULT = [
    ("Walled Compound", "compound", "dry", "noon", 30, 30, "a walled compound with a house, sheds and two watchtowers"),
    ("Market Street", "street", "urban", "noon", 20, 55, "a long street of houses with parked cars and a barricade"),
    ("Container Depot", "depot", "industrial", "overcast", 40, 40, "rows of stacked containers, a warehouse and a crane"),
    ("Rooftop Block", "rooftops", "urban", "morning", 36, 36, "flat roofs at three heights with stairs up from the yard"),
    ("Hillside Village", "village", "green", "morning", 38, 38, "huts, a well and stone walls below a terrace"),
    ("Fuel Depot", "refinery", "industrial", "haze", 40, 40, "storage tanks in bunds, pipe racks and a catwalk"),
    ("Ruined Town", "ruins", "dry", "haze", 36, 40, "broken walls, fallen pillars and a roofless church"),
    ("Warehouse Yard", "depot", "urban", "dusk", 36, 44, "a container yard at dusk beside a warehouse"),
    ("Rail Yard", "trainyard", "industrial", "overcast", 36, 44, "goods wagons on four tracks, a platform and a signal box"),
    ("Desert Airfield", "airfield", "dry", "noon", 44, 44, "a runway, two open hangars, a parked plane and a tower"),
    ("Hill Fort", "fortress", "green", "dusk", 34, 40, "a walled fort with ramparts and a keep"),
    ("Night Compound", "compound", "dry", "night", 34, 34, "the compound by night, lit by lamps"),
    ("Old Quarter", "street", "dry", "haze", 22, 60, "a narrow old street of tall houses"),
    ("Harbour Stores", "depot", "green", "morning", 42, 38, "harbour stores: stacked containers and a crane"),
    ("Stone Quarry", "quarry", "dry", "noon", 38, 42, "stepped rock terraces, haul roads and spoil heaps"),
    ("Radar Station", "airfield", "snow", "snowfog", 42, 42, "a snowbound airstrip with hangars and a tower"),
    ("Burnt Village", "village", "dry", "dusk", 36, 40, "a village of huts at dusk"),
    ("Canyon Ruins", "ruins", "dry", "noon", 30, 46, "ruins in a canyon, against the clock"),
    ("Mountain Base", "fortress", "snow", "snowfog", 36, 42, "a snowy hill fort with ramparts"),
    ("Night Street", "street", "urban", "night", 20, 58, "a street by night under its lamps"),
    ("Oil Refinery", "refinery", "dry", "dusk", 44, 40, "a refinery at dusk, against the clock"),
    ("Prison Yard", "compound", "urban", "overcast", 36, 36, "a grey walled yard with a block and towers"),
    ("Freight Terminal", "trainyard", "urban", "night", 38, 46, "a rail terminal by night"),
    ("Suburb Roofs", "rooftops", "green", "noon", 38, 38, "suburban flat roofs, against the clock"),
    ("Missile Site", "refinery", "snow", "overcast", 42, 42, "snowbound tanks and racks of a missile site"),
    ("Snow Camp", "village", "snow", "snowfog", 38, 38, "a snow camp of huts and trees"),
    ("Marsh Depot", "depot", "green", "marsh", 38, 40, "a depot in the marsh fog"),
    ("Old Church", "ruins", "urban", "overcast", 38, 42, "a ruined quarter round an old church"),
    ("Lower Quarry", "quarry", "industrial", "dusk", 40, 44, "a deep quarry at dusk"),
    ("Command Fortress", "fortress", "industrial", "night", 40, 46, "the enemy's fortress by night"),
]

# Sniper: (name, target place, lookout, lookout height, palette, look, field depth).
SNIPER = [
    ("Desert Camp", "camp", "tower", 8, "dry", "noon", 70),
    ("Harbour Watch", "harbour", "roof", 7, "green", "morning", 72),
    ("Town Square", "square", "roof", 9, "urban", "overcast", 75),
    ("Border Post", "checkpoint", "cliff", 8, "dry", "haze", 78),
    ("Oil Field", "oilfield", "tower", 10, "industrial", "dusk", 80),
    ("Village Market", "market", "cliff", 7, "green", "noon", 72),
    ("Hill Camp", "compound", "tower", 9, "dry", "morning", 82),
    ("River Bridge", "bridge", "cliff", 8, "green", "overcast", 80),
    ("Night Harbour", "harbour", "roof", 8, "urban", "night", 76),
    ("Snow Camp", "camp", "tower", 10, "snow", "snowfog", 70),
    ("Dusty Checkpoint", "checkpoint", "roof", 8, "dry", "dusk", 84),
    ("Refinery Yard", "oilfield", "cliff", 9, "industrial", "overcast", 86),
    ("Snowy Square", "square", "tower", 10, "snow", "morning", 78),
    ("Marsh Compound", "compound", "roof", 7, "green", "marsh", 66),
    ("Night Bridge", "bridge", "tower", 9, "urban", "night", 80),
    ("Bazaar", "market", "roof", 10, "dry", "haze", 88),
]

# Cover mode: (name, cover style, palette, look).
COVER = [
    ("Sandbag Lines", "walls", "dry", "noon"),
    ("Parking Lot", "cars", "urban", "overcast"),
    ("Dockside", "containers", "industrial", "morning"),
    ("Crate Store", "crates", "dry", "haze"),
    ("Overpass", "overpass", "urban", "dusk"),
    ("Trench Line", "trench", "green", "overcast"),
    ("Night Lot", "cars", "urban", "night"),
    ("Bunker Approach", "bunker", "snow", "snowfog"),
    ("Container Maze", "containers", "green", "marsh"),
    ("Last Stand", "bunker", "industrial", "night"),
]

SNIPER_TARGETS = {
    "camp": "a tent camp round a fire", "harbour": "a harbour of piers and boats",
    "square": "a town square with a fountain", "checkpoint": "a border checkpoint with bunkers",
    "oilfield": "an oil field of pumps", "market": "a market of awnings",
    "compound": "a walled camp with a radio mast", "bridge": "a guarded river bridge",
}
COVER_STYLES = {
    "walls": "lines of sandbag walls", "cars": "rows of parked cars", "containers": "rows of shipping containers",
    "crates": "stacks of crates", "overpass": "sandbag lines under a road overpass",
    "trench": "trench lips and sandbag lines", "bunker": "sandbag lines before a concrete bunker",
}

MODES = {"assault": ASSAULT, "sniper": SNIPER, "cover": COVER}


# ---- keeping people out of walls -------------------------------------------------------------------
def _inside(box, x, y, z, pad):
    """Whether a standing soldier at (x, y, z) with radius `pad` overlaps an upright box or cylinder."""
    pitch, yaw, roll = box["turn"]
    cx, cy, cz = box["at"]
    sx, sy, sz = box["size"]
    if box["shape"] == "cylinder":
        if abs(roll) > 1 or abs(pitch) > 1:
            half = (sy, sx / 2, sx / 2)
        else:
            half = (sx / 2, sy, sz / 2)
    elif box["shape"] == "sphere":
        half = (sx / 2, sy / 2, sz / 2)
    else:
        half = (sx / 2, sy / 2, sz / 2)
    if abs(pitch) > 1:  # a ramp: its bounding height
        half = (half[0], max(half[1], abs(math.sin(math.radians(pitch))) * sz / 2 + 0.3), half[2])
    if y + 1.8 <= cy - half[1] + 0.01 or y >= cy + half[1] - 0.01:
        return False
    a = math.radians(-yaw)
    dx, dz = x - cx, z - cz
    lx = dx * math.cos(a) + dz * math.sin(a)
    lz = -dx * math.sin(a) + dz * math.cos(a)
    return abs(lx) < half[0] + pad and abs(lz) < half[2] + pad


def _ground_under(lay, x, y, z):
    """The top of an unpitched box within 0.3 m below (x, y, z), or None."""
    for box in lay.boxes:
        if box["shape"] != "box" or abs(box["turn"][0]) > 1 or abs(box["turn"][2]) > 1:
            continue
        top = box["at"][1] + box["size"][1] / 2
        if not (y - 0.3 <= top <= y + 0.05):
            continue
        a = math.radians(-box["turn"][1])
        dx, dz = x - box["at"][0], z - box["at"][2]
        lx = dx * math.cos(a) + dz * math.sin(a)
        lz = -dx * math.sin(a) + dz * math.cos(a)
        if abs(lx) <= box["size"][0] / 2 - 0.6 and abs(lz) <= box["size"][2] / 2 - 0.6:
            return top
    return None


def free_spot(lay, spot, pad=0.9, seen=None):
    """The spot, or the nearest free standing place round it on the same level (one `seen` accepts, when
    given)."""
    x, z = spot[0], spot[1]
    y = spot[2] if len(spot) > 2 else 0.0
    for ring in range(0, 40):
        r = ring * 0.75
        for k in range(max(1, ring * 6)):
            a = 2 * math.pi * k / max(1, ring * 6)
            px, pz = x + r * math.cos(a), z + r * math.sin(a)
            if abs(px) > lay.half_x - 1.5 or abs(pz) > lay.half_z - 1.5:
                continue
            if _ground_under(lay, px, y, pz) is None:
                continue
            if any(_inside(b, px, y, pz, pad) for b in lay.boxes):
                continue
            if seen is not None and not seen((px, y, pz)):
                continue
            return (px, y, pz)
    raise SystemExit("layout %s %d: no free place near %s" % (lay.mode, lay.number, spot))


# ---- the sniper's sight lines ---------------------------------------------------------------------
# A standing player's eye above his feet (the body's middle at half the 2 m capsule plus the walker's
# standing camera height), and where a shot must land on a standing soldier.
EYE_HEIGHT = 1.0 + 0.89
CHEST_HEIGHT, HEAD_HEIGHT = 1.3, 1.65
# Wave soldiers come in round their point: the lookout sees this far round it too.
WAVE_REACH = 1.5


def _unturn(turn, v):
    """v in the frame of a shape turned by Euler angles `turn` (yaw after pitch after roll)."""
    x, y, z = v
    ay, ax, az = (math.radians(-a) for a in (turn[1], turn[0], turn[2]))
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    return x, y, z


def _crosses(box, a, b):
    """Whether the segment a-b passes through the shape (a cylinder as its bounding box)."""
    c = box["at"]
    sx, sy, sz = box["size"]
    if box["shape"] == "sphere":
        d = [b[i] - a[i] for i in range(3)]
        dd = sum(x * x for x in d)
        t = max(0.0, min(1.0, sum((c[i] - a[i]) * d[i] for i in range(3)) / dd)) if dd else 0.0
        return math.dist([a[i] + d[i] * t for i in range(3)], c) < max(sx, sy, sz) / 2
    half = (sx / 2, sy, sz / 2) if box["shape"] == "cylinder" else (sx / 2, sy / 2, sz / 2)
    p = _unturn(box["turn"], [a[i] - c[i] for i in range(3)])
    d = _unturn(box["turn"], [b[i] - a[i] for i in range(3)])
    lo, hi = 0.0, 1.0
    for i in range(3):
        if abs(d[i]) < 1e-7:
            if abs(p[i]) > half[i]:
                return False
            continue
        t0, t1 = sorted(((-half[i] - p[i]) / d[i], (half[i] - p[i]) / d[i]))
        lo, hi = max(lo, t0), min(hi, t1)
        if lo > hi:
            return False
    return True


def in_sight(lay, spot, reach=0.0):
    """Whether the lookout eye sees the chest and head of a soldier at `spot`, and `reach` round it."""
    sx, sy, sz = lay.spawn["at"]
    eye = (sx, sy + EYE_HEIGHT, sz)
    x, y, z = spot
    feet = [(x, z)] + ([(x + reach * dx, z + reach * dz) for dx, dz in ((1, 0), (-1, 0), (0, 1), (0, -1))]
                       if reach else [])
    return not any(_crosses(b, eye, (fx, y + h, fz)) for fx, fz in feet for h in (CHEST_HEIGHT, HEAD_HEIGHT)
                   for b in lay.boxes)


# ---- the three modes -------------------------------------------------------------------------------
def assault_layout(n, record):
    name, kind, palette, light, hx, hz, place = ASSAULT[n - 1]
    rng = random.Random(1000 + n)
    lay = Layout("assault", n, name, place, hx, hz)
    pal = PALETTES[palette]
    lay.look = LOOKS[light]
    spots = PLACES[kind](lay, rng, pal)
    quota = record["minKills"]
    # Soldiers on their posts, about half walking a short beat; a trickle spawner brings the rest and a few
    # more, so the quota can always be met.
    posts = [free_spot(lay, p) for p in spots["posts"]]
    placed = min(len(posts), max(4, (quota * 2) // 3))
    for i, (x, y, z) in enumerate(posts[:placed]):
        yaw = math.degrees(math.atan2(lay.spawn["at"][0] - x, lay.spawn["at"][2] - z))
        beat = ()
        if i % 2 == 1:
            bx, by, bz = free_spot(lay, (x + rng.uniform(-5, 5), z + rng.uniform(-5, 5), y))
            beat = ((x, y, z), (bx, by, bz))
        lay.soldier(x, z, yaw, y=y, patrol=beat)
    extra = quota + 3 - placed
    arrivals = [free_spot(lay, p) for p in spots["arrivals"]]
    goals = [free_spot(lay, p) for p in spots["goals"]]
    lay.spawner(arrivals, goals, extra, alive=3, start_delay=3.0, delay=10.0)
    # The record marks the helicopter, the crate and the timer; the tables stand in for an older record.
    lay.helicopter = record.get("helicopter", n in HELICOPTER_LAYOUTS) or needs(record, "isDestroyChopper")
    lay.time_limit = record.get("timeLimit", TIME_LIMITS.get(n, 0))
    if record.get("secretCrate", n in SECRET_CRATE_LAYOUTS) or needs(record, "isCollectDrop"):
        corner = free_spot(lay, (lay.half_x * 0.8 * (1 if n % 2 else -1), lay.half_z * 0.85))
        lay.secret_crate = corner
    return lay


def sniper_layout(n, record):
    name, target, kind, height, palette, light, depth = SNIPER[n - 1]
    rng = random.Random(2000 + n)
    seen_from = {"tower": "watchtower", "roof": "rooftop", "cliff": "clifftop"}[kind]
    lay = Layout("sniper", n, name, "%s seen from a %s" % (SNIPER_TARGETS[target], seen_from), 40, depth)
    pal = PALETTES[palette]
    lay.look = sniper_look(LOOKS[light])
    cz, points = sniper_field(lay, rng, pal, target, kind, height)
    quota = record["minKills"]
    # One wave of the whole quota, or two when there are more than two soldiers: every one of them counts.
    sizes = [quota] if quota <= 2 else [quota - quota // 2, quota // 2]
    # The sniper shoots from his lookout: every soldier's place is in its sight.
    # Each wave point keeps its own ground, apart from the others.
    placed = []
    for p in points:
        placed.append(free_spot(lay, p, seen=lambda q: in_sight(lay, q, WAVE_REACH) and all(
            math.dist(q[::2], o[::2]) >= 2 * WAVE_REACH for o in placed)))
    points = placed
    patrol = free_spot(lay, (points[0][0] + 8, points[0][2] - 6), seen=lambda q: in_sight(lay, q))
    escape = free_spot(lay, (-lay.half_x + 4, lay.half_z - 4))
    lay.wave_spawner(points, sizes, patrol, escape, diameter=3.0, first_delay=1.0, between=3.0)
    for k in range(3):
        lay.cover_at(*(free_spot(lay, (points[k % len(points)][0] + 2.5, points[k % len(points)][2] - 2.5))[::2]))
    return lay


def sniper_look(base):
    """A range's fog thins out so the far place stays in sight through the scope."""
    out = json.loads(json.dumps(base))
    if "fog" in out:
        out["fog"]["start"] = max(out["fog"]["start"], 70)
        out["fog"]["end"] = max(out["fog"]["end"] * 1.5, 240)
    return out


# The cover mode's enemy posts: where a wave's enemies stand and fire from, in the far part of the arena;
# every other post has a cover slot on it, behind a knee-high row of sandbags (low enough for the
# player's gun to see the enemy's legs over it).
COVER_POSTS = [(-15, 22), (-9, 28), (-3, 22), (3, 28), (9, 22), (15, 28), (-12, 31), (12, 31)]
COVER_WAVE_DELAY = 10.0
COVER_WAVE_ALIVE = 3


def cover_stand(lay, block):
    """Where the player takes cover at a block: at its east end, just south of it, so the block shields
    his side while his gun's line north stays clear (the gun sees past it, crouched or standing)."""
    x, z, w, d, _ = block
    return free_spot(lay, (x + w / 2 + 0.7, z - d / 2 - 0.1), pad=0.5)


def cover_stands(lay, line_blocks, waves):
    """One cover per wave, a line further north each wave; past the last line the other blocks of that line."""
    stands = []
    for k in range(waves):
        line = min(k, len(line_blocks) - 1)
        blocks = sorted(line_blocks[line], key=lambda b: abs(b[0]))
        stands.append(cover_stand(lay, blocks[(k - line) % len(blocks)]))
    return stands


def cover_posts(lay, pal):
    posts = [free_spot(lay, p) for p in COVER_POSTS]
    slots = []
    for j, (x, _, z) in enumerate(posts):
        if j % 2 == 0:
            lay.block("Enemy Sandbags %d" % (j + 1), x, z - 1.3, 2.4, 0.5, 0.4, pal["sandbag"])
            slots.append(j)
    return posts, slots


def cover_layout(n, record):
    name, style, palette, light = COVER[n - 1]
    rng = random.Random(3000 + n)
    lay = Layout("cover", n, name, COVER_STYLES[style], 26, 40)
    pal = PALETTES[palette]
    lay.look = LOOKS[light]
    arena_points, line_blocks = cover_arena(lay, rng, pal, style)
    points = [free_spot(lay, p) for p in arena_points]
    posts, slot_posts = cover_posts(lay, pal)
    quota = record["minKills"]
    total = quota + 2
    size = 4 if quota <= 12 else 6
    sizes = [size] * (total // size) + ([total % size] if total % size else [])
    stands = cover_stands(lay, line_blocks, len(sizes))
    for k, count in enumerate(sizes):
        picked = [(k * 3 + j) % len(posts) for j in range(min(max(count, 4), 6))]
        lay.cover_wave(stands[k], points, [posts[j] for j in picked], [posts[j] for j in picked if j in slot_posts],
                       count, alive=COVER_WAVE_ALIVE, delay=COVER_WAVE_DELAY, grenades=style in ("trench", "bunker"))
    # The mode has no soldiers of the other modes: no cover spots or vaults of theirs.
    lay.cover = []
    lay.links = []
    return lay


BUILDERS = {"assault": assault_layout, "sniper": sniper_layout, "cover": cover_layout}


def needs(record, condition):
    return any(c.get("condition") == condition for c in record.get("conditions", []))


def read_records(folder, mode):
    path = os.path.join(folder, mode + ".json")
    with open(path, encoding="utf-8") as f:
        levels = json.load(f)["levels"]
    return {r["level"]: r for r in levels}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--records", default=os.path.join(root, "data", "levels", "records"))
    parser.add_argument("--out", default=os.path.join(root, "data", "levels", "layouts"))
    args = parser.parse_args()
    for mode, table in MODES.items():
        records = read_records(args.records, mode)
        os.makedirs(os.path.join(args.out, mode), exist_ok=True)
        for n in range(1, len(table) + 1):
            if n not in records:
                raise SystemExit("%s: no record for layout %d" % (mode, n))
            lay = BUILDERS[mode](n, records[n])
            if lay.enemy_count() < records[n]["minKills"]:
                raise SystemExit("%s %d: %d soldiers for a quota of %d" % (mode, n, lay.enemy_count(),
                                                                        records[n]["minKills"]))
            with open(os.path.join(args.out, mode, "%d.json" % n), "w", encoding="utf-8") as f:
                json.dump(lay.to_json(), f, indent=1)
                f.write("\n")
    print("wrote %d layouts to %s" % (sum(len(t) for t in MODES.values()), args.out))


if __name__ == "__main__":
    main()
