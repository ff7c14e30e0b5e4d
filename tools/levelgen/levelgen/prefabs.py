"""Every piece the crypt repeats, declared once. Instances place them and override what
differs (a door's save id and locks, a key's item and task, a lamp's strength)."""

STONE = [0.62, 0.6, 0.56]
FLOOR = [0.5, 0.48, 0.45]
CEILING = [0.42, 0.41, 0.39]
WOOD = [0.34, 0.25, 0.17]
PALE_WOOD = [0.48, 0.36, 0.25]
IRON = [0.5, 0.48, 0.46]
DARK_IRON = [0.3, 0.28, 0.26]
BONE = [0.78, 0.74, 0.64]
SEEN_BY_PROBE = 11  # door sides: the stalker's door probe and the player's reach both see it


def mesh(shape="box", color=None, texture=None, **extra):
    m = {"type": "MeshRenderer", "mesh": shape}
    if texture:
        m["texture"] = texture
    if color:
        m["color"] = color
    m.update(extra)
    return m


def part(oid, position=None, scale=None, rotation=None, components=None, name=None, **extra):
    o = {"id": oid}
    if name:
        o["name"] = name
    o.update(extra)
    if position:
        o["position"] = position
    if rotation:
        o["rotation"] = rotation
    if scale:
        o["scale"] = scale
    o["components"] = components or []
    return o


def shape(oid, position, scale, shape_="box", color=None, texture=None, rotation=None, name=None, **extra):
    return part(oid, position, scale, rotation, [mesh(shape_, color, texture, **extra)], name=name)


def structure():
    return {
        "wall": {"id": "wall", "components": [mesh("box", STONE, "stone"), {"type": "BoxCollider"}]},
        "floor": {"id": "floor", "components": [mesh("box", FLOOR, "stone", tiling=0.5), {"type": "BoxCollider"}]},
        "ceiling": {"id": "ceiling", "components": [mesh("box", CEILING, "stone", tiling=0.5, castShadows=False),
                                                    {"type": "BoxCollider", "navigation": False}]},
        # A ramp is a floor slab tilted about x; its instance gives length, width and pitch.
        "ramp": {"id": "ramp", "components": [mesh("box", FLOOR, "stone", tiling=0.5), {"type": "BoxCollider"}]},
        "pillar": {"id": "pillar", "components": [{"type": "BoxCollider", "size": [0.8, 3, 0.8], "center": [0, 1.5, 0]}],
                   "children": [
                       shape("base", [0, 0.125, 0], [0.8, 0.25, 0.8], "box", STONE, "stone"),
                       shape("shaft", [0, 1.5, 0], [0.55, 1.375, 0.55], "cylinder", STONE, "stone"),
                       shape("capital", [0, 2.875, 0], [0.8, 0.25, 0.8], "box", STONE, "stone")]},
    }


