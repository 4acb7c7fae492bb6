"""HUD and small UI: life and gem meters, pause button and boxes, results icons, level-end cards,
the title card's ball, button faces, pointers, developer markers and the letterbox borders.

Run to redraw assets/sprites/HUD/, UI/MouseCursor, Dev/, Buttons/ and the root-level
level-clear-<lang>, button-faces-lang-<lang> and iosbordersH/V sheets. Windows are 9-slice:
a navy or stone frame with a light edge; their atlas border is the frame's width.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, sprites_dir  # noqa: E402
import pickups  # noqa: E402

ROOT = sprites_dir()
HUD = os.path.join(ROOT, "HUD")
LANGS = 15  # LocalizationMaster's languages, by number

# ---------------------------------------------------------------- panels


def panel(w, h, layers, corner=2):
    """A rounded window: layers are the colours from the outside in, the last one fills."""
    img = Img(w, h)
    for i, c in enumerate(layers):
        x0, y0, x1, y1 = i, i, w - 1 - i, h - 1 - i
        if x0 > x1 or y0 > y1:
            break
        r = max(0, corner - i)
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                dx = max(x0 + r - x, x - (x1 - r), 0)
                dy = max(y0 + r - y, y - (y1 - r), 0)
                if dx + dy <= r:
                    img.set(x, y, c)
    return img


def light_top(img, c, inset, w=None):
    """A highlight along the top inside edge (light from above)."""
    w = w or img.w
    for x in range(inset + 1, w - inset - 1):
        if img.opaque(x, inset):
            img.set(x, inset, c)
    return img


NAVY = ["k", "C", "D", "n", "n", "1", "n"]  # outline, light edge, frame, fill
STONE = ["k", "l", "S", "d", "5", "n"]


def windows(sheet_add):
    pause = panel(24, 24, NAVY, corner=3)
    sheet_add("PauseBox", pause, border=[7, 7, 7, 7])
    results = panel(24, 24, STONE, corner=3)
    sheet_add("EndLevelBox", results, border=[7, 7, 7, 7])
    backing = panel(16, 16, ["D", "1", "1"], corner=2)
    light_top(backing, "n", 1)
    sheet_add("ResultGemBacking", backing, border=[4, 4, 4, 4])
    # The dimmer: solid; the level gives its colour its half alpha.
    sheet_add("PauseDimmer", Img(8, 8, "k"), border=[2, 2, 2, 2])
    # The marker: bright corner brackets around the chosen button, the middle left clear.
    m = Img(16, 16)
    for (x, y, sx, sy) in ((0, 0, 1, 1), (15, 0, -1, 1), (0, 15, 1, -1), (15, 15, -1, -1)):
        for i in range(6):
            m.set(x + sx * i, y, "y")
            m.set(x + sx * i, y + sy, "o" if i else "y")
            m.set(x, y + sy * i, "y")
            m.set(x + sx, y + sy * i, "o" if i else "y")
        m.set(x + sx * 2, y + sy * 2, "w")  # the arrow's point into the corner
    sheet_add("BoxButtonMarker", m, border=[6, 6, 6, 6])


def box_buttons(sheet):
    """32x24 keys: a raised face with a dark base; pressed, the face sits on the base."""
    for pressed in (0, 1):
        img = Img(32, 24)
        base = panel(32, 21, ["k", "1", "1"], corner=3)
        img.blit(base, 0, 3)
        face = panel(32, 21, ["k", "C", "D", "D"], corner=3)
        light_top(face, "w", 1)
        img.blit(face, 0, 2 if pressed else 0)
        sheet.add("BoxButton_%d" % pressed, img)


# ---------------------------------------------------------------- meters

HUD_HEART = [
    ".rrr.rrr.",
    "rwprrrrr8",
    "rprrrrrr8",
    "rrrrrrrr8",
    ".rrrrrr8.",
    "..rrrr8..",
    "...rr8...",
    "....8....",
]

SMALL_GEM = [
    ".TTTGL.",
    "TwTGGLL",
    "LLLLLLg",
    ".GGLLg.",
    "..GLg..",
    "...g...",
]


def small_gem(kind):
    g = Img.parse(SMALL_GEM)
    if kind == "blue":
        g.recolour({"T": "C", "G": "B", "L": "B", "g": "D"})
    elif kind == "empty":
        g.recolour({c: "n" for c in "TwGLg"})
        g.set(1, 1, "D")
        g.set(2, 0, "D")
    elif kind == "missed":
        g.recolour({c: "5" for c in "TwGLg"})
    return g.outline({"empty": "D", "missed": "d"}.get(kind, "k"))


def meters(sheet_add):
    full = Img.parse(HUD_HEART).outline("k")
    empty = Img.parse(HUD_HEART).recolour({"r": "2", "p": "V", "w": "V", "8": "1"}).outline("d")
    sheet_add("Heart_Full", full)
    sheet_add("Heart_Empty", empty)
    # Gem meter faces: green count plus 4 for the blue (0..7), and the flash of a missed gem.
    for face in list(range(8)) + ["Missed"]:
        missed = face == "Missed"
        img = panel(38, 12, ["r" if missed else "k", "8" if missed else "D", "1"], corner=2)
        green = 0 if missed else face % 4
        blue = (not missed) and face >= 4
        for i in range(4):
            if i < 3:
                kind = "green" if i < green else "empty"
            else:
                kind = "blue" if blue else "empty"
            if missed:
                kind = "missed"
            img.blit(small_gem(kind), 1 + 9 * i, 2)
        img.set(27, 3, "D" if not missed else "8")  # the blue slot stands apart
        img.rect(27, 3, 1, 6, "n" if not missed else "8")
        sheet_add("GemMeter_%s" % face, img)


# ---------------------------------------------------------------- pause button and header


def pause_buttons(sheet_add):
    for pressed in (0, 1):
        img = Img(20, 20)
        body = panel(20, 19, ["k", "C" if not pressed else "B", "D" if not pressed else "n"], corner=3)
        if not pressed:
            light_top(body, "w", 1)
        img.blit(body, 0, pressed)
        bar = "w" if not pressed else "l"
        for x in (6, 11):
            img.rect(x, 5 + pressed, 3, 9, bar)
            img.rect(x + 3, 6 + pressed, 1, 9, "1")  # the bars' shadow
        sheet_add("PauseButton_%d" % pressed, img)


def pause_header():
    """A ribbon over the pause box carrying the pause mark (no words: one picture for every language)."""
    img = Img(64, 16)
    for side in (0, 1):
        tail = Img.parse(["kkkkk.", "kSSSSk", "kSdSSk", "kSSSSk", "kSSdSk", "kkkkk.", "...kk.", "....k."])
        tail = tail if side == 0 else tail.flip_h()
        img.blit(tail, 0 if side == 0 else 58, 5)
    band = panel(56, 14, ["k", "C", "D", "n"], corner=2)
    light_top(band, "w", 1)
    img.blit(band, 4, 1)
    for x in (27, 33):
        img.rect(x, 4, 3, 8, "w")
        img.rect(x + 3, 5, 1, 8, "1")
    for x in (10, 50):
        pickups.star(img, x, 8, 1, "y", centre="w")
    return img


# ---------------------------------------------------------------- results icons

RELICS = {
    # 12x12 pictures of the twelve treasures; the game shows them by number in the results box.
    0: ["............", ".y..y..y..y.", ".yy.yy.yy.y.", ".yyyyyyyyyy.", ".yryyByyryy.", ".yyyyyyyyyy.",
        ".oooooooooo.", ".oooooooooo.", "............", "............", "............", "............"],
    1: ["............", ".yyyyyyyyyy.", ".y7wyyyyyoy.", "..yyyyyyyo..", "...yyyyoo...", "....yyoo....",
        ".....yo.....", ".....yo.....", ".....yo.....", "...yyyyoo...", "..ooooooooo.", "............"],
    2: ["............", "....BCB.....", "...BwBBB....", "....BBB.....", "...y...o....", "..y.....o...",
        "..y.....o...", "..y.....o...", "...y...o....", "....yoo.....", "............", "............"],
    3: [".y.......o..", "..y.....o...", "...y...o....", "....yoo.....", "....rrr.....", "...rwrrr....",
        "...rrrr8....", "....r88.....", ".....8......", "............", "............", "............"],
    4: ["............", ".ffffffffff.", "6ffffffffff6", ".f6666666ff.", ".ffffffffff.", ".f666666fff.",
        ".ffffffffff.", ".f6666666ff.", ".ffffffffff.", "6ffffffffff6", ".ffffffffff.", "............"],
    5: ["............", "........7...", ".......7y...", "........y...", "..oyyyyyo...", ".oyyyyyyyo..",
        "oyoyyyyyyooo", "o.oyyyyyo..o", "...ooooo....", "..ooooooo...", "............", "............"],
    6: ["............", "....vvvv....", "..vvCwvvvv..", "..vCwvvvvv..", ".vvvvvvvvvV.", ".vvvvvvvvVV.",
        ".vvvvvvvVVV.", "..vvvvvVVV..", "..VVVVVVVV..", "....VVVV....", "...oooooo...", "..oooooooo.."],
    7: ["....GGGG....", "...GTGGGL...", "...GkGGkL...", "...GGGGGL...", "....GLLL....", "..GGGGGGLL..",
        ".GGGGGGGGLL.", ".G.GGGGGL.L.", "...GGGGGL...", "...GG..GL...", "..oooooooo..", "............"],
    8: ["............", ".llllllllll.", ".lrrrrlbbbS.", ".lrrrrlbbbS.", ".lrrrrlbbbS.", ".llllllllll.",
        ".lbbbSlrrrS.", "..bbbSlrrS..", "...bbSlrS...", "....bSlS....", ".....SS.....", "............"],
    9: ["............", "...oyyyyo...", "..oyBBBByo..", ".oyBCwBBByo.", ".oyBwBBBByo.", ".oyBBBBBDyo.",
        ".oyBBBBDDyo.", "..oyBBDDyo..", "...oyyyyo...", "....o..o....", "...oo..oo...", "............"],
    10: ["............", "..o......o..", ".oyo....oyo.", ".oyo....oyo.", "..oyyyyyyo..", "..ol.l.l.o..",
         "..ol.l.l.o..", "..ol.l.l.o..", "..ol.l.l.o..", "...oyyyyo...", "....oooo....", "............"],
    11: ["............", ".....y......", "....yyy.....", "....y7y.....", ".yyyy7yyyyy.", "..yyy7yyyy..",
         "...yyyyyy...", "...yyy.yyy..", "..yyy...yy..", "..yy.....y..", "............", "............"],
}


def relic(n, hidden=False):
    img = Img.parse([r for r in RELICS[n]])
    img.recolour({c: c for c in ""})
    if hidden:
        img.recolour({c: "1" for c in "yorBCw7fv6VGTLlbS8k"})
        img.outline("D")
    else:
        img.outline("k")
    out = Img(16, 16)
    out.blit(img, 1, 1)
    return out


def results_icons(sheet):
    big = pickups.gem_img
    green = big(False).outline("k")
    blue = big(True).outline("k")
    hidden = big(False).recolour({c: "1" for c in "TwGLg"}).outline("D")
    hidden_mark = Img.parse([".ll.", "l..l", "..l.", ".l..", "....", ".l.."])
    gm = big(False).recolour({c: "5" for c in "TwGLg"}).outline("d")
    bm = big(True).recolour({c: "5" for c in "CwBDg"}).outline("d")
    for name, img in (("ResultGem_Green", green), ("ResultGem_Blue", blue), ("ResultGem_Hidden", hidden),
                      ("ResultGem_GreenMissed", gm), ("ResultGem_BlueMissed", bm)):
        cell = pickups.centred(img, 16, 16)
        if name.endswith("Hidden"):
            cell.blit(hidden_mark, 6, 5)
        if name.endswith("Missed"):
            for i in range(5):  # a red cross over the dim gem
                cell.set(5 + i, 5 + i, "r")
                cell.set(9 - i + 1, 5 + i, "r")
        sheet.add(name, cell)
    for n in range(12):
        sheet.add("Treasure_%02d" % n, relic(n))
    for n in range(12):
        sheet.add("Treasure_%02d_Hidden" % n, relic(n, hidden=True))


# ---------------------------------------------------------------- the title card's ball


def eye_ball(w, h, look):
    """The ball as an eye, w x h, its iris pushed towards look (dx, dy)."""
    img = Img(w, h)
    cx, cy = (w - 1) / 2, (h - 1) / 2
    rx, ry = w / 2 - 1, h / 2 - 1
    img.ellipse(cx, cy, rx, ry, "w")
    # Shade on the lower right, away from the light.
    for y in range(h):
        for x in range(w):
            if img.get(x, y) == "w" and ((x - cx + 2) / rx) ** 2 + ((y - cy + 2) / ry) ** 2 > 0.8 and (
                    x - cx) + (y - cy) > 0:
                img.set(x, y, "l")
    ix, iy = cx + look[0] * rx * 0.45, cy + look[1] * ry * 0.45
    ir = min(rx, ry) * 0.5
    img.ellipse(ix, iy, ir, ir * ry / rx, "D")
    img.ellipse(ix, iy, ir - 1.2, (ir - 1.2) * ry / rx, "B")
    img.ellipse(ix + look[0], iy + look[1], ir * 0.45, ir * 0.45 * ry / rx, "k")
    img.rect(int(ix - ir * 0.45), int(iy - ir * 0.5), 2, 2, "w")
    img.outline("k")
    return img


def intro_balls(sheet):
    # About 26 across: the title text starts some 15 units from the resting ball's centre.
    fall = eye_ball(22, 30, (0, 0.8))
    cell = Img(32, 36)
    cell.blit(fall, 5, 5)
    for x, l in ((7, 4), (16, 2), (24, 4)):  # speed lines above the fall
        cell.line(x, 0, x, l, "C")
    sheet.add("IntroBall_Fall", cell)
    land = eye_ball(26, 26, (0.8, -0.1))
    cell = Img(32, 36)
    cell.blit(land, 3, 5)
    sheet.add("IntroBall_Land", cell)


# ---------------------------------------------------------------- letters for the level-end cards

GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "J": ["..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "!": ["##", "##", "##", "##", "##", "..", "##"],
    " ": ["...", "...", "...", "...", "...", "...", "..."],
    # Cyrillic letters that Latin ones do not already draw
    "Б": ["#####", "#....", "#....", "####.", "#...#", "#...#", "####."],
    "Д": [".###.", ".#.#.", ".#.#.", ".#.#.", ".#.#.", "#####", "#...#"],
    "И": ["#...#", "#...#", "#..##", "#.#.#", "##..#", "#...#", "#...#"],
    "Л": ["..###", ".#..#", ".#..#", ".#..#", ".#..#", ".#..#", "#...#"],
    "П": ["#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#"],
    "У": ["#...#", "#...#", "#...#", ".####", "....#", "....#", "####."],
    "Ь": ["#....", "#....", "#....", "####.", "#...#", "#...#", "####."],
    "Ы": ["#...#", "#...#", "#...#", "###.#", "#.#.#", "#.#.#", "###.#"],
    "Я": [".####", "#...#", "#...#", ".####", "..#.#", ".#..#", "#...#"],
    "Ш": ["#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "#####"],
}
for latin, cyr in zip("ABEHKMOPCTX", "АВЕНКМОРСТХ"):
    GLYPHS[cyr] = GLYPHS[latin]
# Accented letters: a base letter and a mark, above (rows -2, -1) or below (row 7).
ACCENTS = {
    "É": ("E", ["..##.", "....."], None), "Í": ("I", [".##", "..."], None),
    "Ö": ("O", [".#.#.", "....."], None), "Ü": ("U", [".#.#.", "....."], None),
    "Ё": ("E", [".#.#.", "....."], None), "Й": ("И", ["#...#", ".###."], None),
    "İ": ("I", [".#.", "..."], None), "Ç": ("C", None, ["..##."]),
}


def glyph(ch):
    """Rows -2..7 of a letter (10 rows)."""
    if ch in ACCENTS:
        base, above, below = ACCENTS[ch]
        rows = GLYPHS[base]
    else:
        rows, above, below = GLYPHS[ch], None, None
    w = len(rows[0])
    blank = "." * w
    return (above or [blank, blank]) + rows + (below or [blank])


def text_img(text, top, bottom, scale=2, spacing=1):
    """Text in scaled pixel letters, light on top and darker below, with a dark outline and shadow."""
    cols = []
    for i, ch in enumerate(text):
        g = glyph(ch)
        for x in range(len(g[0])):
            cols.append([r[x] for r in g])
        if i < len(text) - 1:
            cols += [["."] * 10] * spacing
    w, h = len(cols) * scale + 3, 10 * scale + 3
    img = Img(w, h)
    for x, col in enumerate(cols):
        for y, c in enumerate(col):
            if c == "#":
                colour = top if y < 5 else bottom
                img.rect(1 + x * scale, 1 + y * scale, scale, scale, colour)
    shadow = Img(w, h)
    for y in range(h):
        for x in range(w):
            if img.opaque(x, y):
                shadow.set(x + 1, y + 1, "n")
    out = shadow
    out.blit(img, 0, 0)
    # Outline around letters and shadow together.
    return out.outline("k")


CARD_W, CARD_H = 216, 36
CARD_STYLE = [("y", "o"), ("p", "r"), ("C", "B"), ("w", "y")]  # clear, miss, time up, all clear

# The cards' words, by language number (LocalizationMaster's LAN_*): level clear, miss, time up,
# all clear. None: the script's letters are not drawn here, so the language gets the picture cards.
WORDS = {
    0: ["LEVEL CLEAR!", "MISS!", "TIME UP!", "ALL CLEAR!"],
    1: ["NIVEAU TERMINÉ!", "RATÉ!", "TEMPS ÉCOULÉ!", "TOUT TERMINÉ!"],
    2: ["LEVEL GESCHAFFT!", "VERFEHLT!", "ZEIT UM!", "ALLES GESCHAFFT!"],
    3: ["NIVEL SUPERADO!", "FALLO!", "TIEMPO AGOTADO!", "TODO SUPERADO!"],
    4: ["FASE CONCLUÍDA!", "ERROU!", "TEMPO ESGOTADO!", "TUDO CONCLUÍDO!"],
    5: ["LIVELLO SUPERATO!", "MANCATO!", "TEMPO SCADUTO!", "TUTTO SUPERATO!"],
    6: ["УРОВЕНЬ ПРОЙДЕН!", "ПРОМАХ!", "ВРЕМЯ ВЫШЛО!", "ВСЁ ПРОЙДЕНО!"],
    7: ["BÖLÜM TAMAM!", "KAÇIRDIN!", "SÜRE DOLDU!", "HEPSİ TAMAM!"],
    8: None,
    9: ["LEVEL VOLTOOID!", "GEMIST!", "TIJD OM!", "ALLES VOLTOOID!"],
    10: ["NIVEAU RÉUSSI!", "MANQUÉ!", "TEMPS ÉCOULÉ!", "TOUT RÉUSSI!"],
    11: None,
    12: None,
    13: None,
    14: None,
}


def card_back(which):
    edge = ["k", "C", "D", "n"] if which != 1 else ["k", "p", "8", "2"]
    img = panel(CARD_W, CARD_H - 4, edge, corner=3)
    light_top(img, "w" if which != 1 else "p", 1)
    out = Img(CARD_W, CARD_H)
    out.blit(img, 0, 2)
    return out


def word_card(text, which):
    out = card_back(which)
    top, bottom = CARD_STYLE[which]
    t = text_img(text, top, bottom)
    if t.w > CARD_W - 8:
        t = text_img(text, top, bottom, spacing=0)
    assert t.w <= CARD_W - 4, text
    out.blit(t, (CARD_W - t.w) // 2, (CARD_H - t.h) // 2 + 1)
    return out


def picture_card(which):
    """The cards without words: a big sign between two sparkles."""
    out = card_back(which)
    cx, cy = CARD_W // 2, CARD_H // 2
    sign = Img(40, 30)
    if which in (0, 3):  # a tick; the all clear adds a crown
        for i in range(7):
            sign.rect(8 + i, 14 + i, 4, 4, "y")
        for i in range(14):
            sign.rect(15 + i, 20 - i, 4, 4, "y")
        if which == 3:
            crown = Img.parse(["o..o..o", "oo.o.oo", "ooooooo", "yyyyyyy"])
            sign.blit(crown, 30, 1)
    elif which == 1:  # a cross
        for i in range(16):
            sign.rect(12 + i, 7 + i, 4, 4, "r")
            sign.rect(27 - i, 7 + i, 4, 4, "r")
    else:  # a clock run out
        sign.disc(19.5, 14.5, 12, "C")
        sign.disc(19.5, 14.5, 10, "w")
        sign.rect(19, 6, 2, 9, "k")
        sign.rect(19, 14, 7, 2, "k")
    sign.outline("k")
    out.blit(sign, cx - 20, cy - 15)
    for x in (cx - 50, cx + 50):
        pickups.star(out, x, cy, 3, CARD_STYLE[which][0], centre="w")
    return out


def cards():
    for lang in range(LANGS):
        sheet = Sheet(CARD_W, CARD_H, columns=1)
        for which in range(4):
            words = WORDS[lang]
            img = word_card(words[which], which) if words else picture_card(which)
            sheet.add(str(which), img)
        sheet.write(os.path.join(ROOT, "level-clear-%d" % lang))


# ---------------------------------------------------------------- button faces

FACES = [
    # 0 map: a folded map with a route and a mark
    ["..ffff666ff.", ".ff6ffff66f.", ".fff6bff6ff.", ".ffff6bff6f.", ".ff6fff6b6f.", ".f6fff6ffrf.",
     ".ff6ff6frrr.", ".fff6ff6frf.", ".ff6fff6fff.", "ff6fff66ff..", "............", "............"],
    # 1 leave: a door and an arrow out
    ["..bbbbbb....", "..b4444b....", "..b4444b....", "..b4444b.y..", "..b44y4byyy.", "..b4444byyyy",
     "..b4444byyy.", "..b4444b.y..", "..b4444b....", "..bbbbbb....", "............", "............"],
    # 2 restart: an arrow round
    ["....wwww....", "..ww....ww..", ".w........w.", "w..........w", "w...........", "w...........",
     "w.......w...", ".w.....www..", "..ww..wwwww.", "....wwww....", "............", "............"],
    # 3 next: two arrows on
    ["............", "w....w......", "ww...ww.....", "www..www....", "wwww.wwww...", "wwwwwwwwww..",
     "wwww.wwww...", "www..www....", "ww...ww.....", "w....w......", "............", "............"],
    # 4 resume: play
    ["............", "..w.........", "..ww........", "..www.......", "..wwww......", "..wwwww.....",
     "..wwwwww....", "..wwwww.....", "..wwww......", "..www.......", "..ww........", "..w........."],
]
EXTRA_FACES = [
    # the developers' face viewer shows these after the five the game uses
    ["....ww....", "..w.ww.w..", ".wwwwwwww.", "..ww..ww..", "wwww..wwww", "wwww..wwww", "..ww..ww..",
     ".wwwwwwww.", "..w.ww.w..", "....ww...."],  # options
    ["....w.....", "...ww..w..", "wwwww...w.", "wwwww.w.w.", "wwwww.w.w.", "wwwww...w.", "...ww..w..",
     "....w....."],  # sound
    ["....wwwww.", "....w...w.", "....w...w.", "....w...w.", "..www.www.", ".wwww.www.", ".www..www.",
     "..w......."],  # music
    ["....w.....", "...ww.....", "..wwwwwwww", ".wwwwwwwww", "..wwwwwwww", "...ww.....", "....w....."],  # back
    [".........w", "........ww", ".......ww.", "w.....ww..", "ww...ww...", ".ww.ww....", "..www.....",
     "...w......"],  # yes
    ["ww....ww", "www..www", ".wwwwww.", "..wwww..", "..wwww..", ".wwwwww.", "www..www", "ww....ww"],  # no
    ["..wwww..", ".w....w.", ".w....w.", "wwwwwwww", "wwwllwww", "wwwllwww", "wwwwwwww", "wwwwwwww"],  # lock
    ["....y....", "....y....", "...yyy...", "yyyyyyyyy", ".yyyyyyy.", "..yyyyy..", "..yy.yy..",
     ".yy...yy."],  # star
    ["..wwww..", ".ww..ww.", ".....ww.", "....ww..", "...ww...", "...ww...", "........", "...ww..."],  # ?
    ["....ww....", "...wwww...", "..wwwwww..", ".wwwwwwww.", "wwwwwwwwww", ".ww....ww.", ".ww.ww.ww.",
     ".ww.ww.ww."],  # home
    ["yyyyyyyy", "yyyyyyyy", "yyyyyyyy", ".yyyyyy.", "..yyyy..", "...yy...", "...yy...", "..yyyy.."],  # cup
    ["..wwww..", ".w..w.w.", "w...w..w", "w...ww.w", "w......w", ".w....w.", "..wwww.."],  # clock
    ["...ww...", "........", "..www...", "...ww...", "...ww...", "...ww...", "..wwww.."],  # info
]


def face_img(rows):
    src = Img.parse(rows)
    # Shade the face's lower rows so a white sign keeps some depth on the blue key.
    src.outline("k")
    out = Img(16, 14)
    out.blit(src, (16 - src.w) // 2, (14 - src.h) // 2)
    return out


def game_faces():
    """The in-level buttons' faces, face_0 to face_4 of every button-faces-lang sheet (menus.py
    writes those sheets, with the option faces after these)."""
    return [face_img(r) for r in FACES]


def faces():
    dev = Sheet(16, 14, columns=6)
    for i, img in enumerate(game_faces() + [face_img(r) for r in EXTRA_FACES]):
        dev.add("Face_%d" % i, img)
    dev.write(os.path.join(ROOT, "Buttons", "Faces"))


# ---------------------------------------------------------------- pointers and markers


def pointers():
    arrow = Img.parse([
        "w.......", "ww......", "wlw.....", "wllw....", "wlllw...", "wllllw..", "wlllllw.", "wllllllw",
        "wlllwwww", "wllw....", "wlw.....", "ww......",
    ]).recolour({"w": "k", "l": "w"})
    cursor = Img(10, 14)
    cursor.blit(arrow.outline("n"), 0, 0)
    # The tip is the cell's top-left pixel; the pointer's place is its corner.
    cur = Sheet(10, 14, pivot=(0.0, 1.0))
    cur.add("MouseCursor", cursor)
    cur.write(os.path.join(ROOT, "UI", "MouseCursor"))

    dev = Sheet(15, 15)
    cross = Img(15, 15)
    cross.rect(7, 0, 1, 5, "r")
    cross.rect(7, 10, 1, 5, "r")
    cross.rect(0, 7, 5, 1, "r")
    cross.rect(10, 7, 5, 1, "r")
    cross.set(7, 7, "w")
    dev.add("Cursor", cross.outline("k"))
    finger = Img(15, 15)
    finger.disc(7, 7, 6.5, "C")
    finger.disc(7, 7, 5, ".")
    finger.set(7, 7, "C")
    dev.add("TouchFinger", finger.outline("k"))
    press = Img(15, 15)
    press.disc(7, 7, 4, "o")
    press.disc(7, 7, 2, "y")
    dev.add("TouchPress", press.outline("k"))
    dev.write(os.path.join(ROOT, "Dev", "Markers"))


def borders():
    """The bars beside the view on screens that are not 16:9, pivoted on the edge they share with it."""
    def bar(w, h):
        img = Img(w, h, "1")
        for y in range(h):
            for x in range(w):
                if (x + y) % 16 == 0 or (x - y) % 16 == 0:
                    img.set(x, y, "n")
        return img

    h = bar(128, 144)
    h.rect(127, 0, 1, 144, "D")
    right = h.flip_h()
    sheet = Sheet(128, 144, columns=2)
    sheet.add("iosbordersH_0", h, pivot=(1.0, 0.5))
    sheet.add("iosbordersH_1", right, pivot=(0.0, 0.5))
    sheet.write(os.path.join(ROOT, "iosbordersH"))
    v = bar(256, 72)
    v.rect(0, 0, 256, 1, "D")
    sheet = Sheet(256, 72, columns=1)
    # _0 goes below the view, _1 above it.
    sheet.add("iosbordersV_0", v, pivot=(0.5, 1.0))
    sheet.add("iosbordersV_1", v.flip_v(), pivot=(0.5, 0.0))
    sheet.write(os.path.join(ROOT, "iosbordersV"))


# ---------------------------------------------------------------- sheets


class Mixed:
    """Frames of several sizes stacked in one sheet (each frame its own rect)."""

    def __init__(self):
        self.frames = []

    def add(self, name, img, pivot=None, border=None):
        self.frames.append((name, img, pivot, border))

    def write(self, path):
        import json
        from pixel import write_xpm
        w = max(f[1].w for f in self.frames)
        rows, x, y, rh = [], 0, 0, 0
        for f in self.frames:  # shelf packing, left to right
            if x + f[1].w > w:
                x, y, rh = 0, y + rh, 0
            rows.append((f, x, y))
            x += f[1].w
            rh = max(rh, f[1].h)
        big = Img(w, y + rh)
        atlas = {"pixelsPerUnit": 1, "pivot": [0.5, 0.5], "frames": {}}
        for (name, img, pivot, border), fx, fy in rows:
            big.blit(img, fx, fy)
            e = {"rect": [fx, fy, img.w, img.h]}
            if pivot:
                e["pivot"] = list(pivot)
            if border:
                e["border"] = list(border)
            atlas["frames"][name] = e
        write_xpm(path + ".xpm", big)
        with open(path + ".json", "w") as out:
            json.dump(atlas, out, indent=1)
            out.write("\n")


def main():
    ui = Mixed()
    windows(ui.add)
    pause_buttons(ui.add)
    ui.add("PauseHeader", pause_header())
    meters(ui.add)
    # The level's own card before a language is set: the English level clear.
    ui.add("LevelClear", word_card(WORDS[0][0], 0))
    ui.write(os.path.join(HUD, "HUD"))

    buttons = Sheet(32, 24, columns=2)
    box_buttons(buttons)
    buttons.write(os.path.join(HUD, "BoxButton"))

    results = Sheet(16, 16, columns=12)
    results_icons(results)
    results.write(os.path.join(HUD, "Results"))

    balls = Sheet(32, 36, columns=2)
    intro_balls(balls)
    balls.write(os.path.join(HUD, "IntroBall"))

    cards()
    faces()
    pointers()
    borders()


if __name__ == "__main__":
    main()
