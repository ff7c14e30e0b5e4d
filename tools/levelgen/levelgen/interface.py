"""The level's screen: the HUD (aim, use button, task line, face, pause and hint buttons)
and the level manager's panels (objective, hint, pause with save and options, game over,
completion, fade, loading). The options panel is the game's shared one
(levels/prefabs/options.json), placed here under the HUD."""

TEXT = [0.92, 0.86, 0.8, 1]
BUTTON = [0.18, 0.15, 0.13, 0.95]
CENTRE = [0.5, 0.5]


def rect(anchor_min=CENTRE, anchor_max=CENTRE, size=(0, 0), at=None, pivot=None):
    r = {"type": "UiRect", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max)}
    if pivot:
        r["pivot"] = pivot
    if at:
        r["anchoredPosition"] = list(at)
    r["sizeDelta"] = list(size)
    return r


FULL = dict(anchor_min=(0, 0), anchor_max=(1, 1))


def ui(oid, parent, components, active=True, traced=False):
    o = {"id": oid}
    if parent:
        o["parent"] = f"#{parent}"
    if not active:
        o["active"] = False
    if traced:
        o["traced"] = True
    o["components"] = components
    return o


def text(value, size, align="center", color=TEXT):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}


def button(objs, oid, parent, label, calls, size=(260, 64), at=(0, 0), font=26, anchor=CENTRE):
    objs.append(ui(oid, parent, [rect(anchor, anchor, size, at), {"type": "Image", "color": BUTTON},
                                 {"type": "Button", "onClick": calls}]))
    objs.append(ui(f"{oid}Label", oid, [rect(**FULL), text(label, font)]))


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def panel(objs, oid, parent, color, active=False, traced=False):
    objs.append(ui(oid, parent, [rect(**FULL), {"type": "Panel", "color": color}], active, traced))