def furniture():
    return {
        "crate": {"id": "crate", "components": [mesh("box", PALE_WOOD, "wood", tiling=1.5), {"type": "BoxCollider"}]},
        "barrel": {"id": "barrel", "components": [{"type": "BoxCollider", "size": [0.62, 0.9, 0.62], "center": [0, 0.45, 0]}],
                   "children": [
                       shape("staves", [0, 0.45, 0], [0.6, 0.45, 0.6], "cylinder", WOOD, "wood", tiling=2),
                       shape("hoopTop", [0, 0.72, 0], [0.62, 0.02, 0.62], "cylinder", IRON, "metal"),
                       shape("hoopBottom", [0, 0.18, 0], [0.62, 0.02, 0.62], "cylinder", IRON, "metal")]},
        "table": {"id": "table", "components": [{"type": "BoxCollider", "size": [1.6, 0.8, 0.9], "center": [0, 0.4, 0]}],
                  "children": [shape("top", [0, 0.76, 0], [1.6, 0.08, 0.9], "box", PALE_WOOD, "wood")]
                  + [shape(f"leg{i}", [x, 0.36, z], [0.08, 0.72, 0.08], "box", WOOD, "wood")
                     for i, (x, z) in enumerate([(-0.7, -0.36), (0.7, -0.36), (-0.7, 0.36), (0.7, 0.36)])]},
        "pew": {"id": "pew", "components": [{"type": "BoxCollider", "size": [2.4, 0.9, 0.6], "center": [0, 0.45, 0]}],
                "children": [shape("seat", [0, 0.45, 0], [2.4, 0.07, 0.45], "box", WOOD, "wood"),
                             shape("back", [0, 0.75, -0.24], [2.4, 0.6, 0.06], "box", WOOD, "wood"),
                             shape("endL", [-1.15, 0.4, 0], [0.07, 0.8, 0.55], "box", WOOD, "wood"),
                             shape("endR", [1.15, 0.4, 0], [0.07, 0.8, 0.55], "box", WOOD, "wood")]},
        "bones": {"id": "bones", "children": [
            shape("skull0", [0, 0.11, 0], [0.22, 0.2, 0.24], "sphere", BONE),
            shape("skull1", [0.25, 0.09, 0.05], [0.18, 0.16, 0.2], "sphere", BONE),
            shape("skull2", [0.1, 0.1, 0.25], [0.2, 0.18, 0.22], "sphere", BONE),
            shape("femur0", [-0.2, 0.03, 0.1], [0.04, 0.22, 0.04], "cylinder", BONE, rotation=[90, 30, 0]),
            shape("femur1", [0.3, 0.03, -0.2], [0.04, 0.2, 0.04], "cylinder", BONE, rotation=[90, -50, 0])]},
        "sarcophagus": {"id": "sarcophagus", "components": [
            {"type": "BoxCollider", "size": [2.1, 0.9, 0.85], "center": [0, 0.45, 0]}], "children": [
            shape("box", [0, 0.4, 0], [2.0, 0.8, 0.8], "box", [0.5, 0.49, 0.46], "stone"),
            shape("lid", [0.06, 0.85, 0.03], [2.1, 0.1, 0.86], "box", [0.44, 0.43, 0.4], "stone", rotation=[0, 3, 0])]},
        # An altar under a red cloth, its candles at the back and their glow out in front (-z);
        # its top is at 1 m.
        "altar": {"id": "altar", "components": [
            {"type": "BoxCollider", "size": [2.0, 1.0, 0.9], "center": [0, 0.5, 0]}], "children": [
            shape("stone", [0, 0.5, 0], [2.0, 1.0, 0.9], "box", [0.55, 0.52, 0.5], "stone"),
            shape("cloth", [0, 1.01, 0], [2.05, 0.02, 0.5], "box", [0.45, 0.08, 0.08], "cloth", tiling=3),
            shape("wax0", [-0.8, 1.12, 0.1], [0.06, 0.1, 0.06], "cylinder", [0.9, 0.86, 0.75]),
            shape("flame0", [-0.8, 1.25, 0.1], [0.045, 0.08, 0.045], "sphere", None, None,
                  emissive=[1.0, 0.7, 0.3], emissiveStrength=4, castShadows=False),
            shape("wax1", [0.8, 1.12, 0.1], [0.06, 0.1, 0.06], "cylinder", [0.9, 0.86, 0.75]),
            shape("flame1", [0.8, 1.25, 0.1], [0.045, 0.08, 0.045], "sphere", None, None,
                  emissive=[1.0, 0.7, 0.3], emissiveStrength=4, castShadows=False),
            part("glow", [0, 1.6, -0.6], components=[
                {"type": "Light", "color": [1.0, 0.5, 0.25], "intensity": 1.1, "range": 6, "flicker": 0.2}])]},
        "candle": {"id": "candle", "children": [
            shape("wax", [0, 0.1, 0], [0.06, 0.1, 0.06], "cylinder", [0.9, 0.86, 0.75]),
            shape("flame", [0, 0.23, 0], [0.045, 0.08, 0.045], "sphere", None, None,
                  emissive=[1.0, 0.7, 0.3], emissiveStrength=4, castShadows=False)]},
        "lamp": {"id": "lamp", "children": [
            shape("plate", [0, 0, 0.02], [0.14, 0.24, 0.04], "box", DARK_IRON, "metal"),
            shape("bracket", [0, 0, 0.14], [0.04, 0.04, 0.24], "box", DARK_IRON, "metal"),
            shape("glass", [0, 0.08, 0.26], [0.12, 0.16, 0.12], "sphere", [0.2, 0.15, 0.1], None,
                  emissive=[1.0, 0.62, 0.28], emissiveStrength=2.5, castShadows=False),
            part("light", [0, 0.1, 0.42], components=[{"type": "Light", "color": [1.0, 0.64, 0.32], "intensity": 2.4,
                                                       "range": 7.5, "flicker": 0.35, "flickerSpeed": 6}])]},
    }


