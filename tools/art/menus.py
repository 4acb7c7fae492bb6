"""Title screen and menus: windows, buttons, confirm boxes, save-slot windows and their icons, the
option faces, the title logo and the night scenery of the title.

Run to redraw assets/sprites/Menus/ (with the unlock screen's faces, Menus/Unlockables),
assets/sprites/Title/ and to append the option faces (frames face_5 and up) after hud.py's in-level
faces in every button-faces-lang-<lang> sheet.
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, read_xpm, sprites_dir  # noqa: E402
from hud import Mixed, game_faces, panel, light_top  # noqa: E402

ROOT = sprites_dir()
MENUS = os.path.join(ROOT, "Menus")
TITLE = os.path.join(ROOT, "Title")
LANGS = 15

WINDOW = ["k", "o", "4", "1", "n", "1"]  # gold trim on deep navy: the castle's night
CONFIRM = ["k", "P", "8", "2", "2", "5"]
BUTTON_UP = ["k", "C", "B", "D"]
BUTTON_DOWN = ["k", "B", "D", "n"]


def button(w, h, layers, pressed):
    """A key: a light face over a dark lip; pressed, the face sinks onto the lip."""
    img = Img(w, h)
    face = panel(w, h - 2, layers, corner=2)
    lip = panel(w, h - 2, ["k", "n", "1"], corner=2)
    if pressed:
        img.blit(lip, 0, 2)
        img.blit(face, 0, 2)
    else:
        img.blit(lip, 0, 2)
        img.blit(face, 0, 0)
        light_top(img, "w", 1)
    return img


def arrow(w, h, left, colour="y", shade="o"):
    img = Img(w, h)
    cy = h // 2
    for x in range(w - 4):
        half = (x * (h - 4)) // (2 * (w - 4))
        col = (x + 2) if left else (w - 3 - x)
        for y in range(cy - half, cy + half + 1):
            img.set(col, y, shade if y > cy else colour)
    return img.outline("k")


def windows(add):
    add("Window", panel(32, 32, WINDOW, corner=4), border=[6, 6, 6, 6])
    add("ConfirmBox", panel(32, 32, CONFIRM, corner=4), border=[6, 6, 6, 6])
    add("Button_0", button(24, 16, BUTTON_UP, False), border=[5, 5, 5, 5])
    add("Button_1", button(24, 16, BUTTON_DOWN, True), border=[5, 5, 5, 5])
    add("IconButton_0", button(28, 24, BUTTON_UP, False))
    add("IconButton_1", button(28, 24, BUTTON_DOWN, True))
    for i, pressed in enumerate((False, True)):
        b = button(20, 16, ["k", "l", "S", "d"] if not pressed else ["k", "S", "d", "5"], pressed)
        a = arrow(9, 9, True, "w", "l")
        b.blit(a, 5, 2 + (2 if pressed else 0))
        add("BackButton_%d" % i, b)
    for side in ("Left", "Right"):
        for i in range(2):
            img = Img(14, 16)
            img.blit(arrow(12, 14, side == "Left", "y" if i == 0 else "o", "o" if i == 0 else "9"), 1, 1 + i)
            add("Arrow%s_%d" % (side, i), img)
    for i in range(2):
        d = Img(16, 16)
        d.disc(7.5, 7.5 + i, 7, "k")
        d.disc(7.5, 7.5 + i, 6, "8" if i else "r")
        if not i:
            d.disc(6.5, 6.5, 3, "P")
            d.disc(7.5, 7.5, 4.5, "r")
        for k in range(-3, 4):
            d.set(7 + k, 7 + k + i, "w")
            d.set(8 + k, 7 + k + i, "w")
            d.set(7 + k, 8 - k + i - 1, "w")
            d.set(8 + k, 8 - k + i - 1, "w")
        add("DeleteButton_%d" % i, d)
    m = Img(11, 7)
    for y in range(6):
        for x in range(y, 11 - y):
            m.set(x, y, "y" if y < 3 else "o")
    m.set(5, 6, "o")
    add("Marker", m.outline("k"))
    lock = Img.parse([
        "..kkkkk..", ".kllllk..", ".kl...lk.", ".kl...lk.", "kkkkkkkkk", "koyyyyyok", "koy4y4yok",
        "kooy4yook", "koooooook", "k4444444k", "kkkkkkkkk"])
    add("Lock", lock)
    add("Backdrop", Img(8, 8, "k"), border=[2, 2, 2, 2])
    div = Img(64, 3)
    div.rect(0, 0, 64, 1, "4")
    div.rect(0, 1, 64, 1, "o")
    div.rect(0, 2, 64, 1, "k")
    add("Divider", div, border=[4, 0, 4, 0])


def slot_window(started):
    layers = ["k", "o", "4", "1", "n"] if started else ["k", "S", "5", "1", "1"]
    img = panel(112, 72, layers, corner=4)
    light_top(img, "y" if started else "l", 1)
    # Sockets for the treasures along the bottom, a shelf for the counts above.
    img.rect(6, 52, 100, 1, "k" if started else "5")
    if not started:
        for x in range(8, 104, 6):  # a dashed inner line: nothing here yet
            img.rect(x, 10, 3, 1, "5")
    return img


def overlay():
    img = Img(112, 72)
    for (x, y) in ((5, 5), (106, 5), (5, 66), (106, 66)):
        img.set(x, y, "w")
        for d in (1, 2):
            for (dx, dy) in ((d, 0), (-d, 0), (0, d), (0, -d)):
                img.set(x + dx, y + dy, "y" if d == 1 else "o")
    return img


def shield(body, trim, skull, horns):
    img = Img(16, 16)
    rows = []
    for y in range(14):
        half = 6 if y < 8 else 6 - (y - 7)
        rows.append((8 - half, 7 + half))
    for y, (a, b) in enumerate(rows):
        for x in range(a, b + 1):
            img.set(x, y + 1, body)
    for y, (a, b) in enumerate(rows):
        img.set(a, y + 1, trim)
        img.set(b, y + 1, trim)
    img.rect(3, 1, 10, 1, trim)
    if skull:
        s = Img.parse([".www.", "wwwww", "wkwkw", "wwwww", ".w.w."])
        img.blit(s, 5, 4)
    else:
        leaf = Img.parse(["..T..", ".TTT.", "TTLTT", ".TLT.", "..L.."])
        img.blit(leaf, 5, 4)
    if horns:
        img.set(1, 0, "w")
        img.set(2, 1, "w")
        img.set(14, 0, "w")
        img.set(13, 1, "w")
    return img.outline("k")


BADGES = [("L", "T", False, False), ("9", "o", True, False), ("8", "r", True, True)]


def slot_icons(add):
    gem = ["..k..", ".kxk.", "kxyxk", "kxxxk", ".kxk.", "..k.."]
    for name, c, hi in (("SlotGemG", "G", "T"), ("SlotGemB", "B", "C")):
        g = Img.parse([r.replace("x", c).replace("y", hi) for r in gem])
        img = Img(7, 8)
        img.blit(g, 1, 1)
        add(name, img)
    colours = ["y", "r", "B", "G", "p", "o", "C", "v", "T", "P", "w", "9"]
    for i, c in enumerate(colours):
        img = Img(8, 8)
        if i % 3 == 0:  # crowns and cups and rings, by turns
            img.rect(1, 3, 6, 4, c)
            img.set(1, 2, c)
            img.set(4, 1, c)
            img.set(6, 2, c)
        elif i % 3 == 1:
            img.disc(3.5, 2.5, 2.2, c)
            img.rect(3, 4, 2, 2, c)
            img.rect(2, 6, 4, 1, c)
        else:
            img.disc(3.5, 3.5, 3, c)
            img.disc(3.5, 3.5, 1.5, ".")
        img.set(2, 3, "w") if img.opaque(2, 3) else None
        add("SlotTreasure_%d" % i, img.outline("k"))
    socket = Img(8, 8)
    socket.disc(3.5, 3.5, 3, "5")
    socket.disc(3.5, 3.5, 2, "1")
    add("SlotTreasureEmpty", socket)


# ---------------------------------------------------------------- option faces


def face(rows):
    src = Img.parse(rows).outline("k")
    out = Img(16, 14)
    out.blit(src, (16 - src.w) // 2, (14 - src.h) // 2)
    return out


def bars(img, level, x0, colour="G"):
    for i in range(3):
        h = 2 + 2 * i
        c = colour if i < level else "5"
        img.rect(x0 + 2 * i, 12 - h, 1, h, c)
    return img


def music_face(level):
    f = face(["..wwww", "..w..w", "..w..w", "..w..w", "www.ww", "www.ww", ".w....", ])
    f = Img(16, 14)
    f.blit(face(["...ww", "...wl", "...w.", "...w.", "www..", "wwl..", ".w..."]), 1, 3)
    return bars(f, level, 10, "y")


def sound_face(level):
    f = Img(16, 14)
    f.blit(face(["...w", "..ww", "wwww", "wwlw", "wwww", "..ww", "...w"]), 1, 3)
    return bars(f, level, 10, "B")


def mark(img, on):
    m = Img.parse(["....G", "...G.", "G.G..", ".G..."]) if on else Img.parse(["r...r", ".r.r.", "..r..", ".r.r.", "r...r"])
    img.blit(m.outline("k"), 9, 7 if on else 7)
    return img


ICONS = {
    "timer": ["..www..", ".w...w.", "w..w..w", "w..ww.w", "w.....w", ".w...w.", "..www.."],
    "ghost": ["..www..", ".wwwww.", "wwkwkww", "wwwwwww", "wwwwwww", "w.w.w.w"],
    "rumble": [".wwwww.", "wwwwwww", "ww.w.ww", "wwwwwww", "ww...ww"],
    "mouse": ["w......", "ww.....", "wlw....", "wllw...", "wlllw..", "wllw...", "w.lw..."],
}


def toggle_face(icon, on):
    img = Img(16, 14)
    src = Img.parse(ICONS[icon]).outline("k")
    img.blit(src, 1, (14 - src.h) // 2 - 1)
    if icon == "rumble":  # shake lines
        for y in (3, 6, 9):
            img.set(0, y, "l")
    if icon == "mouse":
        img.set(9, 1, "y")
        img.set(11, 3, "y")
    return mark(img, on)


def flag(lang):
    """A tiny flag per language (the same picture in every language's set)."""
    f = Img(14, 10)

    def h_bands(cs):
        n = len(cs)
        for y in range(10):
            f.rect(0, y, 14, 1, cs[min(n - 1, y * n // 10)])

    def v_bands(cs):
        n = len(cs)
        for x in range(14):
            f.rect(x, 0, 1, 10, cs[min(n - 1, x * n // 14)])

    if lang == 0:  # English: a red cross on white over blue
        f.rect(0, 0, 14, 10, "D")
        f.rect(0, 4, 14, 2, "w")
        f.rect(6, 0, 2, 10, "w")
        f.rect(0, 4, 14, 1, "r")
        f.rect(6, 0, 1, 10, "r")
    elif lang == 1:
        v_bands(["D", "w", "r"])
    elif lang == 2:
        h_bands(["k", "r", "y"])
    elif lang == 3:
        h_bands(["r", "y", "y", "r"])
    elif lang == 4:  # Brazil: green with a yellow diamond and a blue disc
        f.rect(0, 0, 14, 10, "L")
        f.poly([(7, 1), (13, 5), (7, 9), (1, 5)], "y")
        f.disc(6.5, 4.5, 2, "D")
    elif lang == 5:
        v_bands(["L", "w", "r"])
    elif lang == 6:
        h_bands(["w", "D", "r"])
    elif lang == 7:  # Turkish: red with a white crescent
        f.rect(0, 0, 14, 10, "r")
        f.disc(5, 4.5, 3, "w")
        f.disc(6, 4.5, 2.4, "r")
        f.set(9, 4, "w")
    elif lang == 8:  # Arabic: green with a white band of script
        f.rect(0, 0, 14, 10, "g")
        f.rect(3, 4, 8, 1, "w")
        f.set(4, 3, "w")
        f.set(8, 3, "w")
        f.rect(3, 7, 8, 1, "w")
    elif lang == 9:
        h_bands(["r", "w", "D"])
    elif lang == 10:  # Quebec: blue, white cross, lilies
        f.rect(0, 0, 14, 10, "D")
        f.rect(0, 4, 14, 2, "w")
        f.rect(6, 0, 2, 10, "w")
        for (x, y) in ((2, 1), (11, 1), (2, 7), (11, 7)):
            f.set(x, y, "w")
    elif lang in (11, 12):  # Chinese: red with a yellow star (traditional: a blue corner)
        f.rect(0, 0, 14, 10, "r")
        if lang == 12:
            f.rect(0, 0, 7, 5, "D")
            f.disc(3, 2, 1.2, "w")
        else:
            f.poly([(3, 1), (4, 3), (6, 3), (4, 4), (5, 6), (3, 5), (1, 6), (2, 4), (0, 3), (2, 3)], "y")
    elif lang == 13:  # Japanese: a red disc on white
        f.rect(0, 0, 14, 10, "w")
        f.disc(6.5, 4.5, 2.8, "r")
    elif lang == 14:  # Korean: red and blue disc on white with bars
        f.rect(0, 0, 14, 10, "w")
        f.disc(6.5, 4.5, 2.6, "r")
        f.rect(4, 5, 6, 3, ".")
        f.disc(6.5, 4.5, 2.6, "r")
        for x in range(4, 10):
            for y in range(5, 8):
                if (x - 6.5) ** 2 + (y - 4.5) ** 2 <= 2.6 ** 2 + 0.5:
                    f.set(x, y, "D")
        for (x, y) in ((1, 1), (12, 1), (1, 8), (12, 8)):
            f.rect(x, y, 1, 1, "k")
    img = Img(16, 14)
    img.blit(f, 1, 2)
    # The frame around the flag, and a glint in its corner.
    for x in range(0, 16):
        img.set(x, 1, "k")
        img.set(x, 12, "k")
    for y in range(1, 13):
        img.set(0, y, "k")
        img.set(15, y, "k")
    return img


def option_faces():
    out = []
    out += [music_face(i) for i in range(4)]  # 5..8
    out += [sound_face(i) for i in range(4)]  # 9..12
    for icon in ("timer", "ghost", "rumble", "mouse"):  # 13..20
        out += [toggle_face(icon, True), toggle_face(icon, False)]
    out += [flag(i) for i in range(LANGS)]  # 21..35
    for b in BADGES:  # 36..38
        s = shield(*b)
        img = Img(16, 14)
        for y in range(14):
            for x in range(16):
                c = s.get(x, y + 1)
                if c != ".":
                    img.set(x, y, c)
        out.append(img)
    return out


def write_faces():
    """Every language's face sheet: the in-level faces of hud.py, then the option faces."""
    all_faces = game_faces() + option_faces()
    for lang in range(LANGS):
        sheet = Sheet(16, 14, columns=8)
        for i, img in enumerate(all_faces):
            sheet.add("face_%d" % i, img)
        sheet.write(os.path.join(ROOT, "button-faces-lang-%d" % lang))


# ---------------------------------------------------------------- unlockable faces
# The unlock screen's pictures, one per unlockable, named by the face number the unlock screen
# keeps for it ("Unlockable_<n>"). They live in their own sheet so they never share a number with
# the option faces above. A rush or speedrun face carries one, two or three pips for its
# difficulty, in the colours of the difficulty badges.

UNLOCK_W, UNLOCK_H = 20, 16
PIPS = ["G", "o", "r"]


def pips(img, level):
    for i in range(level + 1):
        img.rect(14, 11 - 4 * i, 3, 3, "k")
        img.rect(15, 12 - 4 * i, 1, 1, PIPS[level])


def badge_face(level):
    """Hard and severe mode: that difficulty's badge with a plus beside it."""
    img = Img(UNLOCK_W, UNLOCK_H)
    img.blit(shield(*BADGES[level]), 0, 0)
    plus = Img.parse([".y.", "yyy", ".y."]).outline("k")
    img.blit(plus, 15, 1)
    return img


def sound_test_face():
    img = Img(UNLOCK_W, UNLOCK_H)
    note = Img.parse(["....wwwww", "....wl..w", "....w...w", "....w...w", "....w...w",
                      ".www..www", "wwww.wwww", "wwl..wwl.", ".w....w.."])
    img.blit(note.outline("k"), 1, 2)
    for (x, y) in ((15, 4), (16, 6), (15, 8)):  # a little sound in the air
        img.set(x, y, "y")
    img.set(17, 3, "o")
    return img


def rush_face(boss, level):
    """A rush: a boss's skull (crowned for the boss rush) charging behind a double arrow."""
    img = Img(UNLOCK_W, UNLOCK_H)
    skull = Img.parse([".wwwww.", "wwwwwww", "wkkwkkw", "wkkwkkw", "wwwlwww", ".wlwlw.", ".w.w.w."])
    skull = skull.outline("k")
    img.blit(skull, 1, 5)
    if boss:
        crown = Img.parse(["y.y.y", "yyyyy", "ooooo"]).outline("k")
        img.blit(crown, 2, 1)
    else:
        horn = Img.parse(["l...l", ".l.l."]).outline("k")
        img.blit(horn, 2, 2)
    arrow = Img.parse(["r..r..", "rr.rr.", "rrrrrr", "rr.rr.", "r..r.."]).outline("k")
    img.blit(arrow, 8, 6)
    pips(img, level)
    return img


def speedrun_face(level):
    """A speedrun: a stopwatch with speed lines."""
    img = Img(UNLOCK_W, UNLOCK_H)
    watch = Img(11, 12)
    watch.rect(4, 0, 3, 1, "l")
    watch.disc(5, 6.5, 4.5, "l")
    watch.disc(5, 6.5, 3.5, "w")
    watch.rect(5, 3, 1, 4, "k")
    watch.rect(6, 6, 2, 1, "k")
    img.blit(watch.outline("k"), 3, 1)
    for y, x0, w in ((5, 0, 3), (8, 0, 2), (11, 1, 2)):
        img.rect(x0, y, w, 1, "B")
    pips(img, level)
    return img


def credits_face():
    """The credits: a rolled scroll with a star."""
    img = Img(UNLOCK_W, UNLOCK_H)
    scroll = Img(14, 12)
    scroll.rect(1, 1, 12, 10, "f")
    scroll.rect(0, 0, 14, 2, "6")
    scroll.rect(0, 10, 14, 2, "6")
    scroll.rect(1, 0, 12, 1, "w")
    for y in (4, 6, 8):
        scroll.rect(3, y, 8, 1, "b")
    img.blit(scroll.outline("k"), 1, 2)
    star = Img.parse(["..y..", ".yyy.", "yyyyy", ".y.y."]).outline("k")
    img.blit(star, 13, 0)
    return img


# The face number of each unlockable, in unlockable order, and its picture.
UNLOCKABLE_FACES = [
    (10, lambda: badge_face(1)),          # hard mode
    (22, lambda: badge_face(2)),          # severe mode
    (27, sound_test_face),                # sound test
    (11, lambda: rush_face(False, 0)),    # mini-boss rush, normal, hard, severe
    (12, lambda: rush_face(False, 1)),
    (13, lambda: rush_face(False, 2)),
    (2, lambda: rush_face(True, 0)),      # boss rush, normal, hard, severe
    (3, lambda: rush_face(True, 1)),
    (4, lambda: rush_face(True, 2)),
    (28, lambda: speedrun_face(0)),       # speedrun, normal, hard, severe
    (29, lambda: speedrun_face(1)),
    (30, lambda: speedrun_face(2)),
    (34, credits_face),                   # credits
]


def write_unlockable_faces():
    sheet = Sheet(UNLOCK_W, UNLOCK_H, columns=7)
    for n, draw in UNLOCKABLE_FACES:
        sheet.add("Unlockable_%d" % n, draw())
    sheet.write(os.path.join(MENUS, "Unlockables"))


# ---------------------------------------------------------------- the title


def dither_band(img, y0, y1, a, b):
    """Rows y0..y1 blend from a to b with an ordered dither."""
    n = max(1, y1 - y0)
    for y in range(y0, y1 + 1):
        t = (y - y0) / n
        for x in range(img.w):
            thr = ((x % 2) * 2 + (y % 2) * 3) % 4 / 4 + 0.125
            img.set(x, y, b if t > thr else a)


def sky():
    img = Img(256, 144, "1")
    dither_band(img, 40, 90, "1", "n")
    dither_band(img, 90, 143, "n", "D")
    rnd = random.Random(7)
    for _ in range(90):
        x, y = rnd.randrange(256), rnd.randrange(100)
        img.set(x, y, rnd.choice(["l", "w", "C", "v"]))
    for (x, y) in ((40, 18), (190, 30), (120, 12)):  # a few bright ones with a twinkle cross
        img.set(x, y, "w")
        for (dx, dy) in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            img.set(x + dx, y + dy, "C")
    return img


def moon():
    img = Img(28, 28)
    img.disc(13.5, 13.5, 13, "l")
    img.disc(12, 12, 11, "w")
    for (cx, cy, r) in ((9, 9, 2.5), (17, 15, 3), (11, 19, 1.8), (18, 7, 1.5)):
        img.disc(cx, cy, r, "l")
    return img


def ridge(w, h, base, peaks, colour, top, seed):
    img = Img(w, h)
    rnd = random.Random(seed)
    heights = []
    for x in range(w):
        y = base
        for (px, ph, pw) in peaks:
            d = min(abs(x - px), w - abs(x - px))  # the strip wraps
            y = min(y, base - max(0, ph - d * ph / pw))
        heights.append(int(y + rnd.choice([0, 0, 1])))
    for x, y0 in enumerate(heights):
        for y in range(max(0, y0), h):
            img.set(x, y, colour)
        if 0 <= y0 < h:
            img.set(x, y0, top)
    return img


def mountains():
    return ridge(256, 64, 60, [(30, 40, 36), (96, 52, 40), (170, 36, 30), (226, 46, 38)], "n", "D", 3)


def castle():
    """The wizard's castle on its crag, the cave's mouth dark at its foot."""
    img = ridge(256, 96, 92, [(128, 44, 70), (40, 14, 40), (210, 18, 46)], "5", "V", 5)
    # The cave.
    img.ellipse(128, 86, 12, 9, "k")
    img.ellipse(128, 88, 9, 7, "1")
    # The keep and towers.
    def tower(x, w, top, roof=True):
        img.rect(x, top, w, 62 - top, "2")
        img.rect(x, top, 1, 62 - top, "V")
        for bx in range(x, x + w, 2):
            img.set(bx, top - 1, "2")
        if roof:
            for i in range(w // 2 + 2):
                img.rect(x - 1 + i, top - 2 - i, w + 2 - 2 * i, 1, "m")
    tower(112, 32, 26)
    tower(100, 10, 18)
    tower(146, 10, 14)
    tower(123, 10, 6)
    # Lit windows.
    for (x, y) in ((104, 26), (150, 22), (127, 14), (118, 34), (136, 34), (127, 40)):
        img.rect(x, y, 2, 3, "o")
        img.set(x, y, "y")
    return img


def hills():
    return ridge(256, 48, 46, [(0, 18, 70), (128, 22, 80), (200, 12, 40)], "3", "g", 11)


def ground():
    img = Img(256, 24, "1")
    img.rect(0, 0, 256, 3, "3")
    rnd = random.Random(4)
    for x in range(256):
        if rnd.random() < 0.5:
            img.set(x, 0, "g")
        if rnd.random() < 0.25:
            img.set(x, 1, "L")
    for _ in range(30):
        img.set(rnd.randrange(256), rnd.randrange(5, 24), "n")
    for x in range(0, 256, 37):  # grass tufts standing up into the air
        for i in range(3):
            img.set(x + i, 0, "L")
    return img


def eye():
    img = Img(16, 16)
    img.disc(7.5, 7.5, 7, "k")
    img.disc(7.5, 7.5, 6, "w")
    img.disc(7.5, 5.5, 3, "B")
    img.disc(7.5, 5.5, 1.5, "k")
    img.set(6, 4, "w")
    return img


def logo():
    src = read_xpm(os.path.join(ROOT, "Logo", "Glance.xpm"))
    return src


def main():
    menus = Mixed()
    windows(menus.add)
    menus.add("SlotWindow_0", slot_window(False))
    menus.add("SlotWindow_1", slot_window(True))
    menus.add("SlotOverlay", overlay())
    for i, b in enumerate(BADGES):
        menus.add("DifBadge_%d" % i, shield(*b))
    slot_icons(menus.add)
    menus.write(os.path.join(MENUS, "Menus"))

    title = Mixed()
    title.add("Logo", logo())
    title.add("Sky", sky())
    title.add("Moon", moon())
    title.add("Mountains", mountains())
    title.add("Castle", castle())
    title.add("Hills", hills())
    title.add("Ground", ground())
    title.add("TitleEye", eye())
    title.write(os.path.join(TITLE, "Title"))

    write_faces()
    write_unlockable_faces()


if __name__ == "__main__":
    main()