def hud(objective):
    gm = "#level.GameManager"
    o = [ui("hud", None, [{"type": "Canvas"}]),
         ui("aim", "hud", [rect(size=(30, 30)), {"type": "Image", "sprite": "aimMark", "color": [1, 1, 1, 1]}]),
         ui("useButton", "hud", [rect(size=(64, 64)), {"type": "Image", "enabled": False, "sprite": "useRing",
                                                       "color": [1, 1, 1, 1]}]),
         # The task line keeps clear of the face on the left and the buttons on the right, and
         # wraps onto a second or third line on a narrow screen.
         ui("taskText", "hud", [rect((0, 0), (1, 0), (-340, 76), (-60, 16), [0.5, 0]),
                                text("", 22, color=[0.86, 0.82, 0.74, 1])]),
         ui("character", "hud", [rect((0, 0), (0, 0), (72, 72), (52, 52)),
                                 {"type": "Image", "sprite": "faceCalm", "color": [1, 1, 1, 1]}]),
         ui("hudControls", "hud", [rect(**FULL)], traced=True)]
    button(o, "pauseButton", "hudControls", "II", [call(gm, "PauseGame")], (64, 64), (-52, 52), anchor=(1, 0))
    button(o, "hintButton", "hudControls", "?", [call(gm, "ShowPanel", "ads")], (64, 64), (-128, 52), anchor=(1, 0))
    o.append(ui("hintArrow", "hudControls", [rect((1, 0), (1, 0), (40, 40), (-188, 52)),
                                             {"type": "Image", "sprite": "hintArrow", "color": [1, 1, 1, 1]}],
                active=False, traced=True))

    o.append(ui("objective", "hud", [rect((0.12, 0.11), (0.88, 0.27)), {"type": "Panel", "color": [0, 0, 0, 0.7]}],
                active=False, traced=True))
    o.append(ui("objectiveText", "objective", [rect((0, 0), (1, 1), (-200, 0), (-90, 0)), text(objective, 26)]))
    button(o, "objectiveClose", "objective", "OK", [call(gm, "ShowPanel", "hideobjective")], (120, 56), (-80, 0),
           anchor=(1, 0.5))

    panel(o, "hintPanel", "hud", [0, 0, 0, 0.78], traced=True)
    o.append(ui("hintText", "hintPanel", [rect(size=(900, 120), at=(0, -70)), text("", 30)]))
    button(o, "hintWatch", "hintPanel", "Watch", [call(gm, "ShowAds")], at=(-150, 60))
    button(o, "hintClose", "hintPanel", "Close", [call(gm, "ShowPanel", "crossads")], at=(150, 60))

    panel(o, "pausePanel", "hud", [0, 0, 0, 0.78], traced=True)
    o.append(ui("pauseText", "pausePanel", [rect(size=(600, 80), at=(0, -170)), text("Paused", 56)]))
    button(o, "resumeButton", "pausePanel", "Resume", [call(gm, "ResumeGame")], at=(0, -70))
    # A restart begins at the current step, so it keeps the world the steps so far have
    # changed (what the player holds goes back where it was found).
    keep = [call("#player.Inventory", "ReturnItem"), call("#saver.SaveGameManager", "Checkpoint")]
    button(o, "pauseRestartButton", "pausePanel", "Restart", keep + [call(gm, "RestartGame")], at=(0, 10))
    button(o, "pauseMenuButton", "pausePanel", "Main menu", [call(gm, "BackToHome")], at=(0, 90))
    button(o, "pauseSaveButton", "pausePanel", "Save", [call("#saver.SaveGameManager", "Save")], at=(0, 170))
    button(o, "pauseOptionsButton", "pausePanel", "Options", [call("#options.OptionsMenu", "Open")], at=(0, 250))
    o.append({"id": "options", "prefab": "options", "parent": "#hud",
              "overrides": {"OptionsMenu.returnTo": "#pausePanel", "PlayerOptions.player": "#player.PlayerController"}})

    panel(o, "gameFailed", "hud", [0.22, 0, 0, 0.82], traced=True)
    o.append(ui("failedText", "gameFailed", [rect(size=(900, 80), at=(0, -40)), text("You were caught", 56)]))
    button(o, "restartButton", "gameFailed", "Try again", keep + [call(gm, "RestartGame")], at=(-150, 90))
    button(o, "failedMenuButton", "gameFailed", "Main menu", [call(gm, "BackToHome")], at=(150, 90))

    panel(o, "gameComplete", "hud", [0.02, 0.03, 0.05, 0.85], traced=True)
    o.append(ui("completeText", "gameComplete", [rect(size=(900, 80), at=(0, -40)), text("You escaped the crypt", 56)]))
    button(o, "completeRestartButton", "gameComplete", "Play again", [call(gm, "RestartGame")], at=(-150, 90))
    button(o, "completeMenuButton", "gameComplete", "Main menu", [call(gm, "BackToHome")], at=(150, 90))

    # The fade dims the screen for the reveal without hiding the skeleton behind it.
    panel(o, "fade", "hud", [0, 0, 0, 0.5], traced=True)
    panel(o, "loading", "hud", [0, 0, 0, 1], traced=True)
    o.append(ui("loadBarBack", "loading", [rect((0.5, 0.2), (0.5, 0.2), (600, 16)),
                                           {"type": "Image", "color": [0.2, 0.2, 0.22, 1]}]))
    o.append(ui("loadBar", "loading", [rect((0.5, 0.2), (0.5, 0.2), (600, 16)),
                                       {"type": "Image", "color": [0.86, 0.8, 0.6, 1], "fillMethod": "horizontal"}]))
    return o


def sprites():
    return [
        {"kind": "sprite", "name": "faceCalm", "shape": "circle", "color": [0.86, 0.8, 0.7, 1]},
        {"kind": "sprite", "name": "faceAfraid", "shape": "circle", "color": [0.9, 0.45, 0.35, 1]},
        {"kind": "sprite", "name": "hintArrow", "shape": "arrow", "color": [1, 0.85, 0.3, 1]},
        {"kind": "sprite", "name": "hintMark", "shape": "ring", "color": [1, 0.85, 0.3, 1]},
        {"kind": "sprite", "name": "aimMark", "shape": "crosshair", "color": [1, 1, 1, 1]},
        {"kind": "sprite", "name": "useRing", "shape": "ring", "color": [1, 0.72, 0.2, 1]},
    ]