def door():
    """A wooden door on a hinge at its left edge, in a frame that marks the doorway on the
    navmesh. Side A (id 0) faces -z of the frame, side B +z; both are on the layer the
    player's reach and the stalker's door probe see."""
    def side(oid, z, sid):
        return part(oid, [0.61, 0, z], layer=SEEN_BY_PROBE, tag="Interact", components=[
            {"type": "BoxCollider", "size": [1.22, 2.36, 0.05], "navigation": False},
            {"type": "DoorSiders", "doorSideID": sid, "genDoor": "#door.Door"}])

    def jamb(oid, x):
        return shape(oid, [x, 0.04, 0], [0.1, 2.48, 0.5], "box", WOOD, "wood")

    hinge = part("door", [-0.61, 0, 0], components=[
        {"type": "AnimationPlayer", "clips": ["DoorOpenA", "DoorOpenB", "DoorCloseA", "DoorCloseB", "DoorTry"],
         "playAutomatically": False},
        {"type": "Door", "animationDoor": "#door.AnimationPlayer", "openNameA": "DoorOpenA", "openNameB": "DoorOpenB",
         "closeNameA": "DoorCloseA", "closeNameB": "DoorCloseB", "tryOpenName": "DoorTry", "openSound": "creak",
         "closeSound": "doorShut", "tryOpenSound": "rattle", "unlockSound": "unlock", "passage": "#frame.NavDoorway"},
        {"type": "ObjectSaveID", "objectID": 0, "objectType": "door"}])
    hinge["children"] = [
        shape("panel", [0.61, 0, 0], [2.36, 1.2, 0.09], "box", WOOD, "wood", rotation=[0, 0, 90], worldTiling=False),
        shape("bandTop", [0.61, 0.72, 0], [1.2, 0.07, 0.11], "box", IRON, "metal"),
        shape("bandBottom", [0.61, -0.72, 0], [1.2, 0.07, 0.11], "box", IRON, "metal"),
        shape("ringA", [1.05, 0, -0.07], [0.1, 0.01, 0.1], "cylinder", IRON, "metal", rotation=[90, 0, 0]),
        shape("ringB", [1.05, 0, 0.07], [0.1, 0.01, 0.1], "cylinder", IRON, "metal", rotation=[90, 0, 0]),
        side("sideA", -0.05, 0), side("sideB", 0.05, 1)]
    # The frame's jambs and beam stand just inside the wall's cut, clear of its faces and of
    # the swinging leaf, so no two faces share a plane.
    return {"door": {"id": "frame", "components": [{"type": "NavDoorway", "center": [0, 0, 0], "size": [1.3, 2.4, 0.8]}],
                     "children": [jamb("jambL", -0.67), jamb("jambR", 0.67),
                                  shape("beam", [0, 1.255, 0], [1.44, 0.13, 0.5], "box", WOOD, "wood"), hinge]}}


