#!/usr/bin/env python3
"""The crypt: the game's level, generated. Run it to rewrite levels/crypt_level.json and
the walk through its task chain (tests/content/crypt_chain.jsonl); `--check` only compares.

    python3 tools/levelgen/crypt_level.py            # rewrite both files
    python3 tools/levelgen/crypt_level.py --check    # exit 1 if either differs

The map is the ROOMS table; doors, items and the task chain follow it. docs/crypt-level.md
draws the map and tells how to change it.
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # the tests run it from the source tree, which stays clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from levelgen import clips, figures, interface, order, prefabs, rooms, sounds  # noqa: E402
from levelgen.emit import write_level, write_script  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LEVEL = os.path.join(ROOT, "levels", "crypt_level.json")
WALK = os.path.join(ROOT, "tests", "content", "crypt_chain.jsonl")

UPPER = 1.6  # the chapel's floor: the ramp climbs to it from the ramp hall

ROOMS = rooms.parse_rooms("""
# name     x0    z0    x1    z1    floor  top   N              E               S              W
cell       -8    -3    -2     3    0      3.0   #              #               #              #
corridor   -2    -1.5  22     1.5  0      3.0   #              -               #a@12/2.2/2.6  -
guard       0     1.5   8     8    0      3.0   #              #               -              #
alcove     10.5  -6    13.5  -1.5  0      3.0   -              #               #              #
rampHall   22    -5    30     5    0      4.8   #a@28/3/3.2    #               #              #
ramp       26     5    30    13    0      4.8   -              #               -              #
catacombs  30    -8    42     4    0      3.4   #              #               #              -
chapel     22    13    34    23    1.6    4.8   #              #               #              #
ossuary    34    13    44    23    1.6    4.8   #              #               #              -
store      44    16    47.5  20    1.6    4.8   #              #               #              -
sanctum    34    23    44    31    1.6    4.8   #              #               -              #a@27/1.6/2.6
niche      31    25.5  34    28.5  1.6    4.8   #              -               #              #
tomb       44    23    50    31    1.6    4.8   #              #               #              -
""")

# Doors: id, the room and side whose wall holds it, where along that wall, and its lock.
# "key N" is locked until the item N is used on it; "locks A B" is held by Lock objects,
# one for each item listed (locks() places them).
DOORS = [
    ("cellDoor", "cell", "E", 0, "key 1"),
    ("guardDoor", "corridor", "N", 4, "plain"),
    ("ironDoor", "rampHall", "W", 0, "key 2"),
    ("chapelDoor", "chapel", "S", 28, "key 3"),
    ("catacombDoor", "rampHall", "E", -2, "locks 4"),
    ("ossuaryGate", "chapel", "E", 18, "locks 5 5"),
    ("storeDoor", "ossuary", "E", 18, "key 5"),
    ("sanctumDoor", "ossuary", "N", 39, "locks 6"),
    ("tombDoor", "sanctum", "E", 27, "key 7"),
]

# The item catalogue: id, name, hand anchor (0 right hand, 1 left).
ITEMS = [(1, "Cell key", 0), (2, "Iron key", 0), (3, "Chapel key", 0), (4, "Winch crank", 1),
         (5, "Keeper's key", 0), (6, "Bolt cutters", 1), (7, "Tomb key", 0), (8, "Relic", 1)]

# The task chain in order: the object and the task line shown when it appears. Picking up
# each one shows the next one's line, so each line says both what to do with what was found
# and where to look next. Each item is used up before the next can be reached (the next
# lies behind the door or lock it opens), so the hands are always empty for it; check()
# holds the chain to that.
CHAIN = [
    ("cellKey", "Find the key to your cell. Search the crates by the wall."),
    ("ironKey", "Unlock the cell door. The guard room across the corridor holds the iron key."),
    ("chapelKey", "Open the iron door at the corridor's end. A key lies on the crates in the hall beyond."),
    ("crank", "Climb the ramp and unlock the chapel. The winch crank rests on the lectern."),
    ("keeperKey", "Fit the crank to the winch by the ramp hall's east door. The keeper's key lies in the catacombs."),
    ("boltCutters", "The keeper's key opens both padlocks of the chapel's east gate, then the ossuary's storeroom."),
    ("tombKey", "Cut the padlock off the sanctum door. Slide the tiles beside the sealed niche into order."),
    ("relic", "Take the key from the niche and unlock the tomb. The relic lies on the bier."),
    ("finalPoint", "Lay the relic on the sanctum's altar."),
]

OBJECTIVE = ("Escape the crypt: follow the task at the top of the screen, hide from what walks these halls, "
             "and stay out of the cage.")


class Level:
    def __init__(self):
        self.objects = []
        self.save_ids = {}
        self.chain_places = {}  # task object -> (its position, the item id it carries or None)

    def add(self, obj):
        self.objects.append(obj)
        return obj

    def save_id(self, oid, base):
        """Save ids are numbered by kind from a base each: items 1, doors 100, locks 200,
        puzzle pieces 300, so that adding one never renumbers another kind."""
        n = base + sum(1 for b in self.save_ids.values() if b == base)
        self.save_ids[oid] = base
        return n


# --- the fixed parts of a level: manager, hub, catalogue, player ------------------------------

def level_objects(lv):
    task_ids = [f"#{oid}" for oid, _ in CHAIN]
    lv.add({"id": "saver", "components": [{"type": "SaveGameManager"}]})
    lv.add({"id": "level", "components": [{
        "type": "GameManager", "Crypt_Level": "#crypt", "Task": task_ids, "ObjectivePanel": "#objective",
        "AdsPanel": "#hintPanel", "AdsArrow": "#hintArrow", "PausePanel": "#pausePanel", "GameFailed": "#gameFailed",
        "GameComplete": "#gameComplete", "TaskText": "#taskText.Text", "AdsText": "#hintText.Text",
        "CharacterImage": "#character.Image", "CharacterSprites": ["faceCalm", "faceAfraid"], "Loading": "#loading",
        "LoadBar": "#loadBar.Image", "Player": "#player", "PlayerControll": "#hudControls", "Skelton": "#skeleton",
        "SkeltonCamera": "#skeletonCam", "ClickAudioSource": "#clickSource.AudioSource",
        "MusicAudioSource": "#music.AudioSource", "FadeImage": "#fade"}]})
    lv.add({"id": "ads", "components": [{"type": "AdsManager"}]})
    for o in interface.hud(OBJECTIVE):
        lv.add(o)
    lv.add({"id": "clickSource", "components": [{"type": "AudioSource", "clip": "click", "spatial": False, "volume": 0.6}]})
    lv.add({"id": "music", "components": [{"type": "AudioSource", "clip": "dirge", "loop": True, "spatial": False,
                                           "music": True, "volume": 0.3}]})
    lv.add({"id": "ambience", "components": [{"type": "AudioSource", "clip": "drone", "loop": True, "playOnAwake": True,
                                              "spatial": False, "volume": 0.3}]})
    lv.add({"id": "danger", "components": [{"type": "AudioSource", "clip": "heartbeat", "loop": True, "spatial": False,
                                            "volume": 0.7}]})
    lv.add({"id": "hub", "components": [{"type": "GameControll", "player": "#player.PlayerController",
                                         "inventory": "#player.Inventory", "dangerAmbient": "#danger.AudioSource",
                                         "interactImage": "#useButton.Image"}]})
    lv.add({"id": "db", "components": [{"type": "ItemsDatabase", "Items": [
        {"name": name, "id": iid, "handPosID": hand} for iid, name, hand in ITEMS]}]})


PLAYER_START = (-6.2, 1.0, 0.8)


def player(lv):
    lv.add({"id": "player", "tag": "Player", "layer": 8, "position": list(PLAYER_START), "rotation": [0, 100, 0],
            "components": [
                {"type": "CharacterCapsule", "height": 1.8, "radius": 0.35},
                {"type": "AudioSource", "minDistance": 1, "maxDistance": 10},
                {"type": "Inventory", "handsPos": ["#hand0", "#hand1"], "database": "#db.ItemsDatabase",
                 "itemCameraLayerID": 10, "itemLayerID": 0},
                {"type": "PlayerController", "gameControll": "#hub.GameControll", "walkSpeed": 2.5, "crouchSpeed": 1.2,
                 "mouseSensetivity": 40, "cameraTransform": "#cam", "cameraAnimation": "#cam.AnimationPlayer",
                 "cameraHitAnimName": "CamHit", "cameraIdleAnimName": "CamIdle", "cameraMoveAnimName": "CamMove",
                 "normalHeight": 1.8, "crouchHeight": 1.0, "cameraNormalOffset": 0.7, "cameraCrouchOffset": 0.2,
                 "obstacleLayers": [0], "clampXaxis": [-80, 80], "legsFixTime": 2,
                 "footSteps": ["step1", "step2", "step3", "step4"], "legBreakSound": "legBreak"}]})
    lv.add({"id": "cam", "parent": "#player", "position": [0, 0.7, 0], "components": [
        {"type": "AnimationPlayer", "clips": ["CamIdle", "CamMove", "CamHit", "CamHide"], "playAutomatically": False},
        {"type": "Interact", "rayDistance": 2.5, "interactLayers": [0, 11], "interactTag": "Interact",
         "inventory": "#player.Inventory", "interactButton": "#useButton.Image", "TargetImage": "#aim.Image"},
        {"type": "AudioListener"}]})
    lv.add({"id": "eye", "parent": "#cam", "components": [
        {"type": "Camera", "fieldOfView": 62, "nearClip": 0.05, "farClip": 30},
        {"type": "CameraShake", "TempObject": "#dust"}]})
    lv.add({"id": "flashlight", "parent": "#eye", "position": [0.16, -0.14, 0.05], "rotation": [4, -2, 0],
            "components": [{"type": "Light", "lightType": "spot", "color": [1.0, 0.93, 0.8], "intensity": 24,
                            "range": 18, "spotAngle": 52, "castShadows": True}]})
    for i, x in enumerate((0.26, -0.26)):
        lv.add({"id": f"hand{i}", "parent": "#eye", "position": [x, -0.24, 0.45], "components": [
            {"type": "AnimationPlayer", "clips": ["KeyTurn"], "playAutomatically": False}]})


# --- the building -----------------------------------------------------------------------------

def doors(lv):
    for oid, room, side, at, lock in DOORS:
        centre, yaw = rooms.cut_door(ROOMS[room], side, at)
        overrides = {"door/ObjectSaveID.objectID": lv.save_id(oid, 100)}
        kind, *items = lock.split()
        if kind == "key":
            overrides.update({"door/Door.locked": True, "door/Door.keyID": int(items[0])})
        elif kind == "locks":
            overrides["door/Door.locksCount"] = len(items)
        o = {"id": oid, "prefab": "door", "parent": "#crypt", "position": list(centre)}
        if yaw:
            o["rotation"] = [0, yaw, 0]
        o["overrides"] = overrides
        lv.add(o)


def ramp(lv):
    """The ramp from the hall (floor 0) up to the chapel's landing, across the whole width of
    its passage so that nothing can be walked under it."""
    r = ROOMS["ramp"]
    z0, z1 = 5.6, 12.2
    run, rise, thick = z1 - z0, UPPER, 0.3
    a = math.atan2(rise, run)
    length = math.hypot(run, rise)
    cx = (r.x0 + r.x1) / 2
    cy = rise / 2 - thick / 2 * math.cos(a)
    cz = (z0 + z1) / 2 + thick / 2 * math.sin(a)
    lv.add({"id": "rampSlope", "prefab": "ramp", "parent": "#crypt", "position": [cx, cy, cz],
            "rotation": [-math.degrees(a), 0, 0], "scale": [r.x1 - r.x0, thick, length]})
    lv.add(rooms.box("floor", "rampLanding", (cx, (rise + rooms.BASE) / 2, (z1 + r.z1 - rooms.WALL / 2) / 2),
                     (r.x1 - r.x0, rise - rooms.BASE, r.z1 - rooms.WALL / 2 - z1)))


def lamp(lv, oid, room, side, at, height=2.1, strength=None):
    """A wall lamp on a room's side, facing into the room."""
    r = ROOMS[room]
    inset = rooms.WALL / 2
    y = r.floor + height
    place = {"N": ((at, y, r.z1 - inset), 180), "S": ((at, y, r.z0 + inset), 0),
             "E": ((r.x1 - inset, y, at), -90), "W": ((r.x0 + inset, y, at), 90)}
    pos, yaw = place[side]
    o = {"id": oid, "prefab": "lamp", "parent": "#crypt", "position": list(pos), "rotation": [0, yaw, 0]}
    if strength:
        o["overrides"] = {"light/Light.intensity": strength}
    lv.add(o)


