#!/usr/bin/env python3
"""Writes a level of N dynamic 1 m crates on a floor, either piled at one spot (every pair
of crates overlapping) or on a 2 m grid (none touching), for measuring what overlapping
bodies cost the physics step:

    bench/pile_level.py 1000 pile /tmp/pile1000.json
    /usr/bin/time -v crypt --headless --scene /tmp/pile1000.json --frames 10
"""
import json
import math
import sys


def level(count, layout):
    objects = [{"id": "floor", "position": [0, -0.5, 0],
                "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]}]
    side = math.ceil(math.sqrt(count))
    for i in range(count):
        if layout == "pile":
            position = [0, 0.5, 0]
        else:
            position = [2 * (i % side - side // 2), 0.5, 2 * (i // side - side // 2)]
        objects.append({"id": "crate%d" % i, "position": position,
                        "components": [{"type": "BoxCollider", "size": [1, 1, 1]},
                                       {"type": "RigidBody", "mass": 5}]})
    return {"scene": "Pile%d" % count, "objects": objects}


def main(args):
    if len(args) != 3 or args[1] not in ("pile", "grid") or not args[0].isdigit():
        sys.exit("usage: pile_level.py COUNT pile|grid OUT.json")
    with open(args[2], "w") as f:
        json.dump(level(int(args[0]), args[1]), f)


if __name__ == "__main__":
    main(sys.argv[1:])
