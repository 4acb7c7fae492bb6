"""Ground enemies: the BirdMask, the three hoppers (Bladebug, Pogogo, Toadle) and the small
purple spider.

Run: python3 tools/art/ground_enemies_b.py  (redraws their sheets in assets/sprites/enemies/)

Actors face right; the game mirrors them. Every cell is 20x20 with the collider centred in it
(the pivot is the cell's centre), so limbs, spikes and beaks may reach past the collider.
The parts that hurt are warm and sharp (beaks, spikes); the bodies one middle tone.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, shade, sprites_dir  # noqa: E402

C = 20


def out(name):
    return os.path.join(sprites_dir(), "enemies", name)



def blob(img, cx, cy, rx, ry, body, dark, light, **kw):
    img.ellipse(cx, cy, rx, ry, body)
    return shade(img, cx, cy, rx, ry, body, dark, light, **kw)


def spike(img, x, y, dx, dy, length, c="o", tip="y", base="9"):
    """A sharp triangle from base point (x, y) pointing along (dx, dy)."""
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    px, py = -dy, dx
    img.poly([(x + px * 1.3, y + py * 1.3), (x + dx * length, y + dy * length), (x - px * 1.3, y - py * 1.3)], c)
    img.set(x, y, base)
    img.set(x + dx * (length - 1), y + dy * (length - 1), tip)


def done(img):
    return img.outline("k")


# ---------------------------------------------------------------- BirdMask
# A forest bird behind a carved wooden mask with a long, hot orange beak: the beak is what hurts
# when it leaps. Collider 16x16: rows 2..17, feet on row 17.

def birdmask(lean=0.0, bob=0, crouch=0, beak_open=False, wings=0, eye="open"):
    img = Img(C, C)
    cx, cy = 9.0 + lean, 11.0 + bob + crouch * 0.5
    # Tail feathers behind.
    img.poly([(cx - 5, cy - 1), (cx - 9, cy - 4 - wings), (cx - 8, cy + 1)], "g")
    blob(img, cx, cy, 6.0 + crouch * 0.5, 5.6 - crouch * 0.5, "L", "3", "T")
    # A wing folded, or flung up in the leap.
    if wings:
        img.poly([(cx - 2, cy - 1), (cx - 6, cy - 6 - wings), (cx + 1, cy - 3)], "g")
    else:
        img.ellipse(cx - 1.5, cy + 0.5, 3.0, 2.0, "g")
    # The mask: a tan shield over the face with a brown rim and a dark eye slit.
    mx, my = cx + 2.5, cy - 2.5
    img.ellipse(mx, my, 3.4, 3.8, "6")
    for y in range(C):
        for x in range(C):
            if img.get(x, y) == "6" and (x - mx) * 0.5 + (y - my) * 0.9 > 2.2:
                img.set(x, y, "b")
    ex, ey = int(round(mx + 0.5)), int(round(my - 1))
    if eye == "open":
        img.rect(ex, ey, 2, 1, "k")
        img.set(ex + 1, ey, "y")
    elif eye == "angry":
        img.rect(ex, ey, 2, 1, "k")
        img.set(ex - 1, ey - 1, "k")
        img.set(ex + 1, ey, "r")
    else:  # dead: crossed out
        img.set(ex, ey - 1, "k")
        img.set(ex + 1, ey, "k")
        img.set(ex, ey + 1, "k")
        img.set(ex + 2, ey - 1, "k")
        img.set(ex + 2, ey + 1, "k")
    # Mask stripes: two red marks.
    img.set(int(mx) - 1, int(my) + 1, "r")
    img.set(int(mx) - 1, int(my) + 2, "8")
    # The beak: long and sharp, warm orange with a pale edge.
    bx, by = int(round(mx + 3)), int(round(my + 0.5))
    if beak_open:
        img.poly([(bx - 1, by - 2), (bx + 6, by - 1.5), (bx - 1, by + 0.2)], "o")
        img.poly([(bx - 1, by + 1.2), (bx + 5, by + 2.8), (bx - 1, by + 2.6)], "9")
        img.set(bx, by + 0.7, "8")
        img.set(bx + 1, by + 0.7, "r")
    else:
        img.poly([(bx - 1, by - 1.6), (bx + 6.5, by + 0.4), (bx - 1, by + 1.8)], "o")
        img.rect(bx, by + 1, 4, 1, "9")
    img.set(bx + 1, by - 1, "7")
    return img


def bird_feet(img, a, b, lift_a=0, lift_b=0, cx=9):
    for off, lift in ((a, lift_a), (b, lift_b)):
        x, y = cx + off, 17 - lift
        img.set(x + 1, y - 1, "4")
        img.rect(x, y, 3, 1, "9")
    return img


def birdmask_frames():
    f = {}
    f["BirdMask_Move_0"] = done(bird_feet(birdmask(lean=-0.4), -3, 2, 0, 1))
    f["BirdMask_Move_1"] = done(bird_feet(birdmask(bob=-1), -2, 1))
    f["BirdMask_Move_2"] = done(bird_feet(birdmask(lean=0.4), -3, 2, 1, 0))
    f["BirdMask_Move_3"] = done(bird_feet(birdmask(bob=-1), -1, 0))
    # The leap: stretched forward, wings up, beak open; feet trailing.
    a0 = birdmask(lean=1.0, bob=-1, beak_open=True, wings=2, eye="angry")
    a0.rect(3, 15, 3, 1, "9")
    a0.rect(5, 16, 3, 1, "9")
    f["BirdMask_Attack_0"] = done(a0)
    a1 = birdmask(lean=1.5, bob=-1, beak_open=True, wings=3, eye="angry")
    a1.rect(2, 15, 3, 1, "9")
    a1.rect(4, 16, 3, 1, "9")
    f["BirdMask_Attack_1"] = done(a1)
    # After the leap: beak shut, wings spread to fall, feet reaching down.
    p0 = bird_feet(birdmask(lean=0.5, wings=1, eye="angry"), -3, 1, 1, 1)
    f["BirdMask_PostAttack_0"] = done(p0)
    f["BirdMask_PostAttack_1"] = done(bird_feet(birdmask(wings=0, crouch=1), -3, 1))
    d = birdmask(eye="x").flip_v().shifted(0, 2)
    d.rect(7, 3, 3, 1, "9")
    d.rect(11, 3, 3, 1, "9")
    f["BirdMask_Die_0"] = done(d)
    return f


# ---------------------------------------------------------------- Bladebug
# A steel-blue beetle with a row of red blades that it flips between its back and its belly at
# each bounce. Collider 14x10: rows 5..14, columns 3..16.

def bladebug(spikes="down", squash=0, legs="hang", eye="open"):
    img = Img(C, C)
    cx, cy = 9.5, 10.0
    rx, ry = 6.6 + squash * 0.6, 4.6 - squash * 0.6
    if spikes in ("down", "up"):
        sgn = 1 if spikes == "down" else -1
        edge = cy + sgn * (ry - 0.5)
        for i, x in enumerate((5.0, 8.0, 11.0, 14.0)):
            spike(img, x, edge, 0, sgn, 4.2 if i in (1, 2) else 3.4, c="r", tip="o", base="8")
    elif spikes == "side":  # mid-flip: the blades swing past its flank
        for y, dx in ((7.0, 1), (10.0, 1), (13.0, 1)):
            spike(img, cx + rx - 1, y, dx, 0.2, 3.5, c="r", tip="o", base="8")
    # Legs: six short dark strokes hanging or tucked.
    for x in (6, 9, 12):
        if legs == "hang":
            img.line(x, cy + 2, x - 1, cy + 5, "5")
        else:
            img.line(x, cy + 2, x + 1, cy + 3, "5")
    blob(img, cx, cy, rx, ry, "B", "D", "C", cut=0.55)
    # A seam down the shell and the head in front.
    img.line(int(cx) - 4, int(cy) - 1, int(cx) + 3, int(cy) - 1, "D")
    img.ellipse(cx + rx - 0.5, cy + 0.5, 2.2, 2.2, "S")
    ex, ey = int(round(cx + rx)), int(round(cy - 0.5))
    if eye == "open":
        img.set(ex, ey, "y")
        img.set(ex + 1, ey, "k")
    else:
        img.set(ex, ey, "k")
        img.set(ex + 1, ey + 1, "k")
        img.set(ex + 1, ey - 1, "k")
    # Mandibles: small, pale.
    img.set(ex + 2, ey + 2, "l")
    return img


def bladebug_frames():
    f = {}
    f["Bladebug_Down_0"] = done(bladebug("down"))
    f["Bladebug_Up_0"] = done(bladebug("up", legs="tuck"))
    f["Bladebug_Flip_0"] = done(bladebug("side", squash=1))
    f["Bladebug_Flip_1"] = done(bladebug("side", squash=0, legs="tuck"))
    f["Bladebug_Die_0"] = done(bladebug("none", eye="x").flip_v())
    return f


# ---------------------------------------------------------------- Pogogo
# A round pink head crowned with yellow spikes, on a steel spring with a soft pad under it: the
# pad is the only side that is safe to hit. Collider 12x16: rows 2..17, columns 4..15.

def pogogo(coil=0, eye="open", tilt=0):
    img = Img(C, C)
    cx, cy = 9.5 + tilt * 0.5, 7.0 + coil * 0.5
    # Spikes over the top and both sides.
    for ang in (-70, -35, 0, 35, 70, 110, -110):
        t = math.radians(ang + tilt * 8)
        sx, sy = cx + math.sin(t) * 4.6, cy - math.cos(t) * 4.2
        spike(img, sx, sy, math.sin(t), -math.cos(t), 3.2, c="o", tip="7", base="9")
    blob(img, cx, cy, 5.0, 4.6, "p", "8", "f")
    # One big eye looking ahead, a grin of teeth.
    ex, ey = int(round(cx + 1)), int(round(cy - 1))
    if eye == "open":
        img.rect(ex, ey, 3, 2, "w")
        img.set(ex + 2, ey, "k")
        img.set(ex + 2, ey + 1, "k")
    else:
        for d in range(3):
            img.set(ex + d, ey + d % 2, "k")
    img.rect(ex, ey + 3, 3, 1, "k")
    img.set(ex + 1, ey + 3, "w")
    # The spring: alternating light and dark turns down to the pad.
    top, bottom = int(cy + 4), 16
    n = 0
    for y in range(top, bottom):
        w = 2 if n % 2 == 0 else 3
        img.rect(int(cx) - w + 1 - (n % 2), y, w * 2 - 1 + (n % 2), 1, "l" if n % 2 == 0 else "S")
        n += 1
    img.rect(int(cx) - 3, 16, 7, 2, "6")
    img.rect(int(cx) - 3, 17, 7, 1, "b")
    return img


def pogogo_frames():
    f = {}
    f["Pogogo_Idle_0"] = done(pogogo(coil=0))
    f["Pogogo_Idle_1"] = done(pogogo(coil=1, tilt=1))
    f["Pogogo_Die_0"] = done(pogogo(eye="x").flip_v())
    return f


# ---------------------------------------------------------------- Toadle
# A squat green cave toad with a crest of red spines along its back; its pale belly below is the
# one side you may hit while it sits. Collider 16x12: rows 4..15, feet on row 15.

def toadle(crouch=0, legs="sit", eye="open", throat=0, lift=0):
    img = Img(C, C)
    cx, cy = 9.5, 10.5 + crouch * 0.7 - lift
    rx, ry = 7.0 + crouch * 0.6, 4.8 - crouch * 0.7
    # Spines on the back, leaning back.
    for i, x in enumerate((4.5, 7.5, 10.5)):
        spike(img, x, cy - ry + 1.2 + (0.6 if i == 0 else 0), -0.35, -1, 3.6 - (i == 0) * 0.8, c="r", tip="o", base="8")
    blob(img, cx, cy, rx, ry, "L", "3", "T", cut=0.6)
    img.ellipse(cx + 1.5, cy + 2.0 + throat * 0.4, 4.0 + throat * 0.5, 1.8 + throat * 0.4, "6")
    # The eye bulge on top of the head.
    hx, hy = cx + 3.5, cy - ry + 0.5
    img.disc(hx - 0.5, hy - 0.5, 1.8, "L")
    ex, ey = int(round(hx)), int(round(hy - 1))
    if eye == "open":
        img.set(ex, ey, "y")
        img.set(ex + 1, ey, "k")
    elif eye == "shut":
        img.rect(ex - 1, ey, 3, 1, "k")
    else:
        img.set(ex - 1, ey - 1, "k")
        img.set(ex, ey, "k")
        img.set(ex + 1, ey + 1, "k")
        img.set(ex + 1, ey - 1, "k")
        img.set(ex - 1, ey + 1, "k")
    img.rect(int(cx + 3), int(cy + 0.5), 3, 1, "3")  # the mouth line
    # Legs.
    foot = 15 - lift
    if legs == "sit":
        img.ellipse(cx - 4.0, cy + 2.5, 2.8, 2.0, "g")
        img.rect(int(cx) - 7, foot, 4, 1, "g")
        img.rect(int(cx) + 4, foot, 3, 1, "g")
    elif legs == "stretch":  # pushing off: hind legs long behind and below
        img.line(cx - 4, cy + 2, cx - 7, cy + 6, "g")
        img.line(cx - 3, cy + 2, cx - 6, cy + 6, "g")
        img.rect(int(cx) - 9, int(cy + 6), 3, 1, "g")
        img.line(cx + 3, cy + 3, cx + 5, cy + 5, "g")
    elif legs == "tuck":
        img.ellipse(cx - 3.5, cy + 3.0, 3.0, 1.6, "g")
        img.rect(int(cx) + 2, int(cy + 4), 3, 1, "g")
    return img


def toadle_frames():
    f = {}
    f["Toadle_Sit_0"] = done(toadle())
    f["Toadle_Sit_1"] = done(toadle(throat=2, eye="open"))
    f["Toadle_PreJump_0"] = done(toadle(crouch=1.5, eye="shut"))
    f["Toadle_Jump_0"] = done(toadle(legs="stretch", lift=2))
    f["Toadle_Jump_1"] = done(toadle(legs="tuck", lift=1))
    f["Toadle_Land_0"] = done(toadle(crouch=2))
    f["Toadle_Die_0"] = done(toadle(eye="x", legs="tuck").flip_v().shifted(0, 1))
    return f


# ---------------------------------------------------------------- AraknoidPurple
# A small purple spider with a red eye cluster and dark legs. Collider 12x8: rows 6..13.

def spider(legs="stand", squash=0, eyes="front", hop=0):
    img = Img(C, C)
    cx, cy = 9.5, 9.5 + squash * 0.5 - hop
    # Four legs a side, drawn first so the body overlaps their roots.
    for i, dx in enumerate((-3.0, -1.0, 1.0, 3.0)):
        side = -1 if dx < 0 else 1
        kx = cx + dx * 1.6 + side * 1.5
        if legs == "stand":
            knee, foot = (kx, cy - 2.5 - (i % 2)), (kx + side * 1.5, 13.0 + squash - hop)
        elif legs == "spread":  # falling or leaping: legs flung wide
            knee, foot = (kx + side * 1.0, cy - 3.0), (kx + side * 3.0, cy + 0.5 + (i % 2))
        else:  # tucked: legs drawn in under the body
            knee, foot = (kx, cy + 1.0), (cx + dx * 0.8, cy + 3.5)
        img.line(cx + dx, cy, knee[0], knee[1], "2")
        img.line(knee[0], knee[1], foot[0], foot[1], "2")
    blob(img, cx - 1.2, cy + 0.5 * squash, 4.2, 3.2 - squash * 0.5, "V", "2", "v", cut=0.6)
    img.ellipse(cx + 3.0, cy + 0.5, 2.2, 2.0, "V")
    # A pale zigzag on the back.
    for k, x in enumerate(range(int(cx) - 4, int(cx) + 1)):
        img.set(x, int(cy) - 1 + (k % 2), "p")
    if eyes == "front":
        for x, y in ((cx + 4, cy - 0.5), (cx + 4, cy + 1), (cx + 3, cy - 1)):
            img.set(x, y, "r")
        img.set(cx + 4, cy - 0.5, "o")
    elif eyes == "turn":  # facing the viewer mid-turn
        for x in (cx + 1, cx + 3):
            img.set(x, cy, "r")
            img.set(x, cy + 1, "8")
    else:
        img.set(cx + 3, cy - 1, "k")
        img.set(cx + 4, cy, "k")
        img.set(cx + 3, cy + 1, "k")
    # Small fangs, the warm sharp front.
    img.set(cx + 5, cy + 2, "o")
    return img


def spider_frames():
    f = {}
    f["AraknoidPurple_Idle_0"] = done(spider())
    f["AraknoidPurple_Idle_1"] = done(spider(squash=1))
    f["AraknoidPurple_Launch_0"] = done(spider(legs="spread"))
    f["AraknoidPurple_Launch_1"] = done(spider(legs="spread", hop=1))
    f["AraknoidPurple_Land_0"] = done(spider(squash=2))
    f["AraknoidPurple_Jump_0"] = done(spider(legs="spread", hop=1))
    f["AraknoidPurple_Jump_1"] = done(spider(legs="tuck", hop=2))
    f["AraknoidPurple_Turn_0"] = done(spider(eyes="turn"))
    f["AraknoidPurple_Turn_1"] = done(spider(eyes="turn", squash=1))
    f["AraknoidPurple_Die_0"] = done(spider(legs="tuck", eyes="x").flip_v())
    return f


def draw(name, frames, columns=6):
    sheet = Sheet(C, C, columns=columns)
    for frame, img in frames.items():
        sheet.add(frame, img)
    sheet.write(out(name))


if __name__ == "__main__":
    draw("BirdMask", birdmask_frames())
    draw("Bladebug", bladebug_frames())
    draw("Pogogo", pogogo_frames())
    draw("Toadle", toadle_frames())
    draw("AraknoidPurple", spider_frames())
