"""The winged shield bearers (Shieldwing and its Green, Blue and Red kin), the javelin throwers
(Langston, Tribune, Centurion), the raised-javelin overlay and the thrown javelin.

Run: python3 tools/art/shieldwings.py  (redraws their sheets in assets/sprites/enemies/)

One family with the walking shield bearers (tools/art/shield_bearers.py): the same helmeted
little soldier and the same oval shield with its hot orange rim, so the shield reads as a shield
from every side. The Shieldwings are that helmet on wings, drawn looking LEFT (the code turns the
body toward the ball itself); the javelin throwers look right as the other walkers do.

What the code reads from these pictures:
- The wing-beat digit of a fly frame sits where the class reads it (Shieldwing_0..4,
  ShieldwingGreen_F0..F4, ShieldwingRed_F0..F4, ShieldwingBlue_F2..F5). The code lifts the shield
  and the turn overlay by the digit's lift (2, 4, 5, 3, 1 for 0..4; the Blue one drops its shield
  by digit - 3, '5' counting as '2'), so each fly frame draws its body lifted by the same amount.
- The nine mirrored shield pictures are drawn for the left side: picture k points k x 22.5
  degrees counterclockwise from up (0 up, 4 left, 8 down); the right side is their mirror.
- The Blue one's four pictures cover a quarter turn clockwise from up; the code turns them.
- The javelin's eight pictures point k x 11.25 degrees clockwise from up; the code turns and
  mirrors them to the other 24 directions.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, sprites_dir  # noqa: E402
from shield_bearers import shield  # noqa: E402  (the family's shield)

OUT = os.path.join(sprites_dir(), "enemies")

# ---------------------------------------------------------------- the Shieldwings
WING_CELL = 24
SHIELD_CELL = 12
LIFTS = {0: 2, 1: 4, 2: 5, 3: 3, 4: 1}  # the code's lift for each wing-beat digit
# wing pose for each digit: the body rises while the wings beat down
WING_POSE = {0: "mid", 1: "down", 2: "down", 3: "mid", 4: "up"}

# body colour and its shade for each kind
WING_KINDS = {
    "Shieldwing": ("v", "V"),
    "ShieldwingGreen": ("L", "g"),
    "ShieldwingBlue": ("B", "D"),
    "ShieldwingRed": ("r", "8"),
}


def wing(root, pose, colour, edge):
    """One outlined wing from the shoulder root, swept back (to the right: the bearer looks left)."""
    img = Img(WING_CELL, WING_CELL)
    rx, ry = root
    tips = {"up": [(rx + 3, ry - 7), (rx + 6, ry - 8), (rx + 6, ry - 4)],
            "mid": [(rx + 5, ry - 3), (rx + 8, ry - 2), (rx + 6, ry + 1)],
            "down": [(rx + 5, ry + 2), (rx + 6, ry + 5), (rx + 2, ry + 4)]}[pose]
    img.poly([(rx, ry - 1)] + tips + [(rx, ry + 2)], colour)
    # the leading edge catches the light
    img.line(rx + 1, ry - 1, tips[0][0], tips[0][1], edge)
    return img.outline("k")


def wing_body(kind, lift, pose, front=False):
    """The helmeted flyer: centre lifted by lift - 1 px over the cell's centre."""
    tunic, shade = WING_KINDS[kind]
    img = Img(WING_CELL, WING_CELL)
    cx, cy = 12, 12 - (lift - 1)
    if front:
        # seen from the front while it turns: a wing on each side, the visor across
        right = wing((cx + 4, cy - 1), "mid", "w", "C")
        img.blit(right, 0, 0)
        img.blit(right.flip_h().shifted(-1, 0), 0, 0)
    else:
        img.blit(wing((cx + 1, cy - 3), pose, "l", "w"), 0, 0)  # the far wing
    body = Img(WING_CELL, WING_CELL)
    body.ellipse(cx, cy, 4.5, 4.5, tunic)
    # a helmet over the upper part, shaded away from the light
    for y in range(body.h):
        for x in range(body.w):
            if body.get(x, y) != tunic:
                continue
            if y < cy - 1:
                body.set(x, y, "S" if (x - cx) * 0.5 + (y - cy) * 0.4 > 0.6 else "l")
            elif (x - cx) * 0.6 + (y - cy) * 0.8 > 2.2:
                body.set(x, y, shade)
    if front:
        body.rect(cx - 3, cy - 1, 7, 2, "k")
        body.set(cx - 2, cy - 1, "r")
        body.set(cx + 2, cy - 1, "r")
    else:
        body.rect(cx - 4, cy - 1, 4, 2, "k")  # the visor, looking left
        body.set(cx - 3, cy - 1, "r")
    body.set(cx - 2, cy - 4, "w")  # glint on the helmet
    body.set(cx - 2, cy + 5, "4")  # little feet hang below
    body.set(cx + 1, cy + 5, "4")
    body.outline("k")
    img.blit(body, 0, 0)
    if not front:
        img.blit(wing((cx + 2, cy), pose, "w", "C"), 0, 0)
    return img