LAMPS = [
    ("cellLamp", "cell", "W", 1.8, 1.8), ("corridorLampW", "corridor", "N", 1.0, None),
    ("corridorLampMid", "corridor", "S", 8.0, 1.8), ("corridorLampE", "corridor", "N", 17.0, None),
    ("guardLamp", "guard", "E", 5.0, None), ("alcoveLamp", "alcove", "S", 12.0, 2.6),
    ("rampHallLamp", "rampHall", "S", 26.0, 2.2), ("rampHallLampW", "rampHall", "W", 3.5, 1.6),
    ("rampLamp", "ramp", "W", 9.0, 1.6), ("chapelLampW", "chapel", "W", 17.0, 2.0),
    ("chapelLampE", "chapel", "E", 21.0, 1.8), ("catacombLamp", "catacombs", "N", 33.0, 1.4),
    ("ossuaryLamp", "ossuary", "S", 39.0, 2.0), ("ossuaryLampE", "ossuary", "E", 21.5, 1.5),
    ("storeLamp", "store", "N", 45.5, 1.0), ("sanctumLamp", "sanctum", "N", 36.0, 2.0),
    ("sanctumLampE", "sanctum", "E", 24.6, 1.4), ("nicheLamp", "niche", "W", 27.0, 0.8),
    ("tombLamp", "tomb", "N", 47.0, 1.2),
]


