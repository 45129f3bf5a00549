"""Sniper ranges and cover-mode arenas.

A Sniper layout puts the player on a lookout (a tower, a roof or a cliff with a way down) at the south
end of a long field and the soldiers' place far to the north. A cover-mode layout is a short arena of
cover lines the player fights from while waves come in from the far end.
"""

import math

from shapes import shade


def lookout(lay, pal, kind, height):
    """The player's high place at the south end, with a ramp down to the field."""
    hz = lay.half_z
    z = -hz + 7
    if kind == "tower":
        for ox in (-1.8, 1.8):
            for oz in (-1.8, 1.8):
                lay.block("Lookout Leg", ox, z + oz, 0.4, 0.4, height, pal["wood"])
        lay.block("Lookout Deck", 0, z, 5, 5, 0.3, pal["wood"], y0=height - 0.3)
        lay.block("Lookout Rail", 0, z + 2.4, 5, 0.2, 1.0, pal["wood"], y0=height)
    elif kind == "roof":
        lay.block("Lookout House", 0, z, 9, 7, height, pal["building"])
        lay.block("Lookout Parapet", 0, z + 3.4, 9, 0.3, 0.9, shade(pal["building"], 0.8), y0=height)
    else:
        lay.block("Lookout Cliff", 0, z, 16, 9, height, pal["rock"])
        lay.block("Lookout Boulder", 3, z + 3, 2.0, 1.6, 1.2, shade(pal["rock"], 0.8), y0=height)
    # The way down runs east along the lookout's side.
    length = height * 2.6
    lay.ramp("Lookout Way Down", 9.5 + length, z, -90.0, length, 0.0, height, 2.5, shade(pal["wood"], 0.9))
    lay.block("Lookout Landing", 7.0, z, 5.0, 2.5, height, shade(pal["wood"], 0.9))
    lay.block("Lookout Walkway", 4.5 if kind == "tower" else 6.0, z, 4.0 if kind == "tower" else 1.0, 2.5, 0.3,
              pal["wood"], y0=height - 0.3)
    lay.player(0, z, 0, y=height)


def sniper_field(lay, rng, pal, target, lookout_kind, height):
    """The long field and the soldiers' place `target` at its north end."""
    hx, hz = lay.half_x, lay.half_z
    lay.floor(pal["ground"])
    lay.fence(pal["rock"], height=5.0)
    lookout(lay, pal, lookout_kind, height)
    cz = hz * 0.55
    for k in range(8):
        x, z = rng.uniform(-hx + 4, hx - 4), rng.uniform(-hz * 0.5, hz * 0.2)
        lay.round("Field Tree %d" % (k + 1), x, z, 0.4, 3.5, pal["wood"])
        lay.ball("Field Tree %d Crown" % (k + 1), x, 4.3, z, 3.0, pal["leaf"])
    for k in range(4):
        lay.ramp("Field Mound %d" % (k + 1), rng.uniform(-hx + 6, hx - 6), rng.uniform(-hz * 0.4, hz * 0.1),
                 rng.uniform(0, 360), 4.0, 0.0, 1.0, 5.0, pal["sand"], 1.0)
    points = TARGETS[target](lay, rng, pal, cz)
    return cz, points


def _camp(lay, rng, pal, cz):
    for k, (x, z) in enumerate(((-8, 4), (0, 8), (8, 4), (-4, -4), (6, -5))):
        lay.block("Tent %d" % (k + 1), x, cz + z, 4, 5, 2.2, shade(pal["accent"], 0.9 + 0.05 * k))
    lay.round("Camp Fire", 0, cz, 1.2, 0.4, pal["rock"])
    lay.lamp(0, 1.5, cz, pal["lamp"], rng=10, intensity=2.2)
    return [(0, cz - 3), (-6, cz + 0.5), (5, cz + 0.5)]