def wing_die(kind, k):
    """Falling: the wings folded, turning over."""
    img = wing_body(kind, 1, "up")
    for _ in range(k + 1):
        img = img.rotate90()
    return img


def mirrored_shield(k):
    """Picture k of nine, on the left side: k x 22.5 degrees counterclockwise from up."""
    img = Img(SHIELD_CELL, SHIELD_CELL)
    shield(img, 6, 6, -22.5 * k)
    img.outline("k")
    return img


def quarter_shield(k):
    """The Blue one's picture k of four: k x 22.5 degrees clockwise from up."""
    img = Img(SHIELD_CELL, SHIELD_CELL)
    shield(img, 6, 6, 22.5 * k)
    img.outline("k")
    return img


def draw_wing(kind, digits, prefix, lift_of):
    s = Sheet(WING_CELL, WING_CELL, columns=8)
    for d in digits:
        pose = WING_POSE.get(d, "mid")
        s.add("%s%d" % (prefix, d), wing_body(kind, lift_of(d), pose))
    if kind != "ShieldwingBlue":
        s.add("%s_Turn" % kind, wing_body(kind, 0, "mid", front=True))
    for k in range(3):
        s.add("%s_Die_%d" % (kind, k), wing_die(kind, k))
    s.write(os.path.join(OUT, kind))


def draw_wings():
    draw_wing("Shieldwing", range(5), "Shieldwing_", lambda d: LIFTS[d])
    draw_wing("ShieldwingGreen", range(5), "ShieldwingGreen_F", lambda d: LIFTS[d])
    draw_wing("ShieldwingRed", range(5), "ShieldwingRed_F", lambda d: LIFTS[d])
    # The Blue one drops its shield by digit - 3 ('5' as '2'): its body follows, about lift 3.
    blue_pose = {2: "down", 3: "mid", 4: "up", 5: "down"}
    s = Sheet(WING_CELL, WING_CELL, columns=8)
    for d in (2, 3, 4, 5):
        drop = -1 if d == 5 else d - 3
        s.add("ShieldwingBlue_F%d" % d, wing_body("ShieldwingBlue", 1 - drop, blue_pose[d]))
    for k in range(3):
        s.add("ShieldwingBlue_Die_%d" % k, wing_die("ShieldwingBlue", k))
    s.write(os.path.join(OUT, "ShieldwingBlue"))

    p = Sheet(SHIELD_CELL, SHIELD_CELL, columns=9)
    for k in range(9):
        p.add("ShieldwingShield_%d" % k, mirrored_shield(k))
    for k in range(4):
        p.add("ShieldwingBlueShield_%d" % k, quarter_shield(k))
    p.write(os.path.join(OUT, "ShieldwingShield"))


# ---------------------------------------------------------------- the javelin throwers
W = 24  # cell around the 14x19 collider; feet on row 21
# tunic, its shade, and the helmet's crest (None for none)
SOLDIERS = {
    "Langston": ("r", "8", None),
    "Tribune": ("B", "D", "y"),
    "Centurion": ("6", "b", "r"),
}