def prop(lv, oid, prefab, pos, yaw=0, scale=None, overrides=None):
    o = {"id": oid, "prefab": prefab, "parent": "#crypt", "position": list(pos)}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    if scale:
        o["scale"] = list(scale)
    if overrides:
        o["overrides"] = overrides
    return lv.add(o)


def solid(lv, oid, pos, size, color, texture="stone", collide=True, **extra):
    """A one-off box: a lectern, a pedestal, a bier."""
    comps = [prefabs.mesh("box", color, texture, **extra)]
    if collide:
        comps.append({"type": "BoxCollider"})
    return lv.add({"id": oid, "parent": "#crypt", "position": list(pos), "scale": list(size), "components": comps})


def furnish(lv):
    U = UPPER
    # Cell: crates by the south wall, straw, a bucket of a barrel.
    prop(lv, "cellCrate", "crate", (-3.0, 0.4, -2.2), scale=(0.8, 0.8, 0.8))
    prop(lv, "cellCrateSmall", "crate", (-3.8, 0.25, -2.4), yaw=20, scale=(0.5, 0.5, 0.5))
    prop(lv, "cellBarrel", "barrel", (-7.3, 0, 2.3))
    solid(lv, "cellStraw", (-6.8, 0.06, -1.6), (1.6, 0.12, 1.0), [0.55, 0.48, 0.3], "cloth", collide=False, tiling=2)
    prop(lv, "cellBones", "bones", (-7.2, 0, -2.4), yaw=40)
    # Corridor: pillars along the walls, a barrel, bones.
    for i, x in enumerate((2.0, 7.0, 16.0, 20.0)):
        prop(lv, f"corridorPillar{i}", "pillar", (x, 0, -1.0 if i % 2 else 1.0), scale=(0.7, 1.0, 0.7))
    prop(lv, "corridorBarrel", "barrel", (14.5, 0, 1.0))
    prop(lv, "corridorBones", "bones", (9.5, 0, -1.05), yaw=-30)
    # Guard room: the bed against the north wall, the table with the iron key, crates.
    prop(lv, "guardBed", "bed", (2.2, 0, 7.25), yaw=180)
    prop(lv, "guardTable", "table", (6.0, 0, 6.5))
    prop(lv, "guardCrate", "crate", (7.3, 0.4, 2.4), scale=(0.8, 0.8, 0.8))
    prop(lv, "guardBarrel", "barrel", (0.7, 0, 2.3))
    prop(lv, "guardCandle", "candle", (5.4, 0.8, 6.7))
    # Alcove: the cage's bait.
    prop(lv, "alcoveBones", "bones", (12.0, 0, -5.0), yaw=70)
    # Ramp hall: crates stacked at the foot of the ramp, pillars, barrels.
    prop(lv, "hallCrate", "crate", (23.2, 0.45, 3.8), scale=(0.9, 0.9, 0.9))
    prop(lv, "hallCrateTop", "crate", (23.4, 1.15, 4.05), yaw=15, scale=(0.5, 0.5, 0.5))
    prop(lv, "hallCrate2", "crate", (24.2, 0.4, 4.1), yaw=-10, scale=(0.8, 0.8, 0.8))
    prop(lv, "hallPillarW", "pillar", (24.5, 0, -3.5))
    prop(lv, "hallPillarE", "pillar", (27.5, 0, -1.5))
    prop(lv, "hallBarrel", "barrel", (29.0, 0, -4.2))
    # Catacombs: burial niches of sarcophagi, bones, a pillar.
    for i, (x, z, yaw) in enumerate([(33.0, -7.0, 0), (37.0, -7.0, 0), (40.5, -6.6, 0), (40.8, 2.8, 0), (34.5, 2.8, 0)]):
        prop(lv, f"sarcophagus{i}", "sarcophagus", (x, 0, z), yaw)
    prop(lv, "catacombPillar", "pillar", (36.0, 0, -2.0))
    for i, (x, z) in enumerate([(31.5, -4.5), (38.5, 0.5), (41.2, -3.0)]):
        prop(lv, f"catacombBones{i}", "bones", (x, 0, z), yaw=37 * i)
    # Chapel: pews facing the altar, the lectern, the chest and its table.
    for i, z in enumerate((16.0, 17.6)):
        for j, x in enumerate((25.4, 30.6)):
            prop(lv, f"pew{i}{j}", "pew", (x, U, z))
    prop(lv, "chapelAltar", "altar", (28.0, U, 21.9))
    solid(lv, "lectern", (24.0, U + 0.55, 20.6), (0.5, 1.1, 0.4), prefabs.WOOD, "wood")
    solid(lv, "lecternTop", (24.0, U + 1.12, 20.6), (0.6, 0.04, 0.5), prefabs.PALE_WOOD, "wood", collide=False)
    prop(lv, "chapelPillarW", "pillar", (23.5, U, 14.5))
    prop(lv, "chapelPillarE", "pillar", (32.5, U, 21.5))
    prop(lv, "chapelChest", "chest", (32.6, U, 14.1), yaw=0)
    prop(lv, "chapelTable", "table", (32.8, U, 16.6), yaw=90)
    # Ossuary: walls of bones and a chest; the storeroom's table with the bolt cutters.
    for i, (x, z) in enumerate([(35.0, 14.0), (37.5, 14.0), (42.8, 14.2), (35.2, 21.9), (41.5, 22.0), (43.0, 15.8)]):
        prop(lv, f"ossuaryBones{i}", "bones", (x, U, z), yaw=53 * i)
    prop(lv, "ossuaryChest", "watchedChest", (37.0, U, 22.3), yaw=180)
    prop(lv, "ossuaryPillar", "pillar", (39.0, U, 18.0))
    prop(lv, "storeTable", "table", (46.3, U, 18.0), yaw=90)
    prop(lv, "storeBarrel", "barrel", (46.8, U, 16.7))
    prop(lv, "storeCrate", "crate", (46.9, U + 0.3, 19.4), scale=(0.6, 0.6, 0.6))
    # Niche: the pedestal of the tomb key, behind the slab.
    solid(lv, "nichePedestal", (32.2, U + 0.45, 27.0), (0.6, 0.9, 0.6), [0.55, 0.52, 0.5])
    # Sanctum: the altar the relic is brought back to, pillars, the puzzle board by the niche.
    prop(lv, "sanctumAltar", "altar", (39.0, U, 30.0))
    for i, (x, z) in enumerate([(37.0, 25.5), (41.0, 25.5), (37.0, 28.5), (41.0, 28.5)]):
        prop(lv, f"sanctumPillar{i}", "pillar", (x, U, z))
    # Tomb: the bier of the relic, bones.
    solid(lv, "tombBier", (47.0, U + 0.35, 24.4), (2.2, 0.7, 0.9), [0.5, 0.49, 0.46])
    prop(lv, "tombBones", "bones", (48.6, U, 29.8), yaw=20)


