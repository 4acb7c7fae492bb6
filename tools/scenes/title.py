"""Writes assets/scenes/Title.json: the title screen, its eighteen menu windows and its scenery.

The windows are children of the main camera, so they drift with it; MenuMaster parks the hidden
ones above the view. Run after changing a window here; the save slots, option rows and the
language grid come from assets/prefabs/menus/.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
UI = 5  # the interface layer
MENUS = ["Title", "SoundOptions", "ClearData", "Play", "DeleteSave", "Tutorial", "Play2", "MinibossRush",
         "BossRush", "Speedrun", "Quit", "Language", "OtherOptions", "Play3", "Achievements",
         "PCConsoleOptions", "PCConsoleOptions2", "PCConsolePlay"]
M = {n: i for i, n in enumerate(MENUS)}
LAST = -1

# Per world: the tint of the same night scene (cave, forest, sea, sky city, lava, castle).
TINTS = [[0.85, 0.95, 1.15, 1], [0.8, 1.1, 0.8, 1], [0.7, 1.0, 1.1, 1], [1.1, 1.0, 0.8, 1],
         [1.2, 0.7, 0.6, 1], [1.0, 0.8, 1.15, 1]]


def sprite(name, order, layer="UI", **extra):
    f = {"sprite": name, "sortingLayerName": layer, "sortingOrder": order}
    f.update(extra)
    return {"type": "SpriteRenderer", "fields": f}


def text(key, pos, order=44, size=0.5, name="Text", colour=None, anchor=4):
    fields = {"text": key, "font": "Fonts/Born2bSportyV2", "fontSize": 0, "characterSize": size,
              "anchor": anchor, "alignment": 1, "shadow": True, "sortingLayerName": "UI", "sortingOrder": order}
    if colour:
        fields["color"] = colour
    return {"name": name, "layer": UI, "transform": {"position": pos},
            "components": [{"type": "TextMesh", "fields": fields}, {"type": "FontReplacer"},
                           {"type": "MessageText", "fields": {"baseText": key, "forceUpdateOnStart": True}}]}


def text_button(name, cls, key, pos, w=72, fields=None):
    f = {"sprites": ["Menus/Button_0", "Menus/Button_1"], "animateOnClick": True, "textOverlay": "./Text",
         "mm": "MenuMaster"}
    f.update(fields or {})
    return {"name": name, "layer": UI, "transform": {"position": pos},
            "components": [sprite("Menus/Button_0", 42, drawMode=1, size=[w, 16]),
                           {"type": "BoxCollider2D", "fields": {"size": [w, 16]}},
                           {"type": cls, "fields": f}],
            "children": [text(key, [0, 1, 0])]}


def icon_button(name, cls, face, pos, fields=None, locked=None):
    f = {"sprites": ["Menus/IconButton_0", "Menus/IconButton_1"], "animateOnClick": True,
         "faceSprite": "./Face", "faceSpriteID": face, "mm": "MenuMaster"}
    f.update(fields or {})
    children = [{"name": "Face", "layer": UI, "transform": {"position": [0, 1.5, 0]},
                 "components": [sprite("", 43)]}]
    if locked is not None:
        f.update({"locked": True, "unlockableNum": locked, "lockSprite": "./Lock"})
        children.append({"name": "Lock", "layer": UI, "transform": {"position": [9, -6, 0]},
                         "components": [sprite("Menus/Lock", 45)]})
    return {"name": name, "layer": UI, "transform": {"position": pos},
            "components": [sprite("Menus/IconButton_0", 42), {"type": "BoxCollider2D", "fields": {"size": [28, 24]}},
                           {"type": cls, "fields": f}], "children": children}


def back_button(pos=(-112, 56, 0)):
    return {"name": "Back", "layer": UI, "transform": {"position": list(pos)},
            "components": [sprite("Menus/BackButton_0", 46), {"type": "BoxCollider2D", "fields": {"size": [20, 16]}},
                           {"type": "BackMenuButton", "fields": {"sprites": ["Menus/BackButton_0", "Menus/BackButton_1"],
                                                                 "animateOnClick": True, "mm": "MenuMaster"}}]}


def marker():
    return {"name": "Marker", "layer": UI, "active": False, "components": [sprite("Menus/Marker", 48)]}


def selector(paths):
    return {"type": "ButtonSelector", "fields": {"buttons": ["./" + p for p in paths], "marker": "./Marker",
                                                 "markerOffset": [0, 14, 0], "selected": 0}}


def window(menu, children, buttons, panel=None, size=(200, 112), back=True):
    comps = []
    if panel:
        comps.append(sprite(panel, 40, drawMode=1, size=list(size)))
    kids = list(children)
    if back:
        kids.append(back_button())
        buttons = buttons + ["Back"]
    kids.append(marker())
    comps.append(selector(buttons))
    return {"name": "Menu" + menu, "layer": UI, "active": False, "transform": {"position": [0, 144, 10]},
            "components": comps, "children": kids}


def confirm(menu, question, yes_cls, no_menu, yes_fields=None):
    return window(menu, [text(question, [0, 14, 0]),
                         text_button("Yes", yes_cls, "Yes", [-36, -14, 0], 56, yes_fields),
                         text_button("No", "GoToMenuButton", "No", [36, -14, 0], 56, {"whichMenu": no_menu})],
                  ["No", "Yes"], "Menus/ConfirmBox", (176, 64), back=False)


def difficulty_window(menu, heading, cls, extra):
    kids = [text(heading, [0, 30, 0])]
    names = []
    for d, n in enumerate(["Normal", "Hard", "Severe"]):
        f = dict(extra)
        f["difficulty"] = d
        kids.append(icon_button(n, cls, 36 + d, [-40 + 40 * d, -2, 0], f))
        kids.append(text(n, [-40 + 40 * d, -22, 0], size=0.375, name=n + "Label"))
        names.append(n)
    return window(menu, kids, names, "Menus/Window", (168, 88))


def windows():
    w = {}
    title_buttons = {"name": "TitleButtons", "layer": UI, "active": False,
                     "components": [selector(["Play", "Options", "Extras", "Quit"])],
                     "children": [text_button("Play", "GoToMenuButton", "Play", [-40, -22, 0], 72, {"whichMenu": M["Play"]}),
                                  text_button("Options", "GoToMenuButton", "Options", [40, -22, 0], 72,
                                              {"whichMenu": M["SoundOptions"]}),
                                  text_button("Extras", "GoToMenuButton", "Extras", [-40, -44, 0], 72,
                                              {"whichMenu": M["Play3"], "hideIfNoSave": True}),
                                  text_button("Quit", "GoToMenuButton", "Quit", [40, -44, 0], 72, {"whichMenu": M["Quit"]}),
                                  marker()]}
    logo = {"name": "TitleLogo", "layer": UI, "transform": {"position": [0, 130, 0]},
            "components": [sprite("Title/Logo", 41)]}
    w["Title"] = {"name": "MenuTitle", "layer": UI, "transform": {"position": [0, 0, 10]},
                  "children": [logo, title_buttons]}

    backdrop = {"name": "LanguageBackdrop", "layer": UI, "active": False, "transform": {"position": [0, 0, 5]},
                "components": [sprite("Menus/Backdrop", 39, drawMode=1, size=[256, 144], color=[1, 1, 1, 0.6])]}
    w["SoundOptions"] = window("SoundOptions", [
        text("Options", [0, 44, 0]),
        {"prefab": "prefabs/menus/SoundOptionsRow.json", "transform": {"position": [-40, 8, 0]}},
        icon_button("LanguageCycler", "LanguageCyclerButton", 21, [56, 22, 0], {"backdrop": "../LanguageBackdrop"}),
        text_button("LanguageGrid", "GoToMenuButton", "Language", [56, -6, 0], 72, {"whichMenu": M["Language"]}),
        text_button("More", "GoToMenuButton", "More options", [0, -36, 0], 112, {"whichMenu": M["OtherOptions"]}),
        backdrop],
        ["SoundOptionsRow/MusicButton", "SoundOptionsRow/SoundButton", "LanguageCycler", "LanguageGrid", "More"],
        "Menus/Window", (232, 120))
    w["OtherOptions"] = window("OtherOptions", [
        text("More options", [0, 44, 0]),
        {"prefab": "prefabs/menus/OtherOptionsRow.json", "transform": {"position": [-46, 8, 0]}},
        text_button("ClearData", "GoToMenuButton", "Clear data", [0, -38, 0], 112, {"whichMenu": M["ClearData"]})],
        ["OtherOptionsRow/TimerButton", "OtherOptionsRow/GhostButton", "OtherOptionsRow/RumbleButton",
         "OtherOptionsRow/MouseFXButton", "ClearData"], "Menus/Window", (232, 120))
    w["Language"] = window("Language", [{"prefab": "prefabs/menus/LanguageGrid.json"}],
                           ["LanguageGrid/Lang" + c for c in ["EN", "FR", "GE", "SP", "PTBR", "IT", "RU", "TU", "AR",
                                                              "DU", "FRCA", "SCH", "TCH", "JA", "KO"]],
                           "Menus/Window", (200, 120))
    w["ClearData"] = confirm("ClearData", "Erase all data?", "ClearDataYesButton", M["OtherOptions"])
    w["Quit"] = confirm("Quit", "Quit the game?", "ExitGameYesButton", M["Title"])
    slot_buttons = lambda s: ["SaveSlot%d/%s" % (s, b) for b in ("StartNormal", "StartHard", "StartSevere", "DeleteButton")]

    def arrow(name, side, menu, x):
        return {"name": name, "layer": UI, "transform": {"position": [x, -50, 0]},
                "components": [sprite("Menus/Arrow%s_0" % side, 46), {"type": "BoxCollider2D", "fields": {"size": [16, 16]}},
                               {"type": "GoToMenuButton", "fields": {"sprites": ["Menus/Arrow%s_0" % side, "Menus/Arrow%s_1" % side],
                                                                     "animateOnClick": True, "whichMenu": menu, "mm": "MenuMaster"}}]}
    w["Play"] = window("Play", [{"prefab": "prefabs/menus/SaveSlot0.json", "transform": {"position": [-62, 2, 0]}},
                                {"prefab": "prefabs/menus/SaveSlot1.json", "transform": {"position": [62, 2, 0]}},
                                arrow("Next", "Right", M["Play2"], 112)],
                       slot_buttons(0) + slot_buttons(1) + ["Next"])
    w["Play2"] = window("Play2", [{"prefab": "prefabs/menus/SaveSlot2.json", "transform": {"position": [0, 2, 0]}},
                                  arrow("Previous", "Left", M["Play"], -112)],
                        slot_buttons(2) + ["Previous"])
    w["DeleteSave"] = window("DeleteSave", [
        {"prefab": "prefabs/menus/DeleteSaveBox.json",
         "children": [text_button("No", "GoToMenuButton", "No", [32, -14, 0], 56, {"whichMenu": LAST})]}],
        ["DeleteSaveBox/No", "DeleteSaveBox/Yes"], back=False)
    w["Tutorial"] = window("Tutorial", [{"prefab": "prefabs/menus/HaveYouPlayedBox.json"}],
                           ["HaveYouPlayedBox/Yes", "HaveYouPlayedBox/No"])
    extras = [("Speedrun", "GoToMenuButton", "Speedrun", {"whichMenu": M["Speedrun"]}),
              ("BossRush", "GoToMenuButton", "Boss rush", {"whichMenu": M["BossRush"]}),
              ("MinibossRush", "GoToMenuButton", "Mini-boss rush", {"whichMenu": M["MinibossRush"]}),
              ("HowToPlay", "HowToPlayButton", "How to play", {}),
              ("WatchIntro", "WatchIntroButton", "Watch intro", {}),
              ("SoundTest", "SoundTestButton", "Sound test", {}),
              ("Credits", "CreditsButton", "Credits", {}),
              ("Achievements", "GoToMenuButton", "Achievements", {"whichMenu": M["Achievements"]})]
    kids = [text("Extras", [0, 48, 0])]
    for i, (n, cls, key, f) in enumerate(extras):
        kids.append(text_button(n, cls, key, [-50 + 100 * (i % 2), 26 - 20 * (i // 2), 0], 96, f))
    w["Play3"] = window("Play3", kids, [e[0] for e in extras], "Menus/Window", (224, 124))
    w["Speedrun"] = difficulty_window("Speedrun", "Speedrun", "SpeedrunButton", {})
    w["BossRush"] = difficulty_window("BossRush", "Boss rush", "BossRushButton", {"isBosses": True})
    w["MinibossRush"] = difficulty_window("MinibossRush", "Mini-boss rush", "BossRushButton", {"isBosses": False})
    w["Achievements"] = window("Achievements", [
        text("Achievements", [0, 28, 0]),
        text_button("ShowAchievements", "AchievementsButton", "Achievements", [0, 4, 0], 112),
        text_button("ShowLeaderboards", "LeaderboardsButton", "Leaderboards", [0, -18, 0], 112)],
        ["ShowAchievements", "ShowLeaderboards"], "Menus/Window", (168, 88))
    return w


def strip(name, sprite_name, y, order, tint, z):
    """A 256-wide strip as two copies side by side, for the layered scroller."""
    return {"name": name, "transform": {"position": [128, y, z]},
            "children": [{"name": name + str(i), "transform": {"position": [x, 0, 0]},
                          "components": [sprite(sprite_name, order, "Default", color=tint)]}
                         for i, x in enumerate((-128, 128))]}


def scenery(k):
    t = TINTS[k]
    bg = {"name": "TitleBG%d" % (k + 1), "active": False,
          "components": [{"type": "BackgroundScroll", "fields": {
              "bgObjects": ["./Sky", "./Mountains", "./Castle", "./Hills"],
              "scrollSpeed": [0, 0.15, 0.3, 0.55], "xScroll": [0, 0, 0, 0], "yScroll": [0, 0, 0, 0],
              "freeObject": [False, False, False, False], "yRatio": [0, 0, 0, 0]}}],
          "children": [strip("Sky", "Title/Sky", 72, -50, t, 50),
                       strip("Mountains", "Title/Mountains", 56, -40, t, 40),
                       strip("Castle", "Title/Castle", 60, -30, t, 30),
                       strip("Hills", "Title/Hills", 32, -20, t, 20)]}
    # The ground keeps up with the camera in 512 steps: four copies span the 1024 it needs.
    fg = {"name": "TitleFG%d" % (k + 1), "active": False,
          "components": [{"type": "TitleAutoScroll"}],
          "children": [{"name": "Ground%d" % i, "transform": {"position": [128 + 256 * i, -212, 0]},
                        "components": [sprite("Title/Ground", -10, "Default", color=t)]} for i in range(4)]}
    return bg, fg


def chase():
    """The knight runs off to the right on the ground line and the witch chases in from the left.
    Drawn behind the opening's sky and fader, so they only show once the opening has cleared."""
    ground = 24  # the top of the ground strip
    return [
        {"prefab": "prefabs/actors/TitleKnight.json", "transform": {"position": [96, ground, 0]},
         "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": -8}}]},
        {"prefab": "prefabs/actors/TitleVuvez.json", "transform": {"position": [-24, ground, 0]},
         "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": -7}}]},
    ]