def soldier(kind, step=0, bob=0, crouch=0, tuck=False):
    """A javelin thrower facing right, a bundle of spare javelins on its back."""
    tunic, tshade, crest = SOLDIERS[kind]
    img = Img(W, W)
    top = 6 - bob + crouch
    # the spare javelins behind the shoulder
    for i, (x0, x1) in enumerate(((6, 4), (8, 7))):
        img.line(x0, top + 9, x1, top - 3 + i, "b")
        img.set(x1, top - 4 + i, "l")
    # legs
    for i, lx in enumerate((9, 12)):
        if tuck:
            img.rect(lx, 16 - bob, 3, 3, "4")
            continue
        lift = 1 if step > 0 and (step % 2) == i else 0
        img.rect(lx, 17, 3, 5 - lift, "4")
        img.set(lx + 2, 21 - lift, "5")
    img.ellipse(11, top + 8, 4.5, 5.5 - crouch * 0.5, tunic)
    for y in range(img.h):
        for x in range(img.w):
            if img.get(x, y) == tunic and (x - 11) * 0.5 + (y - top - 8) * 0.9 > 3:
                img.set(x, y, tshade)
    img.line(7, top + 10, 15, top + 10, "4")  # the belt
    img.ellipse(11, top + 1, 4.5, 4, "l")
    for y in range(img.h):
        for x in range(img.w):
            if img.get(x, y) == "l" and (x - 11) * 0.5 + (y - top - 1) * 0.9 > 1.8:
                img.set(x, y, "S")
    if crest == "r":
        # the centurion's crest, a ridge across the crown
        img.rect(8, top - 3, 7, 1, crest)
        img.rect(9, top - 4, 5, 1, crest)
    elif crest:
        # the tribune's plume, a tuft on top
        img.rect(10, top - 5, 3, 2, crest)
        img.set(11, top - 6, crest)
    img.rect(11, top + 1, 4, 2, "k")  # the visor slit
    img.set(13, top + 1, "r" if tunic != "r" else "y")  # the eye
    img.set(9, top - 1, "w")
    return img


def with_shield(img, turn=0, lean=0):
    if turn == 0:
        shield(img, 18.5 - lean, 13, 90)
    elif turn == 1:
        shield(img, 14.5, 13, 90, long_r=6, short_r=4)
    else:
        shield(img, 10.5, 13, 90, long_r=6, short_r=5)
    return img


def front(kind):
    """Half-way through a turn: the soldier seen from the front."""
    tunic, tshade, crest = SOLDIERS[kind]
    img = Img(W, W)
    top = 6
    for lx in (8, 13):
        img.rect(lx, 17, 3, 5, "4")
    img.ellipse(11.5, top + 8, 5, 5.5, tunic)
    img.line(7, top + 10, 16, top + 10, "4")
    img.ellipse(11.5, top + 1, 4.5, 4, "l")
    if crest == "r":
        img.rect(8, top - 4, 8, 2, crest)
    elif crest:
        img.rect(10, top - 5, 3, 2, crest)
    img.rect(9, top + 1, 6, 2, "k")
    img.set(10, top + 1, "r" if tunic != "r" else "y")
    img.set(13, top + 1, "r" if tunic != "r" else "y")
    return img


def done(img):
    img.outline("k")
    return img


def lean(img, k):
    """Shoved back: the top of the body tips away from the front."""
    out = Img(W, W)
    for y in range(W):
        for x in range(W):
            c = img.get(x, y)
            if c != ".":
                out.set(x - int((21 - y) * 0.15 * k), y, c)
    return out


def crumble(img, k):
    out = img.copy()
    for y in range(W):
        for x in range(W):
            if out.get(x, y) != "." and (x * 7 + y * 13 + k * 5) % (6 - k) == 0:
                out.set(x, y, ".")
    return out.shifted(0, k)