FINAL_POINT = [39.0, UPPER + 1.0, 28.7]  # before the sanctum's altar


# --- the task chain ---------------------------------------------------------------------------

def chain(lv):
    texts = dict(CHAIN)
    nxt = {oid: CHAIN[i + 1][0] for i, (oid, _) in enumerate(CHAIN[:-1])}
    names = {iid: name for iid, name, _ in ITEMS}

    def key(oid, item_id, pos, yaw, color):
        emissive = [c * 0.3 for c in color]
        overrides = {"Item.itemID": item_id, "Item.itemName": names[item_id], "Item.Task": texts[oid],
                     "Item.Enable_obj": f"#{nxt[oid]}", "ObjectSaveID.objectID": lv.save_id(oid, 1)}
        for p in ("bow", "shaft", "bit"):
            overrides[f"{p}/MeshRenderer.color"] = color
            overrides[f"{p}/MeshRenderer.emissive"] = emissive
        lv.chain_places[oid] = (pos, item_id)
        o = {"id": oid, "prefab": "key", "parent": "#crypt", "position": list(pos), "rotation": [0, yaw, 0]}
        if oid == CHAIN[0][0]:
            o["active"] = True
        o["overrides"] = overrides
        lv.add(o)

    def item(oid, item_id, pos, yaw, collider, parts):
        lv.chain_places[oid] = (pos, item_id)
        comps = [{"type": "BoxCollider", "size": collider[0], "center": collider[1]},
                 {"type": "RigidBody", "isKinematic": True, "mass": 0.5},
                 {"type": "Item", "itemID": item_id, "itemName": names[item_id], "pickupSound": "pickup",
                  "Task": texts[oid], "Enable_obj": f"#{nxt[oid]}"},
                 {"type": "OffscreenIndicator", "enabled": False, "icon": "hintMark", "color": [1, 0.85, 0.3, 1]},
                 {"type": "ObjectSaveID", "objectID": lv.save_id(oid, 1), "objectType": "item"}]
        lv.add({"id": oid, "tag": "Interact", "active": False, "parent": "#crypt", "position": list(pos),
                "rotation": [0, yaw, 0], "components": comps})
        for pid, ppos, pscale, pshape, pcolor, extra, *turn in parts:
            o = {"id": f"{oid}{pid}", "name": pid.lower(), "parent": f"#{oid}", "position": ppos}
            if turn:
                o["rotation"] = turn[0]
            o["scale"] = pscale
            o["components"] = [prefabs.mesh(pshape, pcolor, "metal", **extra)]
            lv.add(o)

    U = UPPER
    iron = [0.7, 0.66, 0.6]
    key("cellKey", 1, (-3.0, 0.81, -2.2), 35, iron)
    key("ironKey", 2, (6.2, 0.81, 6.4), -20, [0.55, 0.55, 0.6])
    key("chapelKey", 3, (22.95, 0.91, 3.55), 60, [0.95, 0.75, 0.35])
    glint = {"emissive": [0.2, 0.18, 0.15]}
    item("crank", 4, (24.0, U + 1.16, 20.6), 80, ([0.42, 0.1, 0.14], [0, 0, 0]), [
        ("Arm", [0, 0, 0], [0.36, 0.035, 0.04], "box", [0.45, 0.43, 0.4], glint),
        ("Grip", [0.17, 0.04, 0], [0.035, 0.05, 0.035], "cylinder", prefabs.WOOD, {}),
        ("Socket", [-0.17, 0, 0], [0.06, 0.03, 0.06], "cylinder", [0.45, 0.43, 0.4], glint)])
    key("keeperKey", 5, (40.5, 0.91, -6.6), 10, [0.85, 0.6, 0.3])
    item("boltCutters", 6, (46.3, U + 0.815, 18.0), 30, ([0.16, 0.06, 0.6], [0, 0, 0]), [
        ("JawL", [-0.02, 0, 0.22], [0.03, 0.025, 0.14], "box", [0.5, 0.5, 0.52], glint),
        ("JawR", [0.02, 0, 0.22], [0.03, 0.025, 0.14], "box", [0.5, 0.5, 0.52], glint),
        ("HandleL", [-0.04, 0, -0.08], [0.025, 0.2, 0.025], "cylinder", [0.55, 0.1, 0.08], {}, [90, -6, 0]),
        ("HandleR", [0.04, 0, -0.08], [0.025, 0.2, 0.025], "cylinder", [0.55, 0.1, 0.08], {}, [90, 6, 0])])
    key("tombKey", 7, (32.2, U + 0.91, 27.0), -70, [0.8, 0.8, 0.85])
    item("relic", 8, (47.0, U + 0.81, 24.4), 0, ([0.2, 0.3, 0.2], [0, 0, 0]), [
        ("Orb", [0, 0.04, 0], [0.14, 0.14, 0.14], "sphere", [0.8, 0.7, 0.45],
         {"emissive": [0.5, 0.1, 0.05], "emissiveStrength": 2}),
        ("Stand", [0, -0.07, 0], [0.1, 0.04, 0.1], "cylinder", [0.5, 0.45, 0.35], {})])
    lv.chain_places["finalPoint"] = (FINAL_POINT, None)
    lv.add({"id": "finalPoint", "parent": "#crypt", "active": False, "position": FINAL_POINT,
            "components": [{"type": "BoxCollider", "size": [2.4, 2.0, 1.0], "isTrigger": True, "navigation": False},
                           {"type": "TriggerPoints", "TriggerType": "FinalPoint", "IsShowTask": True,
                            "Task": texts["finalPoint"]},
                           {"type": "OffscreenIndicator", "enabled": False, "icon": "hintMark",
                            "color": [1, 0.85, 0.3, 1]}]})