def main():
    w = windows()
    menu_objects = []
    for n in MENUS:
        if n in w:
            menu_objects.append("Main Camera/Menu" + n)
    camera_children = [w[n] for n in MENUS if n in w]
    camera_children += [
        {"name": "Moon", "transform": {"position": [106, 50, 45]}, "components": [sprite("Title/Moon", -45, "Default")]},
        {"name": "BGFader", "transform": {"position": [0, 0, 20]},
         "components": [sprite("Menus/Backdrop", -5, "Default", drawMode=1, size=[256, 144], color=[1, 1, 1, 1])]},
        {"name": "VignetteSky", "transform": {"position": [0, 0, 19]},
         "components": [sprite("Title/Sky", -4, "Default")]},
        {"name": "VignetteEye", "transform": {"position": [0, -90, 18]},
         "components": [sprite("Title/TitleEye", -3, "Default"),
                        {"type": "Animator", "fields": {"controller": "TitleVignette"}}]},
        {"name": "ScreenFader", "active": False, "layer": UI, "transform": {"position": [0, 0, 1]},
         "components": [sprite("Menus/Backdrop", 90, drawMode=1, size=[256, 144], color=[0, 0, 0, 0])]},
    ]
    bgs, fgs = zip(*[scenery(k) for k in range(6)])
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [128, 72, -10]},
         "components": [{"type": "Camera", "fields": {"orthographicSize": 72, "backgroundColor": [0.07, 0.11, 0.21, 1]}},
                        {"type": "AudioListener"}],
         "children": camera_children},
        {"name": "MenuMaster",
         "components": [{"type": "AudioSource", "fields": {"clip": "SFX/TitleThud", "playOnAwake": False}},
                        {"type": "AudioSource", "fields": {"clip": "SFX/TitleCode", "playOnAwake": False}},
                        {"type": "MenuMaster", "fields": {
                            "menuObjects": menu_objects, "titleLogo": "Main Camera/MenuTitle/TitleLogo",
                            "titleButtons": "Main Camera/MenuTitle/TitleButtons",
                            "vignetteActors": ["Main Camera/VignetteSky", "Main Camera/VignetteEye"],
                            "bgObjects": [b["name"] for b in bgs], "fgObjects": [f["name"] for f in fgs],
                            "screenFaderRend": "Main Camera/ScreenFader"}}]},
    ] + list(bgs) + list(fgs) + chase() + [{"prefab": "prefabs/QInput.json"}, {"prefab": "prefabs/ScreenWipe.json"}]
    scene = {"comment": "The title screen: the opening (the eye rises, the logo drops and bounces), then the drifting "
                        "night scene of the world last visited and the menu windows. Generated by tools/scenes/title.py.",
             "objects": objects}
    with open(os.path.join(ROOT, "scenes", "Title.json"), "w") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
