"""The rule that keeps the task chain from stranding an item in the player's hand: the
player carries one item at a time, and picking up a second while holding the first leaves
the first stuck on its anchor for good. So each item of the chain must lie behind a door
that the item before it opens: out of reach while that item is still held, in reach once
it has been used. The check walks the rooms as a graph of doors and archways."""


def room_at(rooms, x, z):
    for room in rooms.values():
        if room.x0 < x < room.x1 and room.z0 < z < room.z1:
            return room.name
    raise ValueError(f"no room holds the point ({x}, {z})")


def beyond(rooms, room, side, at, step=0.5):
    """The room on the far side of a wall's opening."""
    r = rooms[room]
    x, z = {"N": (at, r.z1 + step), "S": (at, r.z0 - step), "E": (r.x1 + step, at), "W": (r.x0 - step, at)}[side]
    return room_at(rooms, x, z)


def links(rooms, doors):
    """Every opening as (room, room, the items that must be used first): archways need none,
    a key-locked door its key, a door held by locks the items of all of them."""
    out = []
    for room in rooms.values():
        for side, openings in room.sides.items():
            for o in openings or []:
                if not o.door:
                    out.append((room.name, beyond(rooms, room.name, side, o.at), ()))
    for _, room, side, at, lock in doors:
        kind, *items = lock.split()
        out.append((room, beyond(rooms, room, side, at), tuple(int(i) for i in items)))
    return out


def reach(start, graph, used):
    seen, todo = {start}, [start]
    while todo:
        here = todo.pop()
        for a, b, needs in graph:
            if all(n in used for n in needs) and here in (a, b):
                there = b if here == a else a
                if there not in seen:
                    seen.add(there)
                    todo.append(there)
    return seen


def check_chain(rooms, doors, start, chain):
    """`chain`: (name, item id or None for the final point, room) in order; the first step's
    item lies in reach from the start."""
    graph = links(rooms, doors)
    used = []
    for i, (name, item, room) in enumerate(chain):
        if room not in reach(start, graph, used):
            raise ValueError(f"step {i} ({name}) in the {room} cannot be reached once the items before it are used")
        # The final point is walked into, not picked up: the last item may be held there.
        if i > 0 and item is not None and room in reach(start, graph, used[:-1]):
            before = chain[i - 1][0]
            raise ValueError(f"step {i} ({name}) in the {room} can be reached while {before} is still held: "
                             f"picking it up would strand {before} in the hand")
        if item is not None:
            used.append(item)