def _harbour(lay, rng, pal, cz):
    hx = lay.half_x
    lay.block("Harbour Water", 0, cz + 14, 2 * hx - 1, 14, 0.05, pal["water"])
    for k, x in enumerate((-14, 0, 14)):
        lay.block("Pier %d" % (k + 1), x, cz + 10, 4, 12, 0.4, pal["wood"])
        lay.block("Boat %d" % (k + 1), x + 4.5, cz + 13, 3, 8, 1.5, shade(pal["accent"], 1.1 - 0.2 * k))
    lay.block("Harbour Office", -10, cz - 2, 8, 6, 3.5, pal["building"])
    for k in range(4):
        lay.block("Harbour Crate %d" % (k + 1), rng.uniform(-6, 12), cz + rng.uniform(-3, 2), 1.4, 1.4, 1.4, pal["crate"])
    return [(0, cz + 6), (-14, cz + 8), (14, cz + 8), (-4, cz - 2)]


def _square(lay, rng, pal, cz):
    for k, (x, z, w, d) in enumerate(((-16, 0, 8, 18), (16, 0, 8, 18), (0, 12, 24, 6))):
        lay.block("Square House %d" % (k + 1), x, cz + z, w, d, rng.uniform(6, 10), shade(pal["building"], 0.9 + 0.1 * k))
    lay.round("Fountain", 0, cz, 4, 0.8, pal["rock"])
    lay.round("Statue", 0, cz, 0.8, 3.0, pal["metal"], y0=0.8)
    return [(0, cz - 4), (-8, cz + 5), (8, cz + 5), (0, cz + 7)]


def _checkpoint(lay, rng, pal, cz):
    lay.block("Border Road", 0, cz, 8, 40, 0.05, pal["road"])
    lay.block("Guard Booth", 6, cz, 3, 3, 2.8, pal["building"])
    lay.block("Boom Gate", 0, cz, 8, 0.3, 0.3, pal["accent"], y0=1.0)
    for x in (-10, 10):
        lay.block("Bunker", x, cz + 6, 5, 4, 2.2, pal["sandbag"])
    lay.block("Truck", -2, cz - 8, 2.5, 7, 2.8, pal["accent"])
    return [(3, cz - 2), (-6, cz + 2), (8, cz + 3)]


def _oilfield(lay, rng, pal, cz):
    for k, x in enumerate((-14, -2, 10)):
        lay.block("Pump Base %d" % (k + 1), x, cz + (k % 2) * 6, 3, 5, 1.0, pal["metal"])
        lay.block("Pump Arm %d" % (k + 1), x, cz + (k % 2) * 6, 0.5, 6, 0.5, pal["accent"], y0=3.0)
        lay.block("Pump Post %d" % (k + 1), x, cz + (k % 2) * 6, 0.5, 0.5, 3.0, pal["metal"], y0=1.0)
    lay.round("Oil Tank", 16, cz + 10, 8, 6, pal["metal"])
    return [(-8, cz + 2), (4, cz - 1), (12, cz + 3)]