def draw_soldier(kind):
    s = Sheet(W, W, columns=8)
    walks = ("Walk",) if kind != "Tribune" else ()
    for shielded in (False, True):
        tag = kind + ("Shield" if shielded else "")

        def dress(img, turn=0, lean_by=0):
            return done(with_shield(img, turn, lean_by) if shielded else img)

        for name in walks:
            for i in range(3):
                s.add("%s_%s_%d" % (tag, name, i), dress(soldier(kind, step=i, bob=1 if i == 1 else 0)))
        if kind != "Langston":
            # a hop: the crouch before it, then tucked in the air; leaning the way it goes
            for name, way in (("JumpLeft", 1), ("JumpRight", -1)) if kind == "Tribune" else (("Jump", 1),):
                s.add("%s_%s_0" % (tag, name), dress(soldier(kind, crouch=2)))
                air = soldier(kind, bob=1, tuck=True)
                s.add("%s_%s_1" % (tag, name), dress(lean(air, way)))
        s.add("%s_Turn_0" % tag, dress(front(kind), turn=1))
        s.add("%s_Turn_1" % tag, dress(soldier(kind).flip_h().shifted(1, 0), turn=2))
        if shielded and kind != "Tribune":
            s.add("%s_Slide_0" % tag, done(lean(with_shield(soldier(kind, crouch=1), lean=1), 1)))
            s.add("%s_Slide_1" % tag, done(lean(with_shield(soldier(kind, crouch=1)), 0)))
    for k in range(3):
        s.add("%s_Die_%d" % (kind, k), crumble(done(soldier(kind)), k + 1))
    s.write(os.path.join(OUT, kind))


# ---------------------------------------------------------------- the javelin and its overlay
JAV_CELL = 16
OVERLAY_CELL = 32


def javelin_line(img, cx, cy, deg, length=14):
    """A javelin through (cx, cy) pointing deg clockwise from up: shaft, then a hot tip."""
    a = math.radians(deg)
    dx, dy = math.sin(a), -math.cos(a)
    h = length / 2
    tail = (cx - dx * h, cy - dy * h)
    neck = (cx + dx * (h - 4), cy + dy * (h - 4))
    tip = (cx + dx * h, cy + dy * h)
    img.line(tail[0], tail[1], neck[0], neck[1], "9")
    img.line(neck[0], neck[1], tip[0], tip[1], "o")
    img.set(int(round(tip[0])), int(round(tip[1])), "y")
    img.set(int(round(tail[0])), int(round(tail[1])), "4")  # the butt


def draw_javelin():
    s = Sheet(JAV_CELL, JAV_CELL, columns=8)
    for k in range(8):
        img = Img(JAV_CELL, JAV_CELL)
        javelin_line(img, 7.5, 7.5, k * 11.25)
        s.add("ProjectileJavelin_%d" % k, done(img))
    s.write(os.path.join(OUT, "ProjectileJavelin"))


def overlay(stage):
    """The throwing arm and the javelin it raises, drawn over the body. The code keeps the
    overlay 3 px behind and 3.5 px below the body's centre: this cell's centre, so the body's
    head top lies about row 3 here."""
    img = Img(OVERLAY_CELL, OVERLAY_CELL)
    shoulder = (16, 14)
    hand, deg = {0: ((13, 8), 60), 1: ((14, 5), 75), 2: ((15, 2), 90)}[stage]
    # an armoured sleeve, the same on every thrower
    img.line(shoulder[0], shoulder[1], hand[0], hand[1], "S")
    img.line(shoulder[0] + 1, shoulder[1], hand[0] + 1, hand[1], "l")
    javelin_line(img, hand[0] + 2, hand[1], deg, length=18)
    img.rect(hand[0], hand[1] - 1, 2, 2, "f")
    return done(img)


def draw_overlay():
    s = Sheet(OVERLAY_CELL, OVERLAY_CELL, columns=3)
    for k in range(3):
        s.add("LangstonJavelinOverlay_%d" % k, overlay(k))
    s.write(os.path.join(OUT, "LangstonJavelinOverlay"))


def main():
    draw_wings()
    for kind in SOLDIERS:
        draw_soldier(kind)
    draw_javelin()
    draw_overlay()


if __name__ == "__main__":
    main()