def locks_and_items():
    return {
        "padlock": {"id": "padlock", "tag": "Interact", "components": [
            {"type": "BoxCollider", "size": [0.16, 0.22, 0.08], "center": [0, 0.03, 0]},
            {"type": "RigidBody", "isKinematic": True, "mass": 0.6},
            {"type": "AnimationPlayer", "clips": ["LockOpen"], "playAutomatically": False},
            {"type": "Lock", "needItem": 0, "removeAfterOpen": True, "unlockAnim": "LockOpen", "playItemAnim": True,
             "itemAnimation": "KeyTurn", "unlockSound": "padlockClick"},
            {"type": "ObjectSaveID", "objectID": 0, "objectType": "locks"}],
            "children": [shape("case", [0, 0, 0], [0.1, 0.1, 0.04], "box", [0.62, 0.5, 0.3], "metal", name="case"),
                         shape("shackle", [0, 0.075, 0], [0.07, 0.06, 0.015], "box", [0.55, 0.53, 0.5], "metal",
                               name="shackle")]},
        "key": {"id": "key", "tag": "Interact", "active": False, "components": [
            {"type": "BoxCollider", "size": [0.3, 0.08, 0.2], "center": [0, 0.02, 0]},
            {"type": "RigidBody", "isKinematic": True, "mass": 0.2},
            {"type": "Item", "itemID": 0, "itemName": "Key", "pickupSound": "pickup"},
            {"type": "OffscreenIndicator", "enabled": False, "icon": "hintMark", "color": [1, 0.85, 0.3, 1]},
            {"type": "ObjectSaveID", "objectID": 0, "objectType": "item"}],
            "children": [
                shape("bow", [0, 0, -0.09], [0.07, 0.008, 0.07], "cylinder", [0.7, 0.66, 0.6], "metal",
                      emissive=[0.21, 0.2, 0.18]),
                shape("shaft", [0, 0, 0.02], [0.018, 0.016, 0.16], "box", [0.7, 0.66, 0.6], "metal",
                      emissive=[0.21, 0.2, 0.18]),
                shape("bit", [0.02, 0, 0.08], [0.04, 0.016, 0.03], "box", [0.7, 0.66, 0.6], "metal",
                      emissive=[0.21, 0.2, 0.18])]},
        "tile": {"id": "tile", "tag": "Interact", "components": [
            {"type": "BoxCollider", "size": [0.22, 0.22, 0.06]},
            {"type": "PuzzleBlock", "puzzle": "#board.Puzzle", "ID": 0},
            {"type": "InteractCallEvent", "interactEvent": [{"target": "#tile.PuzzleBlock", "method": "PuzzleMoveBlock"}]},
            {"type": "ObjectSaveID", "objectID": 0, "objectType": "puzzle"}],
            "children": [shape("face", None, [0.22, 0.22, 0.06], "box", [0.55, 0.5, 0.42], "stone")]},
    }


