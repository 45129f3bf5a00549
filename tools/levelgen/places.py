"""The kinds of place a layout can be: each builder lays out the ground, buildings and props of one
recognisable place, and returns the spots where soldiers stand, patrol or arrive.

Every builder takes (layout, rng, palette) and returns a dict of lists of positions:
"posts" (soldiers standing there), "arrivals" (where spawned soldiers come in) and "goals"
(where spawned soldiers walk to). The player stands at the south end, looking north (+z).
"""

import math

from shapes import shade



def approach(lay, hz, width, pal):
    """The walled pad outside the south gate where the player starts: walls on its three open sides, so
    no one steps off it into the void."""
    edge = shade(pal["ground"], 0.7)
    lay.block("Approach", 0, -hz - 5, width, 10, 0.4, shade(pal["ground"], 0.9), y0=-0.4)
    for side in (-1, 1):
        lay.block("Approach Wall %s" % ("West" if side < 0 else "East"), side * (width / 2 + 0.25), -hz - 5,
                  0.5, 10, 3.0, edge)
    lay.block("Approach Wall South", 0, -hz - 10.25, width + 1.0, 0.5, 3.0, edge)

def _spots(**lists):
    return {"posts": [], "arrivals": [], "goals": [], **lists}


def compound(lay, rng, pal):
    """A walled compound: a gate in the south wall, a two-storey house with an outside stair, sheds,
    and watchtowers at the back corners."""
    hx, hz = lay.half_x, lay.half_z
    lay.floor(pal["ground"])
    lay.fence(pal["wall"], height=3.2, gap_south=8.0)
    house_w, house_d = 14.0, 10.0
    hzc = hz * 0.35
    lay.block("House", 0, hzc, house_w, house_d, 3.0, pal["building"])
    lay.block("House Roof Rim", 0, hzc + house_d / 2 - 0.2, house_w, 0.4, 0.9, shade(pal["building"], 0.8),
              y0=3.0)
    lay.ramp("House Stair", house_w / 2 + 1.5, hzc - house_d / 2 - 3.0, 0.0, 7.0, 0.0, 3.0, 2.5,
             shade(pal["building"], 0.7))
    lay.block("Stair Landing", house_w / 2 + 1.5, hzc - house_d / 2 + 1.5, 2.5, 3.0, 3.0,
              shade(pal["building"], 0.7))
    for i, x in enumerate((-hx * 0.6, hx * 0.6)):
        lay.block("Shed %d" % (i + 1), x, -hz * 0.1, 7.0, 5.0, 2.6, pal["accent"])
    for i, x in enumerate((-hx + 3, hx - 3)):
        z = hz - 3
        for j, (ox, oz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
            lay.block("Tower %d Leg %d" % (i + 1, j + 1), x + ox * 1.1, z + oz * 1.1, 0.3, 0.3, 5.0,
                      pal["wood"])
        lay.block("Tower %d Deck" % (i + 1), x, z, 3.0, 3.0, 0.3, pal["wood"], y0=5.0)
    for k in range(4):
        lay.low_wall("Sandbags %d" % (k + 1), rng.uniform(-hx * 0.5, hx * 0.5), rng.uniform(-hz * 0.55, -hz * 0.2),
                     3.0, pal["sandbag"])
    for k in range(5):
        lay.block("Crate %d" % (k + 1), rng.uniform(-hx + 3, hx - 3), rng.uniform(-hz * 0.1, hz * 0.8),
                  1.2, 1.2, 1.2, pal["crate"], yaw=rng.uniform(0, 90))
    lay.lamp(0, 4.5, hzc - house_d / 2 - 1.0, pal["lamp"])
    lay.player(0, -hz - 6, 0)
    approach(lay, hz, 10, pal)
    posts = [(-hx * 0.6, -hz * 0.1 - 4.0), (hx * 0.6, -hz * 0.1 - 4.0), (-4, hzc - house_d / 2 - 2),
             (4, hzc - house_d / 2 - 2), (0, hz * 0.8), (-hx * 0.75, hz * 0.7), (hx * 0.75, hz * 0.7),
             (-hx * 0.3, hz * 0.1)]
    return _spots(posts=posts, arrivals=[(-hx + 4, hz - 8), (hx - 4, hz - 8)],
                  goals=[(0, -hz * 0.3), (-hx * 0.4, 0), (hx * 0.4, 0)])


def street(lay, rng, pal):
    """A long street between rows of houses, with parked cars, alleys and a barricade half way."""
    hx, hz = lay.half_x, lay.half_z
    lay.floor(pal["ground"])
    lay.block("Road", 0, 0, 8.0, 2 * hz, 0.05, pal["road"])
    for side in (-1, 1):
        z = -hz
        n = 0
        while z < hz - 4:
            depth = rng.uniform(8, 14)
            height = rng.uniform(4, 11)
            n += 1
            lay.block("House %s%d" % ("W" if side < 0 else "E", n), side * (hx - 6), z + depth / 2, 10.0,
                      depth - 0.1, height, shade(pal["building"], rng.uniform(0.8, 1.15)))
            z += depth + (4.0 if rng.random() < 0.35 else 0.0)
        lay.block("Kerb %s" % ("W" if side < 0 else "E"), side * 5.0, 0, 1.0, 2 * hz, 0.15, shade(pal["road"], 1.4))
    lay.block("North End", 0, hz, 2 * hx, 0.5, 4, pal["wall"])
    lay.block("South End", 0, -hz, 2 * hx, 0.5, 4, pal["wall"])
    for k in range(6):
        x = rng.choice((-3.0, 3.0))
        z = rng.uniform(-hz * 0.7, hz * 0.9)
        lay.block("Car %d" % (k + 1), x, z, 2.0, 4.2, 1.3, shade(pal["accent"], rng.uniform(0.6, 1.2)))
        lay.block("Car %d Cabin" % (k + 1), x, z - 0.3, 1.8, 2.2, 0.7, shade(pal["accent"], 0.5), y0=1.3)
        lay.cover_at(x + (1.6 if x < 0 else -1.6), z)
    lay.low_wall("Barricade", 0, 0, 6.0, pal["sandbag"], yaw=90)
    lay.low_wall("Barricade North", 0, hz * 0.5, 5.0, pal["sandbag"], yaw=90)
    for z in range(int(-hz) + 8, int(hz) - 4, 14):
        lay.round("Street Lamp %d" % z, -4.6, z, 0.2, 4.5, pal["metal"])
        lay.lamp(-4.0, 4.3, z, pal["lamp"], rng=10.0)
    lay.player(0, -hz + 3, 0)
    posts = [(2, hz * 0.2), (-2, hz * 0.35), (0, hz * 0.6), (2, hz * 0.8), (-2, hz * 0.9), (0, hz * 0.1),
             (-2.5, -hz * 0.2), (2.5, hz * 0.45)]
    return _spots(posts=posts, arrivals=[(0, hz - 3), (-2, hz - 5)], goals=[(0, -hz * 0.4), (0, 0)])


def depot(lay, rng, pal):
    """A container depot: rows of stacked shipping containers, a warehouse shed and a crane."""
    hx, hz = lay.half_x, lay.half_z
    lay.floor(pal["ground"])
    lay.fence(pal["wall"], height=3.0)
    colors = [pal["accent"], pal["crate"], shade(pal["building"], 0.9), shade(pal["accent"], 0.6)]
    row = 0
    for z in range(int(-hz) + 14, int(hz) - 12, 10):
        row += 1
        x = -hx + 6
        while x < hx - 8:
            if rng.random() < 0.72:
                stack = rng.choice((1, 1, 2))
                for s in range(stack):
                    lay.block("Container R%d %d-%d" % (row, int(x), s), x + 3, z, 6.0, 2.5, 2.6,
                              rng.choice(colors), y0=2.6 * s)
                lay.cover_at(x + 3, z - 2.0)
            x += 7.5
    lay.block("Warehouse", hx * 0.55, hz - 8, 16, 9, 6.5, pal["building"])
    lay.block("Warehouse Door", hx * 0.55, hz - 12.6, 5, 0.3, 4.5, shade(pal["building"], 0.6))
    lay.block("Crane Leg West", -hx * 0.4 - 4, hz - 6, 1.0, 1.0, 12, pal["metal"])
    lay.block("Crane Leg East", -hx * 0.4 + 4, hz - 6, 1.0, 1.0, 12, pal["metal"])
    lay.block("Crane Beam", -hx * 0.4, hz - 6, 10.0, 1.2, 1.0, pal["accent"], y0=12)
    lay.lamp(hx * 0.55, 5.5, hz - 14, pal["lamp"], rng=16)
    lay.lamp(-hx * 0.4, 10, hz - 8, pal["lamp"], rng=18)
    lay.player(0, -hz + 4, 0)
    posts = [(-hx * 0.5, -hz * 0.3), (hx * 0.5, -hz * 0.1), (0, hz * 0.1), (-hx * 0.3, hz * 0.45),
             (hx * 0.3, hz * 0.4), (hx * 0.55, hz - 15), (-hx * 0.4, hz - 10), (0, hz * 0.7)]
    posts = [_in_aisle(p, hz) for p in posts]
    return _spots(posts=posts, arrivals=[(hx * 0.55 - 3, hz - 15), (-hx + 4, hz - 4)],
                  goals=[(0, -hz * 0.4), (hx * 0.3, -hz * 0.2)])


def _in_aisle(p, hz):
    """Moves a spot between container rows (rows stand every 10 m from the south wall + 14)."""
    x, z = p
    base = -hz + 14
    k = round((z - base) / 10.0 - 0.5)
    return (x, base + (k + 0.5) * 10.0)


def rooftops(lay, rng, pal):
    """A block of flat roofs at different heights joined by ramps and planks over a courtyard."""
    hx, hz = lay.half_x, lay.half_z
    lay.floor(pal["ground"])
    lay.fence(pal["wall"], height=2.5)
    roofs = []
    cols, rows = 3, 3
    cw, cd = 2 * hx / cols, 2 * hz / rows
    for i in range(cols):
        for j in range(rows):
            if (i, j) == (1, 0) or rng.random() < 0.2:
                continue
            x = -hx + cw * (i + 0.5)
            z = -hz + cd * (j + 0.5)
            h = rng.choice((3.0, 4.0, 5.0))
            w, d = cw * 0.62, cd * 0.62
            lay.block("Block %d%d" % (i, j), x, z, w, d, h, shade(pal["building"], rng.uniform(0.85, 1.15)))
            lay.block("Block %d%d Rim" % (i, j), x, z + d / 2 - 0.15, w, 0.3, 0.8, shade(pal["building"], 0.7),
                      y0=h)
            # The stair climbs from the side that faces the middle of the block, where there is room.
            run = h * 1.7
            if i == 0:
                lay.ramp("Block %d%d Stair" % (i, j), x + w / 2 + run, z - d / 4, -90.0, run, 0.0, h, 2.4, pal["wood"])
            elif i == cols - 1:
                lay.ramp("Block %d%d Stair" % (i, j), x - w / 2 - run, z - d / 4, 90.0, run, 0.0, h, 2.4, pal["wood"])
            else:
                lay.ramp("Block %d%d Stair" % (i, j), x - w / 4, z - d / 2 - run, 0.0, run, 0.0, h, 2.4, pal["wood"])
            lay.round("Block %d%d Water Tank" % (i, j), x + w / 4, z + d / 6, 1.6, 1.6, pal["metal"], y0=h)
            roofs.append((x, z, h, w, d))
    lay.player(0, -hz + 3, 0)
    posts = []
    for (x, z, h, w, d) in roofs:
        posts.append((x - w / 4, z, h))
        posts.append((x + w / 2 + 2.0, z, 0.0))
    lay.lamp(0, 6, 0, pal["lamp"], rng=20)
    return _spots(posts=posts[:10], arrivals=[(-hx + 3, hz - 3), (hx - 3, hz - 3)],
                  goals=[(0, -hz * 0.4), (0, 0)])


def village(lay, rng, pal):
    """A hillside village: scattered huts, a well, low stone walls, trees and a terrace on a ramp."""
    hx, hz = lay.half_x, lay.half_z
    lay.floor(pal["ground"])
    lay.fence(pal["rock"], height=4.0)
    huts = []
    for k in range(9):
        for _ in range(20):
            x, z = rng.uniform(-hx + 6, hx - 6), rng.uniform(-hz * 0.45, hz - 6)
            on_terrace = x < -hx + 19 and z > hz - 24
            if not on_terrace and all(math.hypot(x - a, z - b) > 10 for a, b in huts):
                break
        huts.append((x, z))
        yaw = rng.uniform(-30, 30)
        lay.block("Hut %d" % (k + 1), x, z, 5.5, 4.5, 2.8, shade(pal["building"], rng.uniform(0.85, 1.1)), yaw=yaw)
        lay.block("Hut %d Roof" % (k + 1), x, z, 6.3, 5.3, 0.4, pal["wood"], y0=2.8, yaw=yaw)
    lay.round("Well", 0, 0, 2.2, 1.0, pal["rock"])
    for k in range(7):
        x, z = rng.uniform(-hx + 4, hx - 4), rng.uniform(-hz + 8, hz - 4)
        if any(math.hypot(x - a, z - b) < 6 for a, b in huts) or (x < -hx + 19 and z > hz - 24):
            continue
        lay.round("Tree %d Trunk" % (k + 1), x, z, 0.4, 3.0, pal["wood"])
        lay.ball("Tree %d Crown" % (k + 1), x, 3.8, z, 2.8, pal["leaf"])
    for k in range(3):
        lay.low_wall("Stone Wall %d" % (k + 1), rng.uniform(-hx * 0.6, hx * 0.6), -hz * 0.55 + k * 3.0, 5.0,
                     pal["rock"], yaw=rng.uniform(-15, 15))
    lay.block("Terrace", -hx + 8, hz - 8, 12, 10, 2.0, pal["rock"])
    lay.ramp("Terrace Path", -hx + 8, hz - 13 - 6.0, 0.0, 6.0, 0.0, 2.0, 3.0, shade(pal["rock"], 0.85))
    lay.lamp(0, 3, 0, pal["lamp"], rng=12)
    lay.player(0, -hz + 3, 0)
    posts = [(x + 4.0, z - 3.5) for x, z in huts[:8]] + [(-hx + 8, hz - 8, 2.0)]
    return _spots(posts=posts, arrivals=[(hx - 4, hz - 4), (-hx + 14, hz - 3)],
                  goals=[(0, -hz * 0.3), (hx * 0.3, 0)])


def refinery(lay, rng, pal):
    """A fuel depot: round storage tanks in bunds, pipe runs on racks, a pump house and a catwalk."""
    hx, hz = lay.half_x, lay.half_z
    lay.floor(pal["ground"])
    lay.fence(pal["wall"], height=2.8)
    tanks = []
    for i, x in enumerate((-hx * 0.55, 0.0, hx * 0.55)):
        for j, z in enumerate((hz * 0.1, hz * 0.6)):
            if rng.random() < 0.15:
                continue
            d = rng.uniform(7, 10)
            lay.round("Tank %d%d" % (i, j), x, z, d, rng.uniform(5, 9), shade(pal["metal"], rng.uniform(0.9, 1.2)))
            lay.block("Tank %d%d Bund" % (i, j), x, z - d / 2 - 1.5, d + 2, 0.4, 0.8, pal["wall"])
            tanks.append((x, z, d))
    for k, z in enumerate((-hz * 0.25, hz * 0.35)):
        for x in range(int(-hx) + 10, int(hx) - 8, 8):
            lay.block("Pipe Rack %d %d" % (k, x), x, z, 0.4, 0.4, 3.0, pal["metal"])
        lay.shape("Pipe %d" % k, "cylinder", (2, 3.3, z), (0.6, hx - 10, 0.6), pal["accent"], (0, 0, 90))
    lay.block("Pump House", hx - 8, -hz * 0.55, 8, 6, 3.5, pal["building"])
    lay.block("Catwalk", -hx + 5, hz * 0.35, 3, 16, 0.3, pal["metal"], y0=3.0)
    lay.ramp("Catwalk Stair", -hx + 5, hz * 0.35 - 8 - 7.0, 0.0, 7.0, 0.0, 3.3, 2.0, pal["metal"])
    for k in range(6):
        x, z = rng.uniform(-hx + 4, hx - 4), rng.uniform(-hz * 0.7, -hz * 0.35)
        lay.round("Barrel %d" % (k + 1), x, z, 0.8, 1.1, pal["accent"])
    for k in range(3):
        lay.low_wall("Barrier %d" % (k + 1), -hx * 0.5 + k * hx * 0.5, -hz * 0.6, 3.0, pal["sandbag"])
    lay.lamp(hx - 8, 4.5, -hz * 0.55 - 4, pal["lamp"], rng=16)
    lay.lamp(0, 7, hz * 0.35, pal["lamp"], rng=20)
    lay.player(0, -hz + 3, 0)
    posts = [(x, z - d / 2 - 3.5) for x, z, d in tanks] + [(-hx + 5, hz * 0.35, 3.3), (hx - 8, -hz * 0.55 + 5),
                                                           (0, -hz * 0.05), (hx * 0.3, hz * 0.85)]
    return _spots(posts=posts, arrivals=[(hx - 4, hz - 4), (-hx + 4, hz - 4)],
                  goals=[(0, -hz * 0.45), (-hx * 0.3, -hz * 0.1)])


def airfield(lay, rng, pal):
    """An airfield: a runway, two hangars open to the apron, a parked plane, a control tower."""
    hx, hz = lay.half_x, lay.half_z
    lay.floor(pal["ground"])
    lay.fence(pal["wall"], height=2.5)
    lay.block("Runway", -hx * 0.45, 0, 12, 2 * hz - 6, 0.05, pal["road"])
    for z in range(int(-hz) + 8, int(hz) - 6, 10):
        lay.block("Runway Mark %d" % z, -hx * 0.45, z, 0.6, 4, 0.06, shade(pal["road"], 2.2))
    for k, z in enumerate((hz * 0.45, -hz * 0.15)):
        x = hx * 0.45
        lay.block("Hangar %d Back" % (k + 1), x + 8, z, 0.5, 14, 7, pal["building"])
        lay.block("Hangar %d North" % (k + 1), x, z + 7, 16, 0.5, 7, pal["building"])
        lay.block("Hangar %d South" % (k + 1), x, z - 7, 16, 0.5, 7, pal["building"])
        lay.block("Hangar %d Roof" % (k + 1), x, z, 16.5, 14.5, 0.4, shade(pal["building"], 0.8), y0=7)
        lay.block("Hangar %d Crates" % (k + 1), x + 4, z + 3, 2, 2, 1.6, pal["crate"])
    px, pz = -hx * 0.45, hz * 0.35
    lay.block("Plane Body", px, pz, 2.4, 14, 2.4, pal["accent"], y0=1.0)
    lay.block("Plane Wings", px, pz + 1, 16, 3, 0.4, pal["accent"], y0=2.0)
    lay.block("Plane Tail", px, pz - 6.5, 0.4, 2, 3, pal["accent"], y0=3.4)
    lay.block("Tower", hx * 0.2, -hz * 0.6, 5, 5, 9, pal["building"])
    lay.block("Tower Cab", hx * 0.2, -hz * 0.6, 6, 6, 2.5, shade(pal["accent"], 0.5), y0=9)
    for k in range(4):
        lay.low_wall("Sandbag Nest %d" % (k + 1), rng.uniform(-hx * 0.2, hx * 0.3), rng.uniform(-hz * 0.4, hz * 0.8),
                     3.0, pal["sandbag"], yaw=rng.uniform(0, 90))
    lay.lamp(hx * 0.45, 6, hz * 0.45, pal["lamp"], rng=14)
    lay.lamp(hx * 0.45, 6, -hz * 0.15, pal["lamp"], rng=14)
    lay.player(-hx * 0.2, -hz + 4, 0)
    posts = [(hx * 0.45, hz * 0.45), (hx * 0.45 - 2, -hz * 0.15), (px + 4, pz - 3), (px - 4, pz + 4),
             (hx * 0.2, -hz * 0.6 - 4), (0, hz * 0.1), (hx * 0.1, hz * 0.8), (-hx * 0.7, hz * 0.7),
             (hx * 0.3, hz * 0.2)]
    return _spots(posts=posts, arrivals=[(hx * 0.45, hz * 0.45 + 2), (hx - 4, hz - 4)],
                  goals=[(0, -hz * 0.4), (-hx * 0.2, 0)])


def ruins(lay, rng, pal):
    """A ruined town: broken walls at odd angles, fallen pillars, rubble heaps and a church shell."""
    hx, hz = lay.half_x, lay.half_z
    lay.floor(pal["ground"])
    lay.fence(pal["rock"], height=3.5)
    for k in range(14):
        x, z = rng.uniform(-hx + 5, hx - 5), rng.uniform(-hz * 0.5, hz - 5)
        lay.block("Broken Wall %d" % (k + 1), x, z, rng.uniform(3, 8), 0.6, rng.uniform(1.5, 4.5),
                  shade(pal["building"], rng.uniform(0.75, 1.1)), yaw=rng.uniform(0, 180))
    for k in range(5):
        x, z = rng.uniform(-hx + 5, hx - 5), rng.uniform(-hz * 0.4, hz - 5)
        lay.shape("Fallen Pillar %d" % (k + 1), "cylinder", (x, 0.4, z), (0.8, 2.5, 0.8), pal["rock"],
                  (0, rng.uniform(0, 180), 90))
        lay.ramp("Rubble %d" % (k + 1), x + 4, z - 3, rng.uniform(0, 360), 3.0, 0.0, 0.8, 3.0, pal["rock"], 0.8)
    cx, cz = 0, hz * 0.55
    lay.block("Church West", cx - 7, cz, 0.8, 16, 7, pal["building"])
    lay.block("Church East", cx + 7, cz, 0.8, 16, 5, pal["building"])
    lay.block("Church Apse", cx, cz + 8, 14.8, 0.8, 8, pal["building"])
    lay.block("Bell Tower", cx - 9, cz + 6, 4, 4, 12, shade(pal["building"], 0.85))
    for k in range(3):
        lay.low_wall("Cover Wall %d" % (k + 1), -hx * 0.5 + k * hx * 0.5, -hz * 0.62, 4.0, pal["rock"])
    lay.lamp(cx, 5, cz, pal["lamp"], rng=16)
    lay.player(0, -hz + 3, 0)
    posts = [(cx - 3, cz), (cx + 3, cz + 3), (-hx * 0.6, hz * 0.2), (hx * 0.6, hz * 0.15), (-hx * 0.3, -hz * 0.2),
             (hx * 0.3, -hz * 0.25), (0, hz * 0.05), (hx * 0.7, hz * 0.75), (-hx * 0.7, hz * 0.75)]
    return _spots(posts=posts, arrivals=[(cx, cz - 6), (hx - 4, hz - 4)], goals=[(0, -hz * 0.4), (0, 0)])


def fortress(lay, rng, pal):
    """A hill fort: a high outer wall with ramparts reached by ramps, a keep and a courtyard."""
    hx, hz = lay.half_x, lay.half_z
    lay.floor(pal["ground"])
    lay.fence(pal["rock"], height=6.0, gap_south=10.0)
    for side in (-1, 1):
        lay.block("Rampart %s" % ("West" if side < 0 else "East"), side * (hx - 2.5), 0, 4.5, 2 * hz - 4, 0.4,
                  pal["wood"], y0=3.5)
        lay.block("Rampart %s Wall" % ("West" if side < 0 else "East"), side * (hx - 2.5), 0, 4.5, 2 * hz - 4,
                  3.5, shade(pal["rock"], 0.85))
        # The ramp climbs sideways onto the rampart from the courtyard.
        lay.ramp("Rampart %s Ramp" % ("West" if side < 0 else "East"), side * (hx - 4.75 - 9.0), -hz * 0.6, side * 90.0,
                 9.0, 0.0, 3.9, 3.0, pal["wood"])
    lay.block("Keep", 0, hz * 0.45, 16, 12, 8, pal["building"])
    lay.block("Keep Gate", 0, hz * 0.45 - 6.1, 4, 0.3, 3.5, pal["wood"])
    for k in range(4):
        a = rng.uniform(0, 2 * math.pi)
        lay.block("Cart %d" % (k + 1), math.cos(a) * hx * 0.4, math.sin(a) * hz * 0.25 - hz * 0.15, 2.0, 3.2, 1.4,
                  pal["wood"], yaw=rng.uniform(0, 180))
    for k in range(3):
        lay.low_wall("Courtyard Wall %d" % (k + 1), -hx * 0.45 + k * hx * 0.45, -hz * 0.35, 4.0, pal["rock"])
    for x in (-6, 6):
        lay.round("Brazier %d" % x, x, hz * 0.45 - 8, 1.0, 1.2, pal["metal"])
        lay.lamp(x, 2.0, hz * 0.45 - 8, pal["lamp"], rng=12, intensity=2.0)
    lay.player(0, -hz - 6, 0)
    approach(lay, hz, 12, pal)
    posts = [(-(hx - 2.5), hz * 0.3, 3.9), ((hx - 2.5), hz * 0.2, 3.9), (-(hx - 2.5), -hz * 0.2, 3.9),
             ((hx - 2.5), -hz * 0.3, 3.9), (-4, hz * 0.45 - 9), (4, hz * 0.45 - 9), (-hx * 0.4, hz * 0.1),
             (hx * 0.4, hz * 0.05), (0, -hz * 0.1), (-hx * 0.6, hz * 0.8), (hx * 0.6, hz * 0.8)]
    return _spots(posts=posts, arrivals=[(-hx * 0.6, hz - 4), (hx * 0.6, hz - 4)],
                  goals=[(0, -hz * 0.5), (0, 0)])


def trainyard(lay, rng, pal):
    """A rail yard: parallel tracks with goods wagons, a signal box on stilts and a platform shed."""
    hx, hz = lay.half_x, lay.half_z
    lay.floor(pal["ground"])
    lay.fence(pal["wall"], height=2.6)
    tracks = [-hx * 0.6, -hx * 0.2, hx * 0.2, hx * 0.6]
    for i, x in enumerate(tracks):
        for s in (-0.75, 0.75):
            lay.block("Rail %d %s" % (i + 1, "L" if s < 0 else "R"), x + s, 0, 0.15, 2 * hz - 4, 0.15, pal["metal"])
        z = -hz * 0.4
        n = 0
        while z < hz - 8:
            if rng.random() < 0.65:
                n += 1
                lay.block("Wagon %d-%d" % (i + 1, n), x, z + 5, 2.8, 9.5, 3.0,
                          shade(pal["accent"], rng.uniform(0.6, 1.2)), y0=0.5)
                lay.block("Wagon %d-%d Chassis" % (i + 1, n), x, z + 5, 2.2, 9.0, 0.5, pal["metal"])
            z += 11
    lay.block("Platform", hx - 5, 0, 6, 2 * hz * 0.6, 1.0, pal["building"])
    lay.ramp("Platform Ramp", hx - 5, -hz * 0.6 - 4.0, 0.0, 4.0, 0.0, 1.0, 3.0, pal["building"])
    lay.block("Platform Roof", hx - 5, 0, 6, 2 * hz * 0.6, 0.3, shade(pal["building"], 0.7), y0=4.5)
    for z in (-hz * 0.5, 0, hz * 0.5):
        lay.block("Roof Post %d" % int(z), hx - 7.5, z, 0.3, 0.3, 3.5, pal["metal"], y0=1.0)
    lay.block("Signal Box", -hx + 5, hz * 0.5, 5, 5, 4, pal["building"], y0=3.0)
    for ox in (-2, 2):
        for oz in (-2, 2):
            lay.block("Signal Box Stilt", -hx + 5 + ox, hz * 0.5 + oz, 0.4, 0.4, 3.0, pal["wood"])
    lay.lamp(hx - 5, 4.0, 0, pal["lamp"], rng=16)
    lay.player(0, -hz + 3, 0)
    posts = [(0, hz * 0.2), (-hx * 0.4, hz * 0.3), (hx * 0.4, -hz * 0.1), (hx - 5, hz * 0.2, 1.0),
             (hx - 5, -hz * 0.3, 1.0), (-hx + 5, hz * 0.5 - 4), (0, hz * 0.75), (-hx * 0.4, -hz * 0.2)]
    return _spots(posts=posts, arrivals=[(0, hz - 4), (-hx + 4, hz - 4)], goals=[(0, -hz * 0.5), (0, 0)])


def quarry(lay, rng, pal):
    """A quarry: stepped terraces of rock reached by ramps, spoil heaps, a conveyor and site huts."""
    hx, hz = lay.half_x, lay.half_z
    lay.floor(pal["ground"])
    lay.fence(pal["rock"], height=8.0)
    steps = [(hz * 0.35, 2.0), (hz * 0.65, 4.0)]
    for k, (z, h) in enumerate(steps):
        lay.block("Terrace %d" % (k + 1), 0, (z + hz) / 2, 2 * hx - 1, hz - z, h, shade(pal["rock"], 1 - 0.1 * k))
        lay.ramp("Haul Road %d" % (k + 1), -hx * 0.5 + k * hx, z - 10.0, 0.0, 10.0, h - 2.0, h, 4.0,
                 shade(pal["road"], 1.2))
    for k in range(5):
        x, z = rng.uniform(-hx + 5, hx - 5), rng.uniform(-hz * 0.5, hz * 0.2)
        lay.ramp("Spoil Heap %d" % (k + 1), x, z, rng.uniform(0, 360), 3.0, 0.0, 1.2, 4.0, pal["sand"], 1.2)
    lay.block("Conveyor", hx * 0.3, hz * 0.1, 2, 18, 0.4, pal["metal"], y0=3.0, yaw=30)
    lay.block("Site Hut", -hx * 0.6, -hz * 0.55, 7, 3.5, 2.8, pal["accent"])
    lay.block("Digger", hx * 0.4, -hz * 0.3, 3, 5, 2.5, pal["crate"])
    for k in range(3):
        lay.low_wall("Block Wall %d" % (k + 1), -hx * 0.4 + k * hx * 0.4, -hz * 0.1, 4.0, pal["rock"])
    lay.lamp(-hx * 0.6, 3.5, -hz * 0.55 + 2.5, pal["lamp"], rng=12)
    lay.player(0, -hz + 3, 0)
    posts = [(-hx * 0.5, hz * 0.45, 2.0), (hx * 0.5, hz * 0.5, 2.0), (0, hz * 0.8, 4.0), (-hx * 0.6, hz * 0.85, 4.0),
             (hx * 0.4, -hz * 0.3 + 4), (-hx * 0.6, -hz * 0.55 + 3), (0, hz * 0.1), (hx * 0.7, hz * 0.8, 4.0)]
    return _spots(posts=posts, arrivals=[(0, hz - 4, 4.0), (hx - 5, hz - 4, 4.0)],
                  goals=[(0, -hz * 0.4), (0, 0)])


PLACES = {
    "compound": compound, "street": street, "depot": depot, "rooftops": rooftops, "village": village,
    "refinery": refinery, "airfield": airfield, "ruins": ruins, "fortress": fortress, "trainyard": trainyard,
    "quarry": quarry,
}
