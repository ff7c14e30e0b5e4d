"""The bodies of the stalker, the wandering attacker and the skeleton, built from capsules,
spheres and cylinders around the pivots their clips turn (body, head, armL/armR,
legL/legR with a knee)."""
from .prefabs import mesh

ROBE = [0.2, 0.18, 0.17]
SKIN = [0.46, 0.44, 0.4]
GREY_SKIN = [0.2, 0.22, 0.19]
BONE = [0.82, 0.78, 0.68]


def child(objs, oid, parent, position=None, scale=None, shape_=None, color=None, texture=None, rotation=None,
          name=None, **extra):
    o = {"id": oid, "name": name or oid, "parent": f"#{parent}"}
    if position:
        o["position"] = position
    if rotation:
        o["rotation"] = rotation
    if scale:
        o["scale"] = scale
    o["components"] = [mesh(shape_, color, texture, **extra)] if shape_ else []
    objs.append(o)
    return oid


def limb_pair(objs, root, side, x, shoulder_y, upper, lower, color, texture, hand):
    """An arm: a pivot at the shoulder, the upper arm, an elbow, the forearm and a hand."""
    pivot = child(objs, f"{root}Arm{side}", root, [x, shoulder_y, 0], name=f"arm{side}")
    child(objs, f"{pivot}Upper", pivot, [0, -upper / 2, 0], [0.1, upper / 2, 0.1], "capsule", color, texture)
    elbow = child(objs, f"{pivot}Elbow", pivot, [0, -upper, 0], name="elbow")
    child(objs, f"{elbow}Fore", elbow, [0, -lower / 2, 0.02], [0.08, lower / 2, 0.08], "capsule", SKIN if hand else color)
    child(objs, f"{elbow}Hand", elbow, [0, -lower - 0.06, 0.03], [0.07, 0.12, 0.04], "sphere", hand or SKIN)
    return pivot


def leg(objs, root, side, x, hip_y, thigh, shin, color, texture):
    pivot = child(objs, f"{root}Leg{side}", root, [x, hip_y, 0], name=f"leg{side}")
    child(objs, f"{pivot}Thigh", pivot, [0, -thigh / 2, 0], [0.14, thigh / 2, 0.14], "capsule", color, texture)
    knee = child(objs, f"{pivot}Knee", pivot, [0, -thigh, 0], name="knee")
    child(objs, f"{knee}Shin", knee, [0, -shin / 2, 0], [0.11, shin / 2, 0.11], "capsule", color, texture)
    child(objs, f"{knee}Foot", knee, [0, -shin + 0.03, 0.06], [0.1, 0.06, 0.22], "capsule", [0.12, 0.1, 0.09],
          rotation=[90, 0, 0])
    return pivot


def stalker_body(objs, root="enemy"):
    """A tall, hooded figure in a ragged robe, with long pale hands and two points of light
    for eyes."""
    body = child(objs, f"{root}Body", root, [0, 0.9, 0], name="body")
    child(objs, f"{body}Torso", body, [0, 0.36, 0], [0.44, 0.4, 0.28], "capsule", ROBE, "cloth")
    child(objs, f"{body}Robe", body, [0, -0.05, 0], [0.5, 0.3, 0.36], "cylinder", ROBE, "cloth")
    child(objs, f"{body}Shoulders", body, [0, 0.62, 0], [0.14, 0.3, 0.24], "capsule", ROBE, "cloth",
          rotation=[0, 0, 90])
    child(objs, f"{root}Neck", root, [0, 1.62, 0.02], [0.1, 0.08, 0.1], "cylinder", SKIN)
    head = child(objs, f"{root}Head", root, [0, 1.7, 0.02], name="head")
    child(objs, f"{head}Skull", head, [0, 0.12, 0.03], [0.23, 0.29, 0.25], "sphere", SKIN)
    child(objs, f"{head}Jaw", head, [0, 0.02, 0.07], [0.15, 0.1, 0.14], "sphere", [0.36, 0.34, 0.3])
    child(objs, f"{head}Hood", head, [0, 0.15, -0.03], [0.33, 0.38, 0.31], "sphere", ROBE, "cloth")
    for i, x in enumerate((-0.05, 0.05)):
        child(objs, f"{head}Socket{i}", head, [x, 0.15, 0.135], [0.065, 0.05, 0.03], "sphere", [0.02, 0.02, 0.02])
        child(objs, f"{head}Eye{i}", head, [x, 0.15, 0.148], [0.018, 0.018, 0.01], "sphere", [0.1, 0.1, 0.08],
              emissive=[0.9, 0.95, 0.75], emissiveStrength=3, castShadows=False)
    limb_pair(objs, root, "L", -0.3, 1.53, 0.36, 0.36, ROBE, "cloth", [0.5, 0.48, 0.43])
    limb_pair(objs, root, "R", 0.3, 1.53, 0.36, 0.36, ROBE, "cloth", [0.5, 0.48, 0.43])
    leg(objs, root, "L", -0.12, 0.9, 0.44, 0.42, ROBE, "cloth")
    leg(objs, root, "R", 0.12, 0.9, 0.44, 0.42, ROBE, "cloth")
    return head