def locks(lv):
    U = UPPER
    # The keeper's key opens both of the gate's padlocks and stays in the hand for the
    # storeroom's door beyond, which takes it. They hang apart along the gate, so the first
    # to drop falls clear of the second.
    for oid, y, z in (("padlockUpper", U + 1.35, 17.5), ("padlockLower", U + 0.85, 17.85)):
        prop(lv, oid, "padlock", (33.89, y, z), yaw=90, overrides={
            "Lock.door": "#ossuaryGate/door.Door", "Lock.needItem": 5, "Lock.removeAfterOpen": False,
            "ObjectSaveID.objectID": lv.save_id(oid, 200)})
    # The bolt cutters take the padlock off the sanctum door.
    prop(lv, "sanctumPadlock", "padlock", (39.5, U + 1.1, 22.89), overrides={
        "Lock.door": "#sanctumDoor/door.Door", "Lock.needItem": 6, "ObjectSaveID.objectID": lv.save_id("sanctumPadlock", 200)})
    # The winch beside the catacomb gate: the crank fits its brake pin, which drops out as
    # the wheel turns and the chains lift the gate's bar.
    lv.add({"id": "winch", "parent": "#crypt", "position": [29.75, 1.3, -0.5], "rotation": [0, -90, 0],
            "components": [{"type": "AnimationPlayer", "clips": ["WinchTurn"], "playAutomatically": False}]})
    lv.add({"id": "winchPlate", "parent": "#winch", "position": [0, 0, -0.02], "scale": [0.6, 0.6, 0.06],
            "components": [prefabs.mesh("box", prefabs.DARK_IRON, "metal")]})
    lv.add({"id": "winchWheel", "name": "wheel", "parent": "#winch", "position": [0, 0, 0.08], "components": []})
    lv.add({"id": "winchRim", "parent": "#winchWheel", "rotation": [90, 0, 0], "scale": [0.46, 0.03, 0.46],
            "components": [prefabs.mesh("cylinder", prefabs.IRON, "metal")]})
    for i in range(3):
        lv.add({"id": f"winchSpoke{i}", "parent": "#winchWheel", "position": [0, 0, 0.035], "rotation": [0, 0, 60 * i],
                "scale": [0.44, 0.035, 0.03], "components": [prefabs.mesh("box", prefabs.DARK_IRON, "metal")]})
    lv.add({"id": "winchPin", "tag": "Interact", "parent": "#crypt", "position": [29.6, 1.3, -0.5],
            "rotation": [0, -90, 0], "components": [
                {"type": "BoxCollider", "size": [0.22, 0.22, 0.2]},
                {"type": "RigidBody", "isKinematic": True, "mass": 1.0},
                {"type": "Lock", "door": "#catacombDoor/door.Door", "needItem": 4, "removeAfterOpen": True,
                 "lockAnimation": "#winch.AnimationPlayer", "unlockAnim": "WinchTurn", "playItemAnim": True,
                 "itemAnimation": "KeyTurn", "unlockSound": "winch"},
                {"type": "ObjectSaveID", "objectID": lv.save_id("winchPin", 200), "objectType": "locks"}]})
    lv.add({"id": "winchPinHub", "parent": "#winchPin", "rotation": [90, 0, 0], "scale": [0.12, 0.08, 0.12],
            "components": [prefabs.mesh("cylinder", [0.55, 0.45, 0.3], "metal", emissive=[0.12, 0.1, 0.06])]})
    for i, y in enumerate((1.9, 2.5)):
        lv.add({"id": f"winchChain{i}", "parent": "#crypt", "position": [29.75, y, -0.5], "scale": [0.04, 0.3, 0.04],
                "components": [prefabs.mesh("cylinder", prefabs.DARK_IRON, "metal")]})


# The 3x3 board: cells numbered row by row from its top left; block i is home in cell i,
# the hole in cell 8. The board starts this many slides of the hole away from solved.
SCRAMBLE = [5, 4, 1, 0, 3, 6, 7, 4, 5, 8]
BOARD = (34.27, UPPER + 1.75, 28.4)  # on the sanctum's west wall, beside the niche
SPACING = 0.25


