"""Building blocks of a greybox layout: boxes, ramps, round shapes, lamps, soldiers and cover.

Every helper appends to a Layout and returns what it made, so the place builders read as a list of
things standing in the level. Heights are measured from the floor top (y = 0).
"""

import math


def rgb(r, g, b):
    return [round(r, 3), round(g, 3), round(b, 3)]


def shade(color, factor):
    return rgb(*(min(1.0, max(0.0, c * factor)) for c in color))


def r2(v):
    return [round(float(x), 3) for x in v]


class Layout:
    """One layout being written: its geometry, people and rules-relevant facts."""

    def __init__(self, mode, number, name, place, half_x, half_z):
        self.mode = mode
        self.number = number
        self.name = name
        self.place = place
        self.half_x = half_x
        self.half_z = half_z
        self.top = 12.0
        self.boxes = []
        self.lamps = []
        self.soldiers = []
        self.spawners = []
        self.waves = None
        self.cover_waves = []
        self.cover = []
        self.links = []
        self.spawn = None
        self.look = None
        self.helicopter = False
        self.secret_crate = None
        self.time_limit = 0

    # ---- geometry -----------------------------------------------------------------------------
    def shape(self, name, kind, at, size, color, turn=(0, 0, 0)):
        self.boxes.append({"name": name, "shape": kind, "at": r2(at), "size": r2(size),
                           "turn": r2(turn), "color": color})
        self.top = max(self.top, at[1] + size[1] / 2)
        return self.boxes[-1]

    def block(self, name, x, z, w, d, h, color, y0=0.0, yaw=0.0):
        """A box standing on height y0, w wide (x), d deep (z), h high."""
        return self.shape(name, "box", (x, y0 + h / 2, z), (w, h, d), color, (0, yaw, 0))

    def round(self, name, x, z, diameter, h, color, y0=0.0):
        """An upright cylinder (a tank, a pillar, a tree trunk)."""
        return self.shape(name, "cylinder", (x, y0 + h / 2, z), (diameter, h / 2, diameter), color)

    def ball(self, name, x, y, z, diameter, color):
        return self.shape(name, "sphere", (x, y, z), (diameter, diameter, diameter), color)

    def ramp(self, name, x, z, yaw, length, y0, y1, width, color, thickness=0.3):
        """A ramp whose low end's middle is at (x, y0, z), rising to y1 over `length` along `yaw`."""
        rise = y1 - y0
        slope = math.atan2(rise, length)
        run = math.hypot(length, rise)
        dx, dz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
        # Middle of the walking surface, then half the thickness down along the surface normal.
        mx, my, mz = x + dx * length / 2, y0 + rise / 2, z + dz * length / 2
        nx, ny, nz = -dx * math.sin(slope), math.cos(slope), -dz * math.sin(slope)
        at = (mx - nx * thickness / 2, my - ny * thickness / 2, mz - nz * thickness / 2)
        return self.shape(name, "box", at, (width, thickness, run), color,
                          (-math.degrees(slope), yaw, 0))

    def floor(self, color, margin=0.0):
        self.block("Ground", 0, 0, 2 * self.half_x + margin, 2 * self.half_z + margin, 0.4, color, y0=-0.4)

    def fence(self, color, height=3.0, gap_south=0.0):
        """Walls round the whole layout, with an optional opening in the south wall."""
        hx, hz = self.half_x, self.half_z
        self.block("North Wall", 0, hz, 2 * hx, 0.5, height, color)
        self.block("East Wall", hx, 0, 0.5, 2 * hz, height, color)
        self.block("West Wall", -hx, 0, 0.5, 2 * hz, height, color)
        if gap_south <= 0:
            self.block("South Wall", 0, -hz, 2 * hx, 0.5, height, color)
        else:
            side = (2 * hx - gap_south) / 2
            self.block("South Wall West", -hx + side / 2, -hz, side, 0.5, height, color)
            self.block("South Wall East", hx - side / 2, -hz, side, 0.5, height, color)

    def lamp(self, x, y, z, color, rng=14.0, intensity=1.6):
        self.lamps.append({"at": r2((x, y, z)), "color": color, "range": rng, "intensity": intensity})

    # ---- people and tactics -------------------------------------------------------------------
    def player(self, x, z, yaw, y=0.0):
        self.spawn = {"at": r2((x, y, z)), "yaw": round(yaw, 2)}

    def soldier(self, x, z, yaw=180.0, y=0.0, patrol=()):
        self.soldiers.append({"at": r2((x, y, z)), "yaw": round(yaw, 2),
                              "patrol": [r2(p) for p in patrol]})

    def spawner(self, places, destinations, total, alive=3, start_delay=3.0, delay=10.0):
        self.spawners.append({"places": [r2(p) for p in places],
                              "destinations": [r2(p) for p in destinations],
                              "total": total, "alive": alive, "startDelay": start_delay, "delay": delay})

    def wave_spawner(self, points, sizes, patrol, escape, diameter=6.0, first_delay=1.0, between=3.0,
                     grenades=False):
        self.waves = {"points": [r2(p) for p in points], "sizes": list(sizes), "patrol": r2(patrol),
                      "escape": r2(escape), "diameter": diameter, "firstDelay": first_delay,
                      "between": between, "grenades": grenades}

    def cover_wave(self, stand, places, destinations, slots, total, alive=3, delay=10.0, grenades=False):
        """One wave of the cover mode: the player's cover for it and its enemies' road."""
        self.cover_waves.append({"stand": r2(stand), "places": [r2(p) for p in places],
                                 "destinations": [r2(p) for p in destinations], "slots": [r2(p) for p in slots],
                                 "total": total, "alive": alive, "delay": delay, "grenades": grenades})

    def cover_at(self, x, z, y=0.0):
        self.cover.append({"at": r2((x, y, z))})

    def low_wall(self, name, x, z, w, color, yaw=0.0, vault=True):
        """A waist-high wall soldiers hide behind and vault over (a cover spot on each side)."""
        self.block(name, x, z, w, 0.5, 1.0, color, yaw=yaw)
        dx, dz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
        for side in (-1, 1):
            self.cover_at(x + side * dx * 0.9, z + side * dz * 0.9)
        if vault:
            self.link((x - dx * 1.4, 0, z - dz * 1.4), (x + dx * 1.4, 0, z + dz * 1.4), "vault")

    def link(self, start, end, move, both=True):
        self.links.append({"from": r2(start), "to": r2(end), "move": move, "both": both})

    def bounds(self):
        """Everything built, with room above for the helicopter and below for the ground."""
        reach = [max(abs(b["size"][0]), abs(b["size"][1]) * 2, abs(b["size"][2])) / 2 for b in self.boxes]
        xs = [b["at"][0] for b in self.boxes]
        zs = [b["at"][2] for b in self.boxes]
        lo = (min(x - r for x, r in zip(xs, reach)) - 2, -5, min(z - r for z, r in zip(zs, reach)) - 2)
        hi = (max(x + r for x, r in zip(xs, reach)) + 2, self.top + 15, max(z + r for z, r in zip(zs, reach)) + 2)
        return {"min": r2(lo), "max": r2(hi)}

    def enemy_count(self):
        waves = sum(self.waves["sizes"]) if self.waves else 0
        waves += sum(w["total"] for w in self.cover_waves)
        return len(self.soldiers) + sum(s["total"] for s in self.spawners) + waves

    # ---- the file -----------------------------------------------------------------------------
    def to_json(self):
        out = {
            "mode": self.mode,
            "layout": self.number,
            "name": self.name,
            "place": self.place,
            "bounds": self.bounds(),
            "look": self.look,
            "shapes": self.boxes,
            "lamps": self.lamps,
            "spawn": self.spawn,
            "soldiers": self.soldiers,
            "spawners": self.spawners,
            "cover": self.cover,
            "links": self.links,
            "helicopter": self.helicopter,
            "timeLimit": self.time_limit,
        }
        if self.waves:
            out["waves"] = self.waves
        if self.cover_waves:
            out["coverWaves"] = self.cover_waves
        if self.secret_crate:
            out["secretCrate"] = r2(self.secret_crate)
        return out


def look(sky, ambient, sun_angles, sun_color, sun_intensity=1.0, fog=None):
    """The light of a layout; fog is (colour, start, end) or None."""
    out = {"sky": sky, "ambient": ambient,
           "sun": {"angles": r2(sun_angles), "color": sun_color, "intensity": sun_intensity}}
    if fog:
        out["fog"] = {"color": fog[0], "start": fog[1], "end": fog[2]}
    return out
