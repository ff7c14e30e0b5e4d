"""Animation clips and animator graphs: the camera, doors, locks, hiding places, the cage,
the slab, and the two enemies' bodies (their part names are those figures.py gives)."""


def key(t, v):
    return {"t": t, "v": v}


def track(prop, keys, path=None):
    t = {}
    if path:
        t["path"] = path
    t["property"] = prop
    t["keys"] = [key(*k) for k in keys]
    return t


def clip(name, length, tracks, loop=False, events=None):
    c = {"kind": "clip", "name": name, "length": length}
    if loop:
        c["loop"] = True
    c["tracks"] = tracks
    if events:
        c["events"] = events
    return c


def event(time, method, target=None, arg=None):
    e = {"time": time, "method": method}
    if target:
        e["target"] = target
    if arg is not None:
        e["arg"] = arg
    return e


def swing(path, a, b, length, axis=0):
    """A limb swinging between two angles about one axis and back, as a walk cycle does."""
    def rot(v):
        r = [0, 0, 0]
        r[axis] = v
        return r
    return track("localRotation", [(0, rot(a)), (length / 2, rot(b)), (length, rot(a))], path)


def camera_clips():
    return [
        clip("CamIdle", 4.0, [track("localPosition", [(0, [0, 0, 0]), (2.0, [0, 0.012, 0]), (4.0, [0, 0, 0])], "eye")],
             loop=True),
        clip("CamMove", 0.4, [track("localPosition", [
            (0, [0, 0, 0]), (0.1, [0.012, -0.03, 0]), (0.2, [0, 0, 0]), (0.3, [-0.012, -0.03, 0]), (0.4, [0, 0, 0])], "eye")],
            loop=True,
            # The step sounds where the bob bottoms out, twice a cycle.
            events=[event(0.1, "FootStepPlay", "#player.PlayerController"),
                    event(0.3, "FootStepPlay", "#player.PlayerController")]),
        clip("CamHit", 1.0, [
            track("localRotation", [(0, [0, 0, 0]), (0.06, [7, 0, -5]), (0.18, [-4, 0, 4]), (0.32, [2, 0, -2]),
                                    (0.6, [0, 0, 0])], "eye"),
            track("localPosition", [(0, [0, 0, 0]), (0.06, [0, -0.06, -0.04]), (0.6, [0, 0, 0])], "eye")]),
        clip("CamHide", 0.8, [
            track("localRotation", [(0, [0, 0, 0]), (0.3, [10, 0, 3]), (0.8, [0, 0, 0])], "eye"),
            track("localPosition", [(0, [0, 0, 0]), (0.3, [0, -0.12, 0]), (0.8, [0, 0, 0])], "eye")]),
    ]


def world_clips():
    yaw = lambda a, b, length: track("localRotation", [(0, [0, a, 0]), (length, [0, b, 0])])
    return [
        clip("KeyTurn", 0.6, [track("localRotation", [(0, [0, 0, 0]), (0.3, [0, 0, -70]), (0.6, [0, 0, 0])])]),
        clip("LockOpen", 0.25, [track("localPosition", [(0, [0, 0.075, 0]), (0.1, [0, 0.11, 0])], "shackle")]),
        clip("WinchTurn", 1.4, [track("localRotation", [(0, [0, 0, 0]), (0.7, [0, 0, 170]), (1.4, [0, 0, 340])], "wheel")]),
        clip("DoorOpenA", 1.2, [yaw(0, -95, 1.2)]),
        clip("DoorOpenB", 1.2, [yaw(0, 95, 1.2)]),
        clip("DoorCloseA", 0.8, [yaw(-95, 0, 0.8)]),
        clip("DoorCloseB", 0.8, [yaw(95, 0, 0.8)]),
        clip("DoorTry", 0.4, [track("localRotation", [
            (0, [0, 0, 0]), (0.08, [0, 1.5, 0]), (0.16, [0, -0.5, 0]), (0.26, [0, 1.0, 0]), (0.4, [0, 0, 0])])]),
        clip("BedIn", 0.5, [track("localPosition", [(0, [0, 0.74, 0]), (0.25, [0, 0.8, 0]), (0.5, [0, 0.74, 0])], "blanket")]),
        clip("BedOut", 0.5, [track("localPosition", [(0, [0, 0.74, 0]), (0.25, [0, 0.78, 0]), (0.5, [0, 0.74, 0])], "blanket")]),
        clip("ChestIn", 1.0, [track("localRotation", [(0, [0, 0, 0]), (0.35, [-75, 0, 0]), (0.65, [-75, 0, 0]), (1.0, [0, 0, 0])], "lid")]),
        clip("ChestOut", 1.0, [track("localRotation", [(0, [0, 0, 0]), (0.35, [-75, 0, 0]), (0.65, [-75, 0, 0]), (1.0, [0, 0, 0])], "lid")]),
        clip("CageUp", 0.1, [track("localPosition", [(0, [0, 2.1, 0])], "bars")]),
        clip("CageDrop", 0.25, [track("localPosition", [(0, [0, 2.1, 0]), (0.25, [0, 0, 0])], "bars")],
             events=[event(0.25, "Play", "#cage.AudioSource")]),
        clip("CageLift", 1.5, [track("localPosition", [(0, [0, 0, 0]), (1.5, [0, 2.1, 0])], "bars")]),
        clip("SlabSink", 2.0, [track("localPosition", [(0, [0, 0, 0]), (2.0, [0, -3.2, 0])], "stone"),
                               track("active", [(0, True), (2.0, False)], "stone")],
             events=[event(0, "Play", "#slab.AudioSource")]),
    ]