def hiding_places():
    hide = lambda kind, clips, clampx, clampy: {
        "type": "HidePlace", "hidePlaceType": kind, "enterPlace": "#inside", "outPlace": "#outside",
        "enemyPosition": "#seeker", "enemyAnimationState": 2, "cameraAnimationName": "CamHide",
        "clampCameraX": clampx, "clampCameraY": clampy, "hideSound": "hide", "unhideSound": "unhide",
        "hidePlaceAnimation": f"#{kind}.AnimationPlayer", "hidePlaceHideAnimationName": clips[0],
        "hidePlaceUnhideAnimationName": clips[1]}
    # Climbing in hides the player; in a watched place it also tells the stalker, who comes
    # to search it.
    use = lambda kind, watched: {"type": "InteractCallEvent", "interactEvent": [
        {"target": f"#{kind}.HidePlace", "method": "Interact"}]
        + ([{"target": "#enemy.Enemy", "method": "SendHidePlace"}] if watched else [])}
    posts = [shape(f"post{i}", [x, 1.0, z], [0.08, 2.0, 0.08], "box", WOOD, "wood")
             for i, (x, z) in enumerate([(-0.96, -0.46), (0.96, -0.46), (-0.96, 0.46), (0.96, 0.46)])]
    chest = lambda watched: {"id": "chest", "tag": "Interact", "components": [
        {"type": "BoxCollider", "size": [1.6, 0.85, 0.8], "center": [0, 0.425, 0]},
        {"type": "AnimationPlayer", "clips": ["ChestIn", "ChestOut"], "playAutomatically": False},
        hide("chest", ["ChestIn", "ChestOut"], [-45, 45], [-15, 15]), use("chest", watched)],
        "children": [
            shape("bottom", [0, 0.03, 0], [1.6, 0.06, 0.8], "box", PALE_WOOD, "wood", tiling=1.5),
            shape("front", [0, 0.36, 0.37], [1.6, 0.72, 0.06], "box", PALE_WOOD, "wood", tiling=1.5),
            shape("back", [0, 0.36, -0.37], [1.6, 0.72, 0.06], "box", PALE_WOOD, "wood", tiling=1.5),
            shape("left", [-0.77, 0.36, 0], [0.06, 0.72, 0.68], "box", PALE_WOOD, "wood", tiling=1.5),
            shape("right", [0.77, 0.36, 0], [0.06, 0.72, 0.68], "box", PALE_WOOD, "wood", tiling=1.5),
            dict(part("lid", [0, 0.72, 0.4], name="lid"), children=[
                shape("board", [0, 0.065, -0.4], [1.64, 0.13, 0.84], "box", WOOD, "wood", tiling=1.5)]),
            shape("band0", [-0.55, 0.36, 0], [0.08, 0.74, 0.82], "box", IRON, "metal"),
            shape("band1", [0.55, 0.36, 0], [0.08, 0.74, 0.82], "box", IRON, "metal"),
            part("inside", [0, 0.45, 0]), part("outside", [0, 1.0, 1.15]),
            part("seeker", [0, 0, 1.15], rotation=[0, 180, 0])]}
    return {
        "bed": {"id": "bed", "tag": "Interact", "components": [
            {"type": "BoxCollider", "size": [2.0, 0.3, 1.0], "center": [0, 0.6, 0]},
            {"type": "AnimationPlayer", "clips": ["BedIn", "BedOut"], "playAutomatically": False},
            hide("bed", ["BedIn", "BedOut"], [-60, 60], [-20, 20]), use("bed", False)],
            "children": [
                shape("frame", [0, 0.55, 0], [2.0, 0.12, 1.0], "box", WOOD, "wood", name="frame"),
                shape("blanket", [0, 0.74, 0], [1.9, 0.14, 0.94], "box", [0.42, 0.38, 0.33], "cloth", tiling=2,
                      name="blanket"),
                shape("pillow", [-0.75, 0.86, 0], [0.35, 0.1, 0.7], "box", [0.6, 0.56, 0.5], "cloth", tiling=3),
                part("canopy", [0, 2.0, 0], [2.1, 0.06, 1.1], components=[
                    mesh("box", [0.3, 0.12, 0.1], "cloth", tiling=2), {"type": "BoxCollider"}])]
            + [dict(p, components=p["components"] + [{"type": "BoxCollider"}]) for p in posts]
            + [part("inside", [0, 0.15, 0]), part("outside", [0, 1.0, 1.25]),
               part("seeker", [0, 0, 1.15], rotation=[0, 180, 0])]},
        "chest": chest(False),
        # The one the stalker is told of: a trap for a player who trusts every chest.
        "watchedChest": chest(True),
    }


def all_prefabs():
    p = {}
    for group in (structure(), furniture(), door(), locks_and_items(), hiding_places()):
        p.update(group)
    return p