def ghoul_body(objs, root="ghoul"):
    """A stooped, grey, emaciated thing: the body pivots at the hips and leans forward, the
    head hangs low in front, the arms reach almost to the floor."""
    body = child(objs, f"{root}Body", root, [0, 0.75, 0], rotation=[35, 0, 0], name="body")
    child(objs, f"{body}Chest", body, [0, 0.32, 0], [0.36, 0.32, 0.24], "capsule", GREY_SKIN)
    child(objs, f"{body}Spine", body, [0, 0.32, -0.12], [0.06, 0.3, 0.06], "capsule", [0.3, 0.31, 0.28])
    for i in range(3):
        child(objs, f"{body}Rib{i}", body, [0, 0.22 + 0.1 * i, 0.1], [0.025, 0.16, 0.06], "capsule", [0.38, 0.38, 0.33],
              rotation=[0, 0, 90])
    child(objs, f"{body}Hips", body, [0, 0, 0], [0.3, 0.12, 0.2], "sphere", [0.2, 0.18, 0.15], "cloth")
    head = child(objs, f"{body}Head", body, [0, 0.68, 0.06], rotation=[-20, 0, 0], name="head")
    child(objs, f"{head}Skull", head, [0, 0.08, 0.04], [0.2, 0.24, 0.24], "sphere", GREY_SKIN)
    child(objs, f"{head}Jaw", head, [0, -0.03, 0.1], [0.14, 0.08, 0.14], "sphere", [0.3, 0.28, 0.26])
    for i, x in enumerate((-0.045, 0.045)):
        child(objs, f"{head}Eye{i}", head, [x, 0.1, 0.15], [0.03, 0.02, 0.01], "sphere", [0.1, 0.05, 0.05],
              emissive=[0.9, 0.3, 0.15], emissiveStrength=3, castShadows=False)
    for side, x in (("L", -0.24), ("R", 0.24)):
        pivot = child(objs, f"{body}Arm{side}", body, [x, 0.56, 0], rotation=[-40, 0, 0], name=f"arm{side}")
        child(objs, f"{pivot}Upper", pivot, [0, -0.22, 0], [0.08, 0.22, 0.08], "capsule", GREY_SKIN)
        child(objs, f"{pivot}Fore", pivot, [0, -0.62, 0.04], [0.065, 0.2, 0.065], "capsule", GREY_SKIN)
        for f, fx in enumerate((-0.03, 0, 0.03)):
            child(objs, f"{pivot}Claw{f}", pivot, [fx, -0.88, 0.05], [0.015, 0.07, 0.015], "capsule", [0.15, 0.13, 0.1])
    for side, x in (("L", -0.12), ("R", 0.12)):
        pivot = child(objs, f"{root}Leg{side}", root, [x, 0.72, 0], name=f"leg{side}")
        child(objs, f"{pivot}Thigh", pivot, [0, -0.18, 0.06], [0.11, 0.2, 0.11], "capsule", GREY_SKIN, rotation=[-25, 0, 0])
        child(objs, f"{pivot}Shin", pivot, [0, -0.52, 0.04], [0.08, 0.2, 0.08], "capsule", GREY_SKIN, rotation=[15, 0, 0])
        child(objs, f"{pivot}Foot", pivot, [0, -0.69, 0.1], [0.09, 0.04, 0.2], "capsule", [0.25, 0.24, 0.22],
              rotation=[90, 0, 0])


def skeleton_body(objs, root="skeleton"):
    """The dead sit slumped against the tomb's wall: skull, ribs, pelvis and long bones."""
    child(objs, f"{root}Skull", root, [0, 0.98, 0.12], [0.2, 0.23, 0.23], "sphere", BONE, rotation=[25, 0, 8])
    child(objs, f"{root}Jaw", root, [0, 0.88, 0.2], [0.13, 0.06, 0.12], "sphere", [0.7, 0.66, 0.56])
    for i, x in enumerate((-0.045, 0.045)):
        child(objs, f"{root}Socket{i}", root, [x, 1.0, 0.22], [0.055, 0.05, 0.03], "sphere", [0.05, 0.04, 0.03])
    child(objs, f"{root}Spine", root, [0, 0.6, 0], [0.05, 0.26, 0.05], "cylinder", BONE, rotation=[-10, 0, 0])
    for i in range(4):
        child(objs, f"{root}Rib{i}", root, [0, 0.5 + 0.08 * i, 0.04], [0.03, 0.15 - 0.01 * i, 0.2], "capsule",
              BONE, rotation=[0, 0, 90])
    child(objs, f"{root}Pelvis", root, [0, 0.28, 0.05], [0.3, 0.12, 0.18], "sphere", BONE)
    # Sitting: thighs forward along the floor, shins bent down to the feet, forearms resting
    # on the thighs.
    for side, x in (("L", -0.1), ("R", 0.1)):
        child(objs, f"{root}Femur{side}", root, [x, 0.28, 0.28], [0.045, 0.225, 0.045], "cylinder", BONE,
              rotation=[88, 0, 0])
        child(objs, f"{root}Tibia{side}", root, [x * 1.1, 0.17, 0.56], [0.04, 0.15, 0.04], "cylinder", BONE,
              rotation=[20, 0, 0])
        child(objs, f"{root}Foot{side}", root, [x * 1.2, 0.03, 0.67], [0.08, 0.04, 0.16], "box", BONE)
        child(objs, f"{root}Humerus{side}", root, [x * 2.2, 0.62, 0.04], [0.04, 0.14, 0.04], "cylinder", BONE)
        child(objs, f"{root}Ulna{side}", root, [x * 2.0, 0.42, 0.17], [0.035, 0.15, 0.035], "cylinder", BONE,
              rotation=[60, 0, 0])
        child(objs, f"{root}Hand{side}", root, [x * 1.9, 0.35, 0.32], [0.07, 0.03, 0.1], "sphere", BONE)
