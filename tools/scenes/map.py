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


def text(name, key, pos, order=44, size=0.5, translate=True):
    fields = {"text": key, "font": "Fonts/Born2bSportyV2", "fontSize": 0, "characterSize": size,
              "anchor": 4, "alignment": 1, "shadow": False, "sortingLayerName": "UI", "sortingOrder": order}
    comps = [{"type": "TextMesh", "fields": fields}]
    if translate:
        comps += [{"type": "FontReplacer"}, {"type": "MessageText", "fields": {"baseText": key, "forceUpdateOnStart": True}}]
    return {"name": name, "layer": UI, "transform": {"position": pos}, "components": comps}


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


def level_node(lv, x, y, w):
    burst = {"name": "Burst", "layer": UI, "active": False, "transform": {"position": [0, 0, 0]},
             "components": [sprite("Map/Burst_0", 12, "Default")]}
    return {"name": "LevelButton-%02d" % lv, "layer": UI, "transform": {"position": [x, y, 0]},
            "components": [sprite("Map/LevelButton_Red_0", 10, "Default"), box(16, 16),
                           {"type": "AudioSource", "fields": {"clip": "SFX/GemPickup", "playOnAwake": False,
                                                                "outputAudioMixerGroup": "SFX"}},
                           {"type": "LevelButton", "fields": {"whichLevel": lv, "world": w, "sounds": ["."],
                                                              "attachedButtons": []}}],
            "children": [burst]}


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
            "children": [{"name": "Burst", "layer": UI, "active": False, "transform": {"position": [0, 0, 0]},
                          "components": [sprite("Map/Burst_0", 12, "Default")]}]}


def main():
    with open(os.path.join(ROOT, "scenes", "Map.json")) as f:
        old = json.load(f)
    music = next(o for o in old["objects"] if o.get("name") == "MapMusicMaster")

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
                    dict(text("LevelNameText", "1-1", [0, 48, 10], 45, 0.6, False)),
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
                    {"name": "SevereRules", "layer": UI, "active": False, "transform": {"position": [0, 0, 4]},
                     "components": [sprite("Map/SevereCard_0", 70)],
                     "children": [text("Line0", "Severe mode", [0, 16, -1], 71, translate=False),
                                  text("Line1", "Every death counts", [0, 0, -1], 71, translate=False),
                                  text("Line2", "Beat the clock", [0, -16, -1], 71, translate=False)]},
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
        nodes[first]["components"][3]["fields"]["attachedButtons"] = [
            "MapArrow-%d-R" % (w - 1), "MapArrow-%d-L" % w]
    objects += [nodes[lv] for lv in range(53)]
    objects += [a for a in arrows if a]
    for name, x in [("TimerAny", -40), ("TimerHundo", -40)]:
        objects.append({"prefab": "prefabs/TimerText.json", "name": name,
                        "components": [{"type": "TimerText", "fields": {"cameraRelativePos": [x, -50, 10]}}]})
    objects.append({"name": "BallCursor", "layer": UI, "transform": {"position": [36, 52, -2]},
                    "components": [sprite("Ball/MoveRight_0", 30, "Default"),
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
    objects.append({"name": "TutorialHand", "active": False, "transform": {"position": [36, 40, -3]},
                    "components": [sprite("Map/Hand_0", 50)]})
    arrow_refs = [a["name"] for a in arrows]
    objects.append({"name": "MapMaster", "components": [{"type": "MapMaster", "fields": {
        "levelNameText": "Main Camera/LevelNameText",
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
