"""Writes assets/scenes/Map.json: the world map, six 256-wide world screens side by side, a node
per level along a winding path, the arrows between worlds, the ball cursor, the info box under
the camera, the leave box and the severe rules card. Run after changing a placement here; the
art comes from tools/art/map.py.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
UI = 5
BOSS_LEVELS = [7, 16, 23, 32, 41, 52]
W = 256


def sprite(name, order, layer="UI", **extra):
    f = {"sprite": name, "sortingLayerName": layer, "sortingOrder": order}
    f.update(extra)
    return {"type": "SpriteRenderer", "fields": f}


def box(w, h):
    return {"type": "BoxCollider2D", "fields": {"size": [w, h]}}


def text(name, key, pos, order=44, size=0.5, translate=True, anchor=4, color=None):
    fields = {"text": key, "font": "Fonts/Born2bSportyV2", "fontSize": 0, "characterSize": size,
              "anchor": anchor, "alignment": 1 if anchor == 4 else 0, "shadow": False,
              "sortingLayerName": "UI", "sortingOrder": order}
    if color:
        fields["color"] = color
    comps = [{"type": "TextMesh", "fields": fields}]
    if translate:
        comps += [{"type": "FontReplacer"}, {"type": "MessageText", "fields": {"baseText": key, "forceUpdateOnStart": True}}]
    return {"name": name, "layer": UI, "transform": {"position": pos}, "components": comps}


# The severe card's rules, lowest line first, each with its icon.
SEVERE_RULES = [("Defeat every enemy", "SevereIcon_Enemy"),
                ("Collect every gem and treasure", "SevereIcon_Gem"),
                ("Beat the clock", "SevereIcon_Clock")]


def severe_card():
    """Sized and laid out by SevereModeInstructions from its translated lines."""
    children = []
    for i, (key, icon) in enumerate(SEVERE_RULES):
        y = -19 + 19 * i
        children.append(text("Line%d" % i, key, [0, y, -1], 72, anchor=3))
        children.append({"name": "Icon%d" % i, "layer": UI, "transform": {"position": [0, y, -1]},
                         "components": [sprite("Map/" + icon, 72)]})
    card = sprite("Map/SevereCard_0", 70, drawMode=1, size=[176, 68])
    return {"name": "SevereRules", "layer": UI, "active": False, "transform": {"position": [0, 0, 4]},
            "components": [card, {"type": "SevereModeInstructions", "fields": {
                "textRend": ["./Line%d" % i for i in range(len(SEVERE_RULES))],
                "icons": ["./Icon%d" % i for i in range(len(SEVERE_RULES))],
                "windowRend": "."}}],
            "children": children}


def world_levels(w):
    first = 0 if w == 0 else BOSS_LEVELS[w - 1] + 1
    return list(range(first, BOSS_LEVELS[w] + 1))


def node_positions(w):
    """A path that winds left to right across the screen, two rows high."""
    levels = world_levels(w)
    n = len(levels)
    out = []
    for i, lv in enumerate(levels):
        x = W * w + 36 + (W - 72) * i / max(1, n - 1)
        y = 64 + 22 * math.sin(i * 1.3 + w)
        out.append((lv, round(x), round(y)))
    return out


def burst_child():
    return {"name": "Burst", "layer": UI, "active": False, "transform": {"position": [0, 0, 0]},
            "components": [sprite("Map/Burst_0", 12, "Default"),
                           {"type": "Animator", "fields": {"controller": "MapButtonBurst"}}]}


def level_node(lv, x, y, w):
    # A world's last level is its boss: a crowned node, the same states under the same names.
    look = "BossButton" if lv in BOSS_LEVELS else "LevelButton"
    return {"name": "LevelButton-%02d" % lv, "layer": UI, "transform": {"position": [x, y, 0]},
            "components": [sprite("Map/%s_Red_0" % look, 10, "Default"), box(16, 16),
                           {"type": "Animator", "fields": {"controller": look}},
                           {"type": "AudioSource", "fields": {"clip": "SFX/GemPickup", "playOnAwake": False,
                                                                "outputAudioMixerGroup": "SFX"}},
                           {"type": "LevelButton", "fields": {"whichLevel": lv, "world": w, "sounds": ["."],
                                                              "attachedButtons": []}}],
            "children": [burst_child()]}


def arrow(w, direction):
    x = W * w + (8 if direction < 0 else W - 8)
    if direction > 0:
        unlock, nxt = BOSS_LEVELS[w] + 1, BOSS_LEVELS[w] + 1
    else:
        unlock, nxt = world_levels(w)[0], BOSS_LEVELS[w - 1]
    return {"name": "MapArrow-%d-%s" % (w, "L" if direction < 0 else "R"), "layer": UI,
            "transform": {"position": [x, 72, 0]},
            "components": [sprite("Map/Arrow%s_0" % ("Left" if direction < 0 else "Right"), 11, "Default"), box(14, 20),
                           {"type": "MapArrowButton", "fields": {"direction": direction, "nextLevel": nxt,
                                                                 "unlockLevel": unlock, "world": w}}],
            "children": [burst_child()]}


def main():
    with open(os.path.join(ROOT, "scenes", "Map.json")) as f:
        old = json.load(f)
    music = next(o for o in old["objects"] if o.get("name") == "MapMusicMaster")
    # One layer per world, started together and cross-faded.
    layers = [c for c in music["components"] if c["type"] == "AudioSource"]
    for w, layer in enumerate(layers):
        layer["fields"]["clip"] = "Music/Map-World%d" % (w + 1)

    objects = [{"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [128, 72, -10]},
                "components": [{"type": "Camera", "fields": {"orthographicSize": 72,
                                                             "backgroundColor": [0.07, 0.11, 0.21, 1]}}],
                "children": [
                    {"name": "InfoBox", "layer": UI, "transform": {"position": [-56, -56, 10]},
                     "components": [box(128, 24), {"type": "DisplayCyclerButton"}],
                     "children": [
                         {"name": "Frame", "layer": UI, "transform": {"position": [56, 0, 1]},
                          "components": [sprite("Map/InfoBox_0", 40)]},
                         {"name": "GemMeter", "layer": UI, "transform": {"position": [78, -2, 0]},
                          "components": [sprite("HUD/GemMeter_0", 41),
                                         {"type": "Meter", "fields": {"sprites": ["HUD/GemMeter_%d" % i for i in range(8)]}}]},
                         {"name": "TreasureIcon", "layer": UI, "active": False, "transform": {"position": [100, 0, 0]},
                          "components": [sprite("Map/Treasure_0", 42)]},
                     ]},
                    {"name": "BackButton", "layer": UI, "transform": {"position": [-112, 56, 10]},
                     "components": [sprite("Map/BackButton_0", 40), box(20, 20),
                                    {"type": "BackToTitleButton", "fields": {"sprites": ["Map/BackButton_0", "Map/BackButton_1"]}}]},
                    # on the backdrop's title plate, with its shadow a pixel down and right
                    text("LevelNameText-Shadow", "1-1", [1, 47, 10.5], 44, 0.6, False, color=[0, 0, 0, 1]),
                    text("LevelNameText", "1-1", [0, 48, 10], 45, 0.6, False),
                    {"name": "ConfirmQuit", "layer": UI, "active": False, "transform": {"position": [0, 0, 5]},
                     "components": [sprite("Map/QuitBox_0", 60)],
                     "children": [
                         text("ConfirmQuitText", "Quit to title?", [0, 10, -1], 61),
                         {"name": "Yes", "layer": UI, "transform": {"position": [-24, -12, -1]},
                          "components": [sprite("Map/BoxButtonYes_0", 61), box(36, 14),
                                         {"type": "ConfirmQuitSpeedrunYesButton",
                                          "fields": {"overrideDisabledUI": True, "sprites": ["Map/BoxButtonYes_0", "Map/BoxButtonYes_0"]}}]},
                         {"name": "No", "layer": UI, "transform": {"position": [24, -12, -1]},
                          "components": [sprite("Map/BoxButtonNo_0", 61), box(36, 14),
                                         {"type": "ConfirmQuitSpeedrunNoButton",
                                          "fields": {"overrideDisabledUI": True, "sprites": ["Map/BoxButtonNo_0", "Map/BoxButtonNo_0"]}}]},
                     ]},
                    severe_card(),
                ]},
               {"prefab": "prefabs/QInput.json"}]

    for w in range(6):
        objects.append({"name": "MapPicture-%d" % w, "transform": {"position": [W * w + 128, 72, 20]},
                        "components": [sprite("Map/World%d" % (w + 1), 0, "Default")]})
    nodes = {}
    for w in range(6):
        for lv, x, y in node_positions(w):
            nodes[lv] = level_node(lv, x, y, w)
    arrows = []  # world n's left arrow is entry 2n - 1, its right one entry 2n
    for w in range(6):
        if w > 0:
            arrows.append(arrow(w, -1))
        if w < 5:
            arrows.append(arrow(w, 1))
    # The first node of each later world opens its arrows with it.
    for w in range(1, 6):
        first = world_levels(w)[0]
        button = next(c for c in nodes[first]["components"] if c["type"] == "LevelButton")
        button["fields"]["attachedButtons"] = [
            "MapArrow-%d-R" % (w - 1), "MapArrow-%d-L" % w]
    objects += [nodes[lv] for lv in range(53)]
    objects += [a for a in arrows if a]
    for name, x in [("TimerAny", -40), ("TimerHundo", -40)]:
        objects.append({"prefab": "prefabs/TimerText.json", "name": name,
                        "components": [{"type": "TimerText", "fields": {"cameraRelativePos": [x, -50, 10]}}]})
    objects.append({"name": "BallCursor", "layer": UI, "transform": {"position": [36, 52, -2]},
                    "components": [sprite("Ball/MoveRight_0", 30, "Default"),
                                   {"type": "Animator", "fields": {"controller": "MapCursor"}},
                                   {"type": "AudioSource", "fields": {"clip": "SFX/BallWhoosh", "playOnAwake": False,
                                                                        "outputAudioMixerGroup": "SFX"}},
                                   {"type": "BallCursor"}]})
    objects.append({"name": "Blocker", "active": False, "transform": {"position": [128, 72, 0]},
                    "components": [sprite("Map/Blocker_0", 100, "UI")]})
    # Over the blocker (UI 100) and the world picture fading in (UI 101).
    front = {"type": "SpriteRenderer", "fields": {"sortingLayerName": "UI", "sortingOrder": 102}}
    drops = {}
    for i in range(10):
        if i in (4, 9):
            drops["Drop%d" % i] = {"components": [{"type": "KnightDroppedTreasure", "fields": {
                "sprites": ["Map/Treasure_%d" % t for t in range(12)], "rend": "."}}, front]}
        else:
            drops["Drop%d" % i] = {"components": [{"type": "KnightDroppedObject"}, front]}
    objects.append({"prefab": "prefabs/actors/MapKnight.json", "name": "Knight", "components": [front],
                    "transform": {"position": [0, 56, -1]}, "overrides": drops})
    # Under level 1-1's node, its finger on the node; the animation taps with the child.
    lv0 = node_positions(0)[0]
    objects.append({"name": "TutorialHand", "active": False, "transform": {"position": [lv0[1] + 10, lv0[2] - 5, -3]},
                    "components": [{"type": "Animator", "fields": {"controller": "TutorialHand"}}],
                    "children": [{"name": "Hand", "transform": {"position": [0, 0, 0]},
                                  "components": [sprite("Map/Hand_0", 50)]}]})
    arrow_refs = [a["name"] for a in arrows]
    objects.append({"name": "MapMaster", "components": [{"type": "MapMaster", "fields": {
        "levelNameText": "Main Camera/LevelNameText",
        "levelNameTextShadow": "Main Camera/LevelNameText-Shadow",
        "gemMeter": "Main Camera/InfoBox/GemMeter",
        "timerTextAny": "TimerAny", "timerTextHundo": "TimerHundo",
        "treasureIcon": "Main Camera/InfoBox/TreasureIcon",
        "treasureSprites": ["Map/Treasure_%d" % i for i in range(12)],
        "gemMeterHighlight": "Main Camera/InfoBox",
        "backButton": "Main Camera/BackButton",
        "confirmQuit": "Main Camera/ConfirmQuit",
        "confirmQuitText": "Main Camera/ConfirmQuit/ConfirmQuitText",
        "severeRules": "Main Camera/SevereRules",
        "bgBlocker": "Blocker", "knight": "Knight", "tutorialHand": "TutorialHand",
        "levelButtons": ["LevelButton-%02d" % lv for lv in range(53)],
        "mapArrowButtons": arrow_refs,
        "mapPictures": ["MapPicture-%d" % w for w in range(6)]}}]})
    objects.append(music)
    objects.append({"prefab": "prefabs/ScreenWipe.json"})
    with open(os.path.join(ROOT, "scenes", "Map.json"), "w") as f:
        json.dump({"comment": "World map (written by tools/scenes/map.py).", "objects": objects}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
