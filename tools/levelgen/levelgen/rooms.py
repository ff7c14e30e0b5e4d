"""Rooms from a compact table: each room is a box of floor, four walls and a ceiling; the
walls are cut where doors and archways open, with a lintel above each opening and, when the
floor is raised, a sill below it that is part of the floor.

A room line reads
    name  x0 z0 x1 z1  floor top  N E S W
with the walls' centre lines at x0, x1, z0, z1 (metres), the floor's height and the height
of the ceiling. Each side is `#` (a wall), `-` (no wall: the room beyond draws it, the one
whose ceiling is higher when the heights differ) or `#` followed by archways
`a@AT/WIDTH/HEIGHT`, comma separated, AT along the side in world coordinates. Doors cut their
own openings (crypt_level.py lists them).
"""
from dataclasses import dataclass, field

WALL = 0.4          # wall thickness
BASE = -0.2         # walls start below the floor slabs, so no seam shows at their foot
DOOR_WIDTH = 1.3
DOOR_HEIGHT = 2.4
SIDES = "NESW"


@dataclass
class Opening:
    at: float
    width: float
    height: float
    door: bool = False  # cut for a door, rather than an archway always open


@dataclass
class Room:
    name: str
    x0: float
    z0: float
    x1: float
    z1: float
    floor: float
    top: float
    sides: dict = field(default_factory=dict)  # side -> None (no wall) or list of Opening

    def centre(self):
        return ((self.x0 + self.x1) / 2, self.floor, (self.z0 + self.z1) / 2)


def parse_rooms(table):
    rooms = {}
    for raw in table.strip().splitlines():
        words = raw.split()
        if not words or words[0].startswith("#"):
            continue
        if len(words) != 11:
            raise ValueError(f"room line needs 11 words: {raw!r}")
        name = words[0]
        x0, z0, x1, z1, floor, top = (float(w) for w in words[1:7])
        sides = {}
        for side, spec in zip(SIDES, words[7:]):
            sides[side] = parse_side(spec, raw)
        rooms[name] = Room(name, x0, z0, x1, z1, floor, top, sides)
    return rooms


def parse_side(spec, raw):
    if spec == "-":
        return None
    if not spec.startswith("#"):
        raise ValueError(f"a side is '#', '-' or '#a@AT/WIDTH/HEIGHT,...': {spec!r} in {raw!r}")
    openings = []
    for part in filter(None, spec[1:].split(",")):
        if not part.startswith("a@"):
            raise ValueError(f"unknown opening {part!r} in {raw!r}")
        at, width, height = (float(v) for v in part[2:].split("/"))
        openings.append(Opening(at, width, height))
    return openings


def side_line(room, side):
    """The wall's fixed coordinate, its extent along the side, and whether it runs along x."""
    h = WALL / 2
    if side == "N":
        return room.z1, room.x0 - h, room.x1 + h, True
    if side == "S":
        return room.z0, room.x0 - h, room.x1 + h, True
    if side == "E":
        return room.x1, room.z0 + h, room.z1 - h, False
    return room.x0, room.z0 + h, room.z1 - h, False


def cut_door(room, side, at):
    """Opens a door-sized hole in a room's wall; returns the door's centre and yaw."""
    openings = room.sides.get(side)
    if openings is None:
        raise ValueError(f"room {room.name} has no wall on side {side} for a door")
    openings.append(Opening(at, DOOR_WIDTH, DOOR_HEIGHT, door=True))
    fixed, _, _, along_x = side_line(room, side)
    y = room.floor + DOOR_HEIGHT / 2
    return ((at, y, fixed) if along_x else (fixed, y, at)), (0 if along_x else 90)


def box(prefab, oid, centre, size, parent="#crypt"):
    return {"id": oid, "prefab": prefab, "parent": parent, "position": list(centre), "scale": list(size)}


def room_objects(room):
    objs = []
    cx, _, cz = room.centre()
    w, d = room.x1 - room.x0, room.z1 - room.z0
    slab = room.floor - BASE
    objs.append(box("floor", f"{room.name}Floor", (cx, BASE + slab / 2, cz), (w, slab, d)))
    objs.append(box("ceiling", f"{room.name}Ceiling", (cx, room.top + 0.1, cz), (w, 0.2, d)))
    for side in SIDES:
        openings = room.sides[side]
        if openings is None:
            continue
        objs += wall_objects(room, side, sorted(openings, key=lambda o: o.at))
    return objs


def wall_objects(room, side, openings):
    fixed, start, end, along_x = side_line(room, side)
    name = f"{room.name}{side}"

    def place(prefab, oid, a0, a1, y0, y1):
        mid, length = (a0 + a1) / 2, a1 - a0
        y = (y0 + y1) / 2
        if along_x:
            return box(prefab, oid, (mid, y, fixed), (length, y1 - y0, WALL))
        return box(prefab, oid, (fixed, y, mid), (WALL, y1 - y0, length))

    objs, cursor = [], start
    for i, o in enumerate(openings):
        a0, a1 = o.at - o.width / 2, o.at + o.width / 2
        if a0 < cursor - 1e-6 or a1 > end + 1e-6:
            raise ValueError(f"opening at {o.at} does not fit wall {name}")
        if a0 - cursor > 1e-3:
            objs.append(place("wall", f"{name}{i}", cursor, a0, BASE, room.top))
        bottom, lid = room.floor, room.floor + o.height
        if bottom - BASE > 1e-3:
            objs.append(place("floor", f"{name}Sill{i}", a0, a1, BASE, bottom))
        if room.top - lid > 1e-3:
            objs.append(place("wall", f"{name}Lintel{i}", a0, a1, lid, room.top))
        cursor = a1
    if end - cursor > 1e-3:
        objs.append(place("wall", f"{name}{len(openings)}", cursor, end, BASE, room.top))
    return objs