def _market(lay, rng, pal, cz):
    for k in range(8):
        x, z = -18 + (k % 4) * 12, (k // 4) * 9 - 4
        lay.block("Stall %d" % (k + 1), x, cz + z, 4, 3, 0.9, pal["wood"])
        lay.block("Stall %d Awning" % (k + 1), x, cz + z, 4.4, 3.4, 0.15, shade(pal["accent"], 0.7 + 0.07 * k), y0=2.4)
    return [(-12, cz), (0, cz + 1), (12, cz), (6, cz - 6)]


def _compound(lay, rng, pal, cz):
    lay.block("Camp Wall North", 0, cz + 12, 30, 0.5, 2.5, pal["wall"])
    lay.block("Camp Wall West", -15, cz + 3, 0.5, 18, 2.5, pal["wall"])
    lay.block("Camp Wall East", 15, cz + 3, 0.5, 18, 2.5, pal["wall"])
    lay.block("Barracks", -6, cz + 6, 10, 5, 3, pal["building"])
    lay.block("Store", 8, cz + 5, 5, 5, 2.6, pal["accent"])
    lay.block("Radio Mast", 0, cz + 9, 0.4, 0.4, 12, pal["metal"])
    return [(-6, cz + 1.5), (8, cz), (0, cz - 4), (-10, cz - 3)]


def _bridge(lay, rng, pal, cz):
    hx = lay.half_x
    lay.block("River West", -hx / 2 - 3, cz + 4, hx - 6, 10, 0.05, pal["water"])
    lay.block("River East", hx / 2 + 3, cz + 4, hx - 6, 10, 0.05, pal["water"])
    lay.block("Bridge Deck", 0, cz + 4, 6, 14, 0.5, pal["road"])
    for x in (-3.2, 3.2):
        lay.block("Bridge Rail", x, cz + 4, 0.3, 14, 1.0, pal["metal"], y0=0.5)
    lay.block("Sandbag Post", 0, cz - 6, 4, 1, 1.0, pal["sandbag"])
    return [(0, cz - 3), (-8, cz - 4), (8, cz + 12)]


TARGETS = {
    "camp": _camp, "harbour": _harbour, "square": _square, "checkpoint": _checkpoint, "oilfield": _oilfield,
    "market": _market, "compound": _compound, "bridge": _bridge,
}


def cover_arena(lay, rng, pal, style):
    """A short arena of cover lines; the player starts behind the first line at the south end. Returns the
    points the enemies come in at and, line by line, the blocks the player can hide behind (x, z, width,
    depth, height)."""
    hx, hz = lay.half_x, lay.half_z
    lay.floor(pal["ground"])
    lay.fence(pal["wall"], height=4.0)
    lines = [-hz * 0.65, -hz * 0.3, 0.0, hz * 0.3]
    line_blocks = []
    for i, z in enumerate(lines):
        n = 3 if i % 2 == 0 else 4
        blocks = []
        for k in range(n):
            x = -hx + (k + 0.5) * 2 * hx / n + rng.uniform(-2, 2)
            if style == "cars" and i > 0:
                lay.block("Car %d-%d" % (i, k), x, z, 4.2, 2.0, 1.3, shade(pal["accent"], rng.uniform(0.6, 1.2)))
                blocks.append((x, z, 4.2, 2.0, 1.3))
            elif style == "containers" and i > 0:
                lay.block("Container %d-%d" % (i, k), x, z, 6.0, 2.5, 2.6, shade(pal["accent"], rng.uniform(0.6, 1.2)))
                blocks.append((x, z, 6.0, 2.5, 2.6))
            elif style == "crates" and i > 0:
                lay.block("Crate Stack %d-%d" % (i, k), x, z, 1.6, 1.6, 1.6, pal["crate"], yaw=rng.uniform(0, 45))
                lay.block("Crate Top %d-%d" % (i, k), x, z, 1.2, 1.2, 1.0, pal["crate"], y0=1.6)
                blocks.append((x, z, 2.3, 2.3, 2.6))
            else:
                lay.low_wall("Cover Line %d-%d" % (i, k), x, z, 3.5, pal["sandbag"], vault=False)
                blocks.append((x, z, 3.5, 0.5, 1.0))
        line_blocks.append(blocks)
    for side in (-1, 1):
        lay.block("Side Building %s" % ("West" if side < 0 else "East"), side * (hx - 4), hz * 0.65, 7, 14,
                  rng.uniform(5, 8), pal["building"])
    if style == "overpass":
        lay.block("Overpass", 0, hz * 0.6, 2 * hx - 16, 6, 0.6, pal["road"], y0=4.5)
        for x in (-hx * 0.5, 0, hx * 0.5):
            lay.round("Overpass Pillar", x, hz * 0.6, 1.2, 4.5, pal["rock"])
    if style == "bunker":
        lay.block("Bunker", 0, hz * 0.75, 14, 6, 2.6, pal["rock"])
        lay.block("Bunker Slit Roof", 0, hz * 0.75 - 3.2, 14, 0.6, 0.5, shade(pal["rock"], 0.8), y0=2.1)
    if style == "trench":
        for k, z in enumerate((-hz * 0.45, hz * 0.15)):
            lay.block("Trench Lip %d" % (k + 1), 0, z, 2 * hx - 10, 0.8, 0.8, pal["sand"])
    for x in (-hx * 0.5, hx * 0.5):
        lay.lamp(x, 5, 0, pal["lamp"], rng=18)
    lay.player(0, lines[0] - 2.5, 0)
    points = [(-hx * 0.5, hz - 5), (0, hz - 4), (hx * 0.5, hz - 5)]
    return points, line_blocks