def cage_graph():
    return {"kind": "animator", "name": "Cage",
            "parameters": [{"name": "Hitin", "kind": "trigger"}, {"name": "Hitout", "kind": "trigger"}],
            "states": [{"name": "Up", "clip": "CageUp"}, {"name": "Down", "clip": "CageDrop"},
                       {"name": "Lifting", "clip": "CageLift"}],
            "defaultState": "Up",
            "transitions": [
                {"from": "any", "to": "Down", "conditions": [{"parameter": "Hitin", "mode": "trigger"}]},
                {"from": "any", "to": "Lifting", "conditions": [{"parameter": "Hitout", "mode": "trigger"}]}]}


def stalker_clips():
    body_y = 0.9
    return [
        clip("EnemyIdle", 2.4, [
            track("localPosition", [(0, [0, body_y, 0]), (1.2, [0, body_y - 0.02, 0]), (2.4, [0, body_y, 0])], "body"),
            track("localRotation", [(0, [8, 0, 0]), (1.2, [12, 0, 4]), (2.4, [8, 0, 0])], "head"),
            swing("armL", -4, 4, 2.4, axis=2), swing("armR", 4, -4, 2.4, axis=2)], loop=True),
        clip("EnemyWalk", 1.0, [
            track("localRotation", [(0, [6, 0, -3]), (0.5, [6, 0, 3]), (1.0, [6, 0, -3])], "body"),
            track("localPosition", [(0, [0, body_y, 0]), (0.25, [0, body_y - 0.03, 0]), (0.5, [0, body_y, 0]),
                                    (0.75, [0, body_y - 0.03, 0]), (1.0, [0, body_y, 0])], "body"),
            swing("legL", 22, -22, 1.0), swing("legR", -22, 22, 1.0),
            swing("legL/knee", 0, 28, 0.5), swing("legR/knee", 28, 0, 0.5),
            swing("armL", -20, 20, 1.0), swing("armR", 20, -20, 1.0)], loop=True,
            events=[event(0.25, "FootStepPlay"), event(0.75, "FootStepPlay")]),
        clip("EnemyLook", 3.0, [track("localRotation", [
            (0, [0, 0, 0]), (0.75, [5, -55, 0]), (1.5, [0, 0, 0]), (2.25, [5, 55, 0]), (3.0, [0, 0, 0])], "head")],
            loop=True),
        clip("StrikeOpen", 1.3, [
            track("localRotation", [(0, [0, 0, 0]), (0.45, [-160, 0, 0]), (0.6, [-40, 0, 0]), (1.3, [-40, 0, 0])], "armR"),
            track("localRotation", [(0, [0, 0, 0]), (0.45, [-90, 0, 0]), (1.3, [-90, 0, 0])], "armL"),
            track("localRotation", [(0, [0, 0, 0]), (0.45, [-8, 0, 0]), (0.6, [18, 0, 0]), (1.3, [18, 0, 0])], "body")],
            events=[event(0, "Play", "#danger.AudioSource"), event(0.55, "PlayAnimationSound"),
                    event(1.3, "GameOver", "#level.GameManager")]),
        clip("StrikeBed", 1.5, [
            track("localRotation", [(0, [0, 0, 0]), (0.6, [40, 0, 0]), (1.5, [40, 0, 0])], "body"),
            track("localRotation", [(0, [0, 0, 0]), (0.5, [-150, 0, 0]), (0.7, [-60, 0, 0]), (1.5, [-60, 0, 0])], "armR"),
            track("localRotation", [(0, [0, 0, 0]), (0.6, [-70, 0, 0]), (1.5, [-70, 0, 0])], "armL")],
            events=[event(0, "Play", "#danger.AudioSource"), event(0.65, "PlayAnimationSound"),
                    event(1.5, "GameOver", "#level.GameManager")]),
    ]