def cell_offset(cell):
    return (SPACING * (cell % 3), -SPACING * (cell // 3))


def cell_world(cell):
    dx, dy = cell_offset(cell)
    return (BOARD[0], BOARD[1] + dy, BOARD[2] + dx)  # the board faces +x: its local +x runs to +z


def scrambled():
    cells = {c: c for c in range(8)}
    cells[8] = "hole"
    hole = 8
    for nxt in SCRAMBLE:
        assert nxt in neighbours(hole), f"scramble step {hole} -> {nxt} is not a slide"
        cells[hole], cells[nxt] = cells[nxt], "hole"
        hole = nxt
    return cells, hole


def neighbours(cell):
    r, c = divmod(cell, 3)
    return [r2 * 3 + c2 for r2, c2 in ((r - 1, c), (r + 1, c), (r, c - 1), (r, c + 1)) if 0 <= r2 < 3 and 0 <= c2 < 3]


def solution():
    """The blocks to use, in order, to undo the scramble: each slides into the hole."""
    cells, hole = scrambled()
    moves = []
    for target in list(reversed(SCRAMBLE[:-1])) + [8]:
        block = cells[target]
        moves.append((block, target, hole))
        cells[hole], cells[target] = block, "hole"
        hole = target
    assert all(cells[c] == c for c in range(8)), "the solution does not solve the board"
    return moves


def puzzle(lv):
    cells, hole = scrambled()
    where = {b: c for c, b in cells.items()}
    lv.add({"id": "board", "parent": "#crypt", "position": list(BOARD), "rotation": [0, -90, 0], "components": [
        {"type": "Puzzle", "emptyPuzzle": "#boardHole.PuzzleBlock", "blocks": [f"#tile{i}" for i in range(8)],
         "SolvedEvent": [{"target": "#slab.AnimationPlayer", "method": "Play", "arg": "SlabSink"},
                         {"target": "#slab.NavDoorway", "method": "SetClosed", "arg": False}]}]})
    lv.add({"id": "boardFrame", "parent": "#board", "position": [0.25, -0.25, 0.045], "scale": [0.86, 0.86, 0.03],
            "components": [prefabs.mesh("box", [0.3, 0.28, 0.26], "stone")]})
    for i in range(8):
        dx, dy = cell_offset(where[i])
        lv.add({"id": f"tile{i}", "prefab": "tile", "parent": "#board", "position": [dx, dy, 0],
                "overrides": {"PuzzleBlock.ID": where[i], "ObjectSaveID.objectID": lv.save_id(f"tile{i}", 300)}})
        # Pips tell the order, as on a die: one pip belongs top left, eight just before the hole.
        for p in range(i + 1):
            r, c = divmod(p, 3)
            lv.add({"id": f"tile{i}Pip{p}", "parent": f"#tile{i}", "position": [0.06 * (c - 1), 0.06 * (1 - r), -0.032],
                    "scale": [0.035, 0.035, 0.012], "components": [
                        prefabs.mesh("sphere", [0.12, 0.1, 0.08], emissive=[0.25, 0.18, 0.1], castShadows=False)]})
    dx, dy = cell_offset(hole)
    lv.add({"id": "boardHole", "parent": "#board", "position": [dx, dy, 0], "components": [
        {"type": "PuzzleBlock", "puzzle": "#board.Puzzle", "ID": hole},
        {"type": "ObjectSaveID", "objectID": lv.save_id("boardHole", 300), "objectType": "puzzle"}]})
    # The slab that seals the niche sinks into the floor when the board is solved. The
    # navmesh runs under it through a doorway of its own, shut until then, so walkers can
    # path into the niche once it is open.
    lv.add({"id": "slab", "parent": "#crypt", "position": [34.0, UPPER, 27.0], "components": [
        {"type": "NavDoorway", "center": [0, 1.2, 0], "size": [0.8, 2.4, 1.6], "closed": True},
        {"type": "AnimationPlayer", "clips": ["SlabSink"], "playAutomatically": False},
        {"type": "AudioSource", "clip": "slabGrind", "minDistance": 1.5, "maxDistance": 16}]})
    lv.add({"id": "slabStone", "name": "stone", "parent": "#slab", "traced": True, "components": []})
    lv.add({"id": "slabBlock", "parent": "#slabStone", "position": [0, 1.3, 0], "scale": [0.3, 2.6, 1.6],
            "components": [prefabs.mesh("box", [0.5, 0.48, 0.45], "stone"), {"type": "BoxCollider", "navigation": False}]})


def hazards(lv):
    # The cage hangs over the alcove's bones; leaving its trigger at the alcove's mouth drops it.
    lv.add({"id": "trapPoint", "parent": "#crypt", "position": [12.0, 1.0, -2.5], "components": [
        {"type": "BoxCollider", "size": [2.2, 2.0, 1.0], "isTrigger": True, "navigation": False},
        {"type": "TriggerPoints", "TriggerType": "Trap", "CageTrap": "#cage.Traps"}]})
    lv.add({"id": "cage", "parent": "#crypt", "position": [12.0, 0, -4.6], "components": [
        {"type": "BoxCollider", "size": [1.4, 2.0, 1.8], "center": [0, 1, 0], "isTrigger": True, "navigation": False},
        {"type": "Animator", "graph": "Cage"},
        {"type": "AudioSource", "clip": "cageSlam", "minDistance": 1.5, "maxDistance": 18},
        {"type": "Traps", "_animator": "#cage.Animator"}]})
    lv.add({"id": "bars", "parent": "#cage", "position": [0, 2.1, 0], "components": []})
    bars = [(-0.65, -0.8), (0.65, -0.8), (-0.65, 0.8), (0.65, 0.8), (0, -0.8), (0, 0.8), (-0.65, 0), (0.65, 0)]
    for i, (x, z) in enumerate(bars):
        lv.add({"id": f"bar{i}", "parent": "#bars", "position": [x, 1.0, z], "scale": [0.04, 1.0, 0.04],
                "components": [prefabs.mesh("cylinder", [0.4, 0.38, 0.36], "metal")]})
    lv.add({"id": "cageTop", "parent": "#bars", "position": [0, 2.0, 0], "scale": [1.4, 0.05, 1.7],
            "components": [prefabs.mesh("box", [0.4, 0.38, 0.36], "metal")]})
    # A loose stone in the corridor brings dust down and shakes the view.
    lv.add({"id": "looseStone", "parent": "#crypt", "tag": "Interact", "position": [9.5, 1.3, 1.27],
            "scale": [0.3, 0.22, 0.08], "components": [
                prefabs.mesh("box", [0.5, 0.47, 0.42], "stone"), {"type": "BoxCollider"},
                {"type": "InteractCallEvent", "interactEvent": [
                    {"target": "#dust", "method": "SetActive", "arg": True},
                    {"target": "#eye.CameraShake", "method": "Shake", "arg": 0.05}]}]})
    lv.add({"id": "dust", "parent": "#crypt", "active": False, "position": [9.5, 2.0, 0.6], "scale": [0.9, 1.0, 0.9],
            "components": [prefabs.mesh("cylinder", [0.55, 0.52, 0.46, 0.35])]})


# The stalker keeps to the crypt's heart: the corridor's east end, the ramp hall and the
# upper floor. The cell and the guard room are the player's first minutes, left quiet so
# that a new player learns the controls before the hunt begins; the stalker still comes
# down the corridor when it hears or sees someone.
WAYPOINTS = [
    ("wpChapelStart", (25.5, UPPER, 19.0)), ("wpCorridorEast", (17.0, 0, 0.0)), ("wpRampHall", (26.0, 0, -3.0)),
    ("wpRampTop", (28.0, UPPER, 14.6)), ("wpChapelAltar", (30.0, UPPER, 20.5)), ("wpChapelWest", (23.2, UPPER, 18.8)),
    ("wpChapelEast", (33.0, UPPER, 19.0)), ("wpRampFoot", (28.0, 0, 3.5)),
]


def stalker(lv):
    lv.add({"id": "waypoints", "components": []})
    for oid, pos in WAYPOINTS:
        lv.add({"id": oid, "parent": "#waypoints", "position": list(pos), "components": []})
    start = WAYPOINTS[0][1]
    lv.add({"id": "enemy", "position": list(start), "rotation": [0, 180, 0], "components": [
        {"type": "NavAgent", "speed": 1.6, "acceleration": 6, "angularSpeed": 240, "stoppingDistance": 0.5,
         "radius": 0.3, "height": 1.8},
        {"type": "Animator", "graph": "Stalker", "headPath": "head"},
        {"type": "AudioSource", "minDistance": 1.5, "maxDistance": 14},
        {"type": "IKControl"},
        {"type": "Enemy", "player": "#player.PlayerController", "head": "#enemyHead", "doorsLayer": [11],
         "seeDistance": 10, "enemyFOV": [0, 55], "closeDistance": 4, "lostTime": 3, "patrolTime": 3, "walkSpeed": 1.6,
         "footSteps": ["stalkerStep1", "stalkerStep2", "stalkerStep3", "stalkerStep4"], "catchSound": "stinger",
         "hitSound": "hit", "wayPoints": [f"#{oid}" for oid, _ in WAYPOINTS], "wayPointWaitTime": 3,
         "playerLookSpeed": 200, "catchDistance": 2}]})
    # Its breath and, closer still, the player's heartbeat: both carry only a few metres.
    lv.add({"id": "enemyBreath", "parent": "#enemy", "position": [0, 1.6, 0], "components": [
        {"type": "AudioSource", "clip": "breath", "loop": True, "playOnAwake": True, "minDistance": 1,
         "maxDistance": 8, "volume": 0.8}]})
    lv.add({"id": "enemyHeartbeat", "parent": "#enemy", "position": [0, 1.0, 0], "components": [
        {"type": "AudioSource", "clip": "heartbeat", "loop": True, "playOnAwake": True, "minDistance": 1.5,
         "maxDistance": 6, "volume": 0.9}]})
    body = []
    figures.stalker_body(body, "enemy")
    for o in body:
        lv.add(o)


def ghoul(lv):
    """The wandering attacker keeps to the catacombs: it wanders close to where it starts and
    gives up a chase once the player is out of its short reach."""
    lv.add({"id": "ghoul", "position": [36.5, 0, 0.5], "rotation": [0, -90, 0], "components": [
        {"type": "NavAgent", "speed": 2.2, "acceleration": 8, "angularSpeed": 300, "stoppingDistance": 0.3,
         "radius": 0.3, "height": 1.4},
        {"type": "Animator", "graph": "Ghoul"},
        {"type": "AudioSource", "clip": "ghoulGrowl", "loop": True, "playOnAwake": True, "minDistance": 1.5,
         "maxDistance": 11, "volume": 0.8},
        {"type": "AIEnemyWithAttack", "wanderRadius": 4.5, "seeDistance": 6, "attackDistance": 1.6,
         "wanderWaitTime": 3, "attackCooldown": 1.5}]})
    lv.add({"id": "ghoulClaws", "parent": "#ghoul", "position": [0, 0.9, 0.4], "components": [
        {"type": "AudioSource", "clip": "ghoulSwipe", "minDistance": 1, "maxDistance": 10}]})
    body = []
    figures.ghoul_body(body, "ghoul")
    for o in body:
        lv.add(o)


def reveal(lv):
    U = UPPER
    # The dead sit up on the sanctum's altar as the relic is brought back to it.
    lv.add({"id": "skeleton", "parent": "#crypt", "active": False, "traced": True, "position": [39.0, U + 1.02, 30.1],
            "rotation": [0, 180, 0], "components": []})
    body = []
    figures.skeleton_body(body, "skeleton")
    for o in body:
        lv.add(o)
    lv.add({"id": "skeletonLight", "parent": "#skeleton", "position": [0, 1.6, 1.2], "components": [
        {"type": "Light", "color": [0.75, 0.8, 1.0], "intensity": 2.0, "range": 4}]})
    lv.add({"id": "skeletonCam", "parent": "#crypt", "active": False, "traced": True, "position": [39.3, U + 1.7, 27.4],
            "rotation": [14, -6, 0], "components": [{"type": "Camera", "fieldOfView": 55, "nearClip": 0.05,
                                                       "farClip": 30}]})


def ambience(lv):
    for i, (pos, room) in enumerate((((-4.0, 2.6, 2.6), "cell"), ((38.0, 2.4, -4.0), "catacombs"),
                                     ((40.0, UPPER + 2.6, 16.0), "ossuary"), ((47.0, UPPER + 2.6, 29.0), "tomb"))):
        lv.add({"id": f"drip{i}", "parent": "#crypt", "position": list(pos), "components": [
            {"type": "AudioSource", "clip": "drip", "loop": True, "playOnAwake": True, "minDistance": 1,
             "maxDistance": 9, "volume": 0.5}]})


# --- the walk through the chain, for the test -------------------------------------------------

EYE = 1.6  # the eye above the floor once the player stands


def walk_steps():
    """Where to stand, what to aim at and how often to press Use, step by step."""
    U = UPPER
    steps = [
        ("cellKey", (-3.0, 0, -1.2), (-3.0, 0.81, -2.2), 1),
        ("cellDoor", (-3.2, 0, 0.0), (-2.06, 1.2, 0.0), 2),
        ("guardDoor", (4.0, 0, -0.4), (4.0, 1.2, 1.44), 1),
        ("ironKey", (6.2, 0, 5.3), (6.2, 0.81, 6.4), 1),
        ("ironDoor", (20.8, 0, 0.0), (21.94, 1.2, 0.0), 2),
        ("chapelKey", (22.95, 0, 2.5), (22.95, 0.91, 3.55), 1),
        ("chapelDoor", (28.0, U, 12.45), (28.0, U + 1.2, 12.94), 2),
        ("crank", (24.0, U, 19.6), (24.0, U + 1.16, 20.6), 1),
        ("winchPin", (28.7, 0, -0.5), (29.6, 1.3, -0.5), 1),
        ("catacombDoor", (28.8, 0, -2.0), (29.94, 1.2, -1.8), 1),
        ("keeperKey", (40.5, 0, -5.4), (40.5, 0.91, -6.6), 1),
        ("padlockUpper", (32.95, U, 17.95), (33.89, U + 1.38, 17.5), 1),
        ("padlockLower", (32.95, U, 17.95), (33.89, U + 0.88, 17.85), 1),
        ("ossuaryGate", (32.9, U, 18.3), (33.94, U + 1.2, 18.3), 1),
        ("storeDoor", (42.8, U, 18.0), (43.94, U + 1.2, 18.0), 2),
        ("boltCutters", (45.2, U, 18.0), (46.3, U + 0.815, 18.0), 1),
        ("sanctumPadlock", (39.5, U, 21.9), (39.5, U + 1.13, 22.89), 1),
        ("sanctumDoor", (38.8, U, 21.8), (38.8, U + 1.2, 22.94), 1),
    ]
    for block, target, _ in solution():
        steps.append((f"tile{block}", (35.1, U, 28.65), cell_world(target), 1))
    steps += [
        ("tombKey", (33.2, U, 27.0), (32.2, U + 0.91, 27.0), 1),
        ("tombDoor", (42.8, U, 27.0), (43.94, U + 1.2, 27.0), 2),
        ("relic", (47.0, U, 25.5), (47.0, U + 0.81, 24.4), 1),
    ]
    return steps


def walk_script():
    lines = [{"frame": 1, "console": "call #enemy SetActive false"},
             {"frame": 1, "console": "call #ghoul SetActive false"},
             {"frame": 2, "click": "#objectiveClose"}]
    frame = 10
    for what, (x, floor, z), (tx, ty, tz), uses in walk_steps():
        eye = floor + EYE
        dx, dz = tx - x, tz - z
        yaw = math.degrees(math.atan2(dx, dz))
        pitch = math.degrees(math.atan2(eye - ty, math.hypot(dx, dz)))
        lines.append({"frame": frame, "console": f"teleport {x:g} {floor + 1.0:g} {z:g}"})
        lines.append({"frame": frame, "console": f"set #player rotation [0, {yaw:.2f}, 0]"})
        lines.append({"frame": frame, "console": f"set #cam localRotation [{pitch:.2f}, 0, 0]"})
        frame += 20
        for _ in range(uses):
            lines.append({"frame": frame, "press": "Use"})
            frame += 90  # a door's clip is over before the next use
    x, y, z = FINAL_POINT
    lines.append({"frame": frame, "console": f"teleport {x:g} {y:g} {z:g}"})
    lines.append({"frame": frame + 400, "console": "dump #player.Inventory"})
    return lines


def check(lv):
    """What lint cannot see: every door's locks are placed, save ids are unique, and no step
    of the chain can be picked up while the item before it is still held."""
    locks = {}
    for o in lv.objects:
        lock = o.get("overrides", {})
        door, need = lock.get("Lock.door"), lock.get("Lock.needItem")
        for c in o.get("components", []):
            if c["type"] == "Lock":
                door, need = c["door"], c["needItem"]
        if door:
            locks.setdefault(door, []).append(need)
    for oid, _, _, _, lock in DOORS:
        kind, *items = lock.split()
        placed = sorted(locks.get(f"#{oid}/door.Door", []))
        if kind == "locks" and placed != sorted(int(i) for i in items):
            raise ValueError(f"door {oid} is '{lock}' but its placed locks need {placed}")
    ids = []
    for o in lv.objects:
        ids += [v for k, v in o.get("overrides", {}).items() if k.endswith("ObjectSaveID.objectID")]
        ids += [c["objectID"] for c in o.get("components", []) if c["type"] == "ObjectSaveID"]
    if len(ids) != len(set(ids)):
        raise ValueError(f"two saveable objects share a save id: {sorted(i for i in ids if ids.count(i) > 1)}")
    start = order.room_at(ROOMS, PLAYER_START[0], PLAYER_START[2])
    steps = []
    for oid, _ in CHAIN:
        (x, _, z), item = lv.chain_places[oid]
        steps.append((oid, item, order.room_at(ROOMS, x, z)))
    order.check_chain(ROOMS, DOORS, start, steps)


# --- the whole level --------------------------------------------------------------------------

def build():
    lv = Level()
    level_objects(lv)
    player(lv)
    lv.add({"id": "crypt", "components": []})
    doors(lv)  # doors cut their walls' openings, so they come before the walls
    for room in ROOMS.values():
        for o in rooms.room_objects(room):
            lv.add(o)
    ramp(lv)
    for oid, room, side, at, strength in LAMPS:
        lamp(lv, oid, room, side, at, strength=strength)
    furnish(lv)
    chain(lv)
    locks(lv)
    puzzle(lv)
    hazards(lv)
    stalker(lv)
    ghoul(lv)
    reveal(lv)
    ambience(lv)
    check(lv)
    settings = {
        "render": {"ambient": [0.13, 0.13, 0.16], "fogColor": [0.02, 0.022, 0.03], "fogDensity": 0.075},
        "navigation": {"agentRadius": 0.3, "agentHeight": 1.8},
    }
    assets = sounds.all_sounds() + interface.sprites() + clips.all_clips()
    return write_level("Crypt_Level", settings, ["prefabs/options.json"], assets, prefabs.all_prefabs(), lv.objects)


def main(argv):
    outputs = {LEVEL: build(), WALK: write_script(walk_script())}
    if "--check" in argv:
        stale = [path for path, text in outputs.items()
                 if not os.path.exists(path) or open(path, encoding="utf-8").read() != text]
        for path in stale:
            print(f"{os.path.relpath(path, ROOT)} differs from what tools/levelgen/crypt_level.py makes; "
                  "run it to regenerate", file=sys.stderr)
        return 1 if stale else 0
    for path, text in outputs.items():
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