def stalker_graph():
    return {"kind": "animator", "name": "Stalker",
            "parameters": [{"name": "Magnitude", "kind": "float"}, {"name": "Patrol", "kind": "bool"},
                           {"name": "HitID", "kind": "int"}, {"name": "HitPlayer", "kind": "trigger"}],
            "states": [{"name": "Idle", "clip": "EnemyIdle"}, {"name": "Walk", "clip": "EnemyWalk"},
                       {"name": "Look", "clip": "EnemyLook"}, {"name": "StrikeOpen", "clip": "StrikeOpen"},
                       {"name": "StrikeBed", "clip": "StrikeBed"}],
            "defaultState": "Idle",
            "transitions": [
                {"from": "any", "to": "StrikeOpen", "conditions": [
                    {"parameter": "HitPlayer", "mode": "trigger"}, {"parameter": "HitID", "mode": "equals", "value": 0}]},
                {"from": "any", "to": "StrikeBed", "conditions": [
                    {"parameter": "HitPlayer", "mode": "trigger"}, {"parameter": "HitID", "mode": "notEquals", "value": 0}]},
                {"from": "Idle", "to": "Look", "conditions": [{"parameter": "Patrol", "mode": "if"}]},
                {"from": "Look", "to": "Idle", "conditions": [{"parameter": "Patrol", "mode": "ifNot"}]},
                {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Magnitude", "mode": "greater", "value": 0.1}]},
                {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Magnitude", "mode": "less", "value": 0.1}]}]}


def ghoul_clips():
    """The wandering attacker goes on all fours' worth of stoop: its body is pitched
    forward, so its limbs swing about a body that already leans."""
    lean = 35
    return [
        clip("GhoulIdle", 2.0, [
            track("localRotation", [(0, [lean, 0, 0]), (1.0, [lean + 4, 0, 2]), (2.0, [lean, 0, 0])], "body"),
            track("localRotation", [(0, [-20, 0, 0]), (1.0, [-14, 15, 0]), (2.0, [-20, 0, 0])], "head")], loop=True),
        clip("GhoulWalk", 1.2, [
            track("localRotation", [(0, [lean, 0, -4]), (0.6, [lean, 0, 4]), (1.2, [lean, 0, -4])], "body"),
            swing("legL", 25, -20, 1.2), swing("legR", -20, 25, 1.2),
            swing("armL", -35, 10, 1.2), swing("armR", 10, -35, 1.2)], loop=True),
        clip("GhoulRun", 0.6, [
            track("localRotation", [(0, [lean + 10, 0, -6]), (0.3, [lean + 10, 0, 6]), (0.6, [lean + 10, 0, -6])], "body"),
            swing("legL", 40, -35, 0.6), swing("legR", -35, 40, 0.6),
            swing("armL", -60, 20, 0.6), swing("armR", 20, -60, 0.6)], loop=True),
        clip("GhoulAttack", 1.0, [
            track("localRotation", [(0, [-40, 0, 0]), (0.35, [-150, 0, -20]), (0.55, [-20, 0, 10]), (1.0, [-40, 0, 0])], "armR"),
            track("localRotation", [(0, [-40, 0, 0]), (0.55, [-150, 0, 20]), (0.75, [-20, 0, -10]), (1.0, [-40, 0, 0])], "armL"),
            track("localRotation", [(0, [lean, 0, 0]), (0.45, [lean - 15, 0, 0]), (0.6, [lean + 15, 0, 0]), (1.0, [lean, 0, 0])], "body")],
            loop=True, events=[event(0.45, "Play", "#ghoulClaws.AudioSource")]),
    ]


def ghoul_graph():
    cond = lambda p, mode: {"parameter": p, "mode": mode}
    return {"kind": "animator", "name": "Ghoul",
            "parameters": [{"name": "isWalking", "kind": "bool"}, {"name": "isRun", "kind": "bool"},
                           {"name": "isAttacking", "kind": "bool"}],
            "states": [{"name": "Idle", "clip": "GhoulIdle"}, {"name": "Walk", "clip": "GhoulWalk"},
                       {"name": "Run", "clip": "GhoulRun"}, {"name": "Attack", "clip": "GhoulAttack"}],
            "defaultState": "Idle",
            "transitions": [
                {"from": "any", "to": "Attack", "conditions": [cond("isAttacking", "if")]},
                {"from": "Attack", "to": "Run", "conditions": [cond("isAttacking", "ifNot"), cond("isRun", "if")]},
                {"from": "Attack", "to": "Idle", "conditions": [cond("isAttacking", "ifNot")]},
                {"from": "Idle", "to": "Run", "conditions": [cond("isRun", "if")]},
                {"from": "Idle", "to": "Walk", "conditions": [cond("isWalking", "if")]},
                {"from": "Walk", "to": "Run", "conditions": [cond("isRun", "if")]},
                {"from": "Walk", "to": "Idle", "conditions": [cond("isWalking", "ifNot")]},
                {"from": "Run", "to": "Walk", "conditions": [cond("isRun", "ifNot"), cond("isWalking", "if")]},
                {"from": "Run", "to": "Idle", "conditions": [cond("isRun", "ifNot")]}]}


def all_clips():
    return (camera_clips() + world_clips() + [cage_graph()] + stalker_clips() + [stalker_graph()]
            + ghoul_clips() + [ghoul_graph()])
