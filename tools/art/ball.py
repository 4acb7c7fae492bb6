"""The ball (a floating eye), its deaths and status overlays, and the replay ghost.

Run to redraw assets/sprites/Ball/ and assets/sprites/Ghost/. Everything is sampled from shapes in
"eye space" (the eyeball is a disc of radius 8 around the cell centre, x right, y down), so the same
eye can be stretched, turned or recoloured. Directions are clockwise from up, as the ball's code
measures them.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel import Img, Sheet, sprites_dir, write_png  # noqa: E402

R = 8.0  # eye space: the eyeball's radius
EDGE = 7.7  # the disc actually filled, so the 16-pixel eye comes out round rather than boxy

NORMAL = dict(ball="w", shade="l", iris="B", rim="D", pupil="1", glint="w", line="n",
              lid="l", lidshade="S", lash="n", vein=None)
HURT = dict(NORMAL, ball="f", shade="f", iris="P", rim="8", pupil="2", line="8", lid="f",
            lidshade="P", lash="8", vein="r")
DROWN = dict(NORMAL, ball="C", shade="C", lid="B", lidshade="B", line="D", lash="D")
CHAR = dict(NORMAL, ball="d", shade="5", iris="S", rim="5", pupil="k", glint="l", line="k",
            lid="d", lidshade="5", lash="k")
XRAY = dict(NORMAL, ball="n", shade="n", iris="y", rim="y", pupil="w", glint="n", line="y",
            lid="n", lidshade="n", lash="y")
FROZEN = dict(NORMAL, line="D", pupil="n")
GHOST = dict(NORMAL, ball="v", shade="V", iris="C", rim="B", pupil="n", glint="w", line="2",
             lid="v", lidshade="V", lash="2")

LOOK = {  # iris offsets in whole pixels, so the iris stays round
    "Up": (0, -3), "UpRight": (2, -2), "Right": (3, 0), "DownRight": (2, 2),
    "Down": (0, 3), "DownLeft": (-2, 2), "Left": (-3, 0), "UpLeft": (-2, -2),
}
DIRS = ["Up", "UpRight", "Right", "DownRight", "Down", "DownLeft", "Left", "UpLeft"]


def unit(deg):
    """The screen vector (y down) of a direction given clockwise from up."""
    a = math.radians(deg)
    return math.sin(a), -math.cos(a)


def sample(w, h, fn):
    """An image whose pixels are fn(x, y) at pixel centres, measured from the cell centre."""
    img = Img(w, h)
    for y in range(h):
        for x in range(w):
            c = fn(x + 0.5 - w / 2, y + 0.5 - h / 2)
            if c:
                img.set(x, y, c)
    return img


def rim(img, c, keep=()):
    """Recolours the opaque pixels on the edge of the shape (a 1-pixel outline inside it)."""
    out = img.copy()
    for y in range(img.h):
        for x in range(img.w):
            if img.opaque(x, y) and img.get(x, y) not in keep:
                if any(not img.opaque(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    out.set(x, y, c)
    return out


def over(base, top):
    out = base.copy()
    out.blit(top, 0, 0)
    return out


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy or 1)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def draw_segs(img, segs, c, width=0.55, ox=None, oy=None):
    """Thin lines through pixel centres (segments in cell-centre coordinates)."""
    ox = img.w / 2 if ox is None else ox
    oy = img.h / 2 if oy is None else oy
    for y in range(img.h):
        for x in range(img.w):
            px, py = x + 0.5 - ox, y + 0.5 - oy
            if any(seg_dist(px, py, *s) <= width for s in segs):
                img.set(x, y, c)
    return img


# ---------------------------------------------------------------- the eye


def eye(size=24, look=(0, 0), pal=NORMAL, lids=None, pupil_r=1.1, iris_r=4.0, glint=True,
        stretch=None, turn=0.0, at=(0, 0), veins=False, pupil_shape=None):
    """One eye in a size x size cell.

    look: iris offset in eye space; lids: fn(u, v) -> None, "lid" or "lash";
    stretch: (axis degrees clockwise from up, half length along, half width across);
    turn: degrees the whole eye is rotated clockwise (a tumbling eye); at: offset of the centre.
    """
    cx, cy = look
    if stretch:
        sdx, sdy = unit(stretch[0])
        pdx, pdy = -sdy, sdx
    ta = math.radians(-turn)

    def fn(px, py):
        px, py = px - at[0], py - at[1]
        if turn:
            px, py = px * math.cos(ta) - py * math.sin(ta), px * math.sin(ta) + py * math.cos(ta)
        if stretch:
            s = (px * sdx + py * sdy) * R / stretch[1]
            t = (px * pdx + py * pdy) * R / stretch[2]
            px, py = s * sdx + t * pdx, s * sdy + t * pdy
        u, v = px, py
        if math.hypot(u, v) > EDGE:
            return None
        if lids:
            k = lids(u, v)
            if k:
                return pal["lash"] if k == "lash" else (pal["lidshade"] if math.hypot(u + 2, v + 2) > 8.6 else pal["lid"])
        di = math.hypot(u - cx, v - cy)
        if di <= iris_r:
            if glint and math.hypot(u - (cx - 1.5), v - (cy - 1.5)) <= 0.6:
                return pal["glint"]
            if pupil_shape:
                p = pupil_shape(u - cx, v - cy)
                if p:
                    return pal["pupil"] if p is True else p
            elif pupil_r < 0.7:
                # a shocked pin-prick of a pupil: one pixel
                if abs(u - cx - 0.5) < 0.5 and abs(v - cy - 0.5) < 0.5:
                    return pal["pupil"]
            elif math.hypot(u - cx, v - cy) <= pupil_r:
                return pal["pupil"]
            return pal["rim"] if di > iris_r - 1.05 else pal["iris"]
        if veins:
            vc = pal.get("vein") or "r"
            if vein_at(u, v):
                return vc
        if math.hypot(u + 1.8, v + 1.8) > 8.4:
            return pal["shade"]
        return pal["ball"]

    return rim(sample(size, size, fn), pal["line"])


def vein_at(u, v):
    """Bloodshot threads running in from the edge of the eyeball."""
    for a0, bend in ((200, 1), (250, -1), (330, 1), (20, -1), (110, 1)):
        for i in range(4):
            r = 7.2 - i * 0.9
            a = math.radians(a0 + bend * i * 9)
            if abs(u - r * math.sin(a)) < 0.5 and abs(v + r * math.cos(a)) < 0.5:
                return True
    return False


def squint(top=-2.5, bottom=3.0):
    def lids(u, v):
        et = top + 0.05 * u * u
        eb = bottom - 0.05 * u * u
        if v < et - 1:
            return "lid"
        if v < et:
            return "lash"
        if v > eb + 1:
            return "lid"
        if v > eb:
            return "lash"
        return None
    return lids


def closed(level=0.5, curve=0.06):
    """A shut eye: the lash line is a curve (curve > 0 sags like a relaxed lid, < 0 arches like a smile)."""
    def lids(u, v):
        e = level + curve * u * u
        return "lash" if abs(v - e) <= 0.6 else "lid"
    return lids


def top_lid(level):
    def lids(u, v):
        e = level + 0.04 * u * u
        if v < e - 1:
            return "lid"
        if v < e:
            return "lash"
        return None
    return lids


def smile_lid(level=2.0):
    """The lower lid pushed up in an arch: a happy eye."""
    def lids(u, v):
        e = level + 0.07 * u * u
        if v > e + 1:
            return "lid"
        if v > e:
            return "lash"
        return None
    return lids


def x_pupil(du, dv):
    return abs(abs(du) - abs(dv)) < 0.6 and abs(du) < 3.1


def sparkle(img, x, y, big=False, c="y", core="w"):
    img.set(x, y, core)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        img.set(x + dx, y + dy, c)
    if big:
        for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)):
            img.set(x + dx, y + dy, "7")
    return img


# ---------------------------------------------------------------- ball frames (24 x 24)


def ball_sheet():
    sh = Sheet(24, 24, columns=8)
    for d in DIRS:
        lx, ly = LOOK[d]
        sh.add("Move%s_0" % d, eye(look=(lx, ly)))
        # the iris bobs back a pixel as the eye settles into the flight
        bx = lx - (1 if lx > 0 else -1 if lx < 0 else 0)
        by = ly - (1 if ly > 0 else -1 if ly < 0 else 0)
        sh.add("Move%s_1" % d, eye(look=(bx, by)))
    # StretchK: long along the axis K * 22.5 degrees clockwise from up (either way along it);
    # a squash against a wall plays the index a quarter turn on, so one set serves both.
    for k in range(8):
        sh.add("Stretch%d_0" % k, eye(stretch=(k * 22.5, 9.6, 6.4), look=(0, 0), glint=True))
    sh.add("Hit_0", eye(lids=squint(), pupil_r=0.8))
    sh.add("Hit_1", eye(pal=HURT, lids=squint(-1.8, 2.5), pupil_r=0.8, veins=True))
    sh.add("VuvezWink_0", eye(look=(1, 1), lids=top_lid(0.5)))
    sh.add("VuvezWink_1", eye(lids=closed(0.8, -0.07)))
    t0 = eye(look=(0, -3), pupil_r=1.6)
    sparkle(t0, 4, 4, True)
    sparkle(t0, 20, 6)
    sh.add("VuvezGetTreasure_0", t0)
    t1 = eye(look=(0, -3), pupil_r=1.6, lids=smile_lid(1.5))
    sparkle(t1, 3, 7)
    sparkle(t1, 20, 3, True)
    sparkle(t1, 19, 19)
    sh.add("VuvezGetTreasure_1", t1)
    return sh


# ---------------------------------------------------------------- deaths (32 x 32)
# The death plays looping while the ball is tossed and falls off the screen; the sprite faces
# right (the code mirrors it to face the other way), so eyes look right, at what killed them.


def stars(img, t, cx=16, cy=5, r=6):
    for i in range(3):
        a = math.radians(t * 40 + i * 120)
        x, y = cx + r * math.cos(a), cy + 2 * math.sin(a)
        sparkle(img, int(round(x)), int(round(y)), c="y", core="7")
    return img


BUBBLES = [
    ["C"],
    [" C ", "w C", " C "],
    [" CC ", "w  C", "C  C", " CC "],
]


def bubble_dot(img, x, y, size):
    """A small air bubble (size 0, 1 or 2) centred near x, y."""
    b = Img.parse(BUBBLES[size])
    img.blit(b, x - b.w // 2, y - b.h // 2)
    return img


TONGUES = [(-5, 9, 0.0, 0), (-1, 13, 1.7, 0), (4, 11, 3.1, 0), (8, 8, 4.4, 4), (-8, 8, 2.2, 5), (1, 7, 5.0, 0)]


def flames(size, t, base=-2.0):
    """Tongues of fire rising above y = base, flickering with t."""
    def fn(px, py):
        best = None
        for x0, hgt, ph, lift in TONGUES:
            hh = hgt * (0.75 + 0.25 * math.sin(t * 1.9 + ph))
            sway = 1.2 * math.sin(t * 1.3 + ph + py * 0.35)
            top = base + lift - hh
            if py < top or py > base + lift + 4:
                continue
            f = (py - top) / (hh + 4)  # 0 at the tip, 1 at the root
            half = 0.5 + 3.2 * f
            dx = abs(px - x0 - sway * (1 - f))
            if dx <= half:
                inner = dx / half
                c = "y" if (inner < 0.4 and f > 0.35) else ("o" if inner < 0.75 and f > 0.15 else "9")
                rank = "9oy".index(c)
                if best is None or rank > "9oy".index(best):
                    best = c
        return best
    return rim(sample(size, size, fn), "r", keep=("y",))


def zigzag(img, pts, c="y", core="7"):
    segs = [(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1]) for i in range(len(pts) - 1)]
    draw_segs(img, segs, c, 0.75)
    draw_segs(img, segs, core, 0.3)
    return img


def ice_block(size):
    hw = 11.5

    def fn(px, py):
        if abs(px) > hw or abs(py) > hw or abs(px) + abs(py) > hw * 2 - 4:
            return None
        if px + py > 13:
            return "B"
        return "C"
    img = rim(sample(size, size, fn), "D")
    return img


def shatter(img, parts, dist, cx=None, cy=None, drop=(), line="n", fall=0.0, keep=()):
    """The opaque pixels split into angular wedges around the centre, each pushed outward."""
    cx = img.w / 2 if cx is None else cx
    cy = img.h / 2 if cy is None else cy
    out = Img(img.w, img.h)
    for k in range(parts):
        if k in drop:
            continue
        a = math.radians((k + 0.5) * 360 / parts)
        ox, oy = round(dist * math.sin(a)), round(-dist * math.cos(a) + fall)
        piece = Img(img.w, img.h)
        for y in range(img.h):
            for x in range(img.w):
                if not img.opaque(x, y):
                    continue
                ang = math.degrees(math.atan2(x + 0.5 - cx, -(y + 0.5 - cy))) % 360
                if int(ang // (360 / parts)) == k:
                    piece.set(x + ox, y + oy, img.get(x, y))
        out.blit(rim(piece, line, keep) if line else piece, 0, 0)
    return out


def die_sheet():
    sh = Sheet(32, 32, columns=8)
    S = 32
    # 0: the ordinary knock-out: the eye rolls back and tumbles, stars circling.
    for f in range(4):
        img = eye(S, look=(0, -5), turn=f * 90, veins=True, glint=False)
        stars(img, f * 3, cy=4)
        sh.add("VuvezDie0_%d" % f, img)
    # 1: hangs in the air, looks down, then at us, then gives up.
    def sweat(img, y):
        for x, yy, c in ((24, y, "C"), (24, y + 1, "C"), (23, y + 1, "C"), (24, y + 2, "B"), (23, y + 2, "B")):
            img.set(x, yy, c)
    d1 = [eye(S, look=(1, 3)), eye(S, look=(0, 3), pupil_r=0.6), eye(S, look=(0, 0), pupil_r=0.6),
          eye(S, lids=closed(0.5, 0.05))]
    sweat(d1[2], 8)
    sweat(d1[3], 10)
    for f, img in enumerate(d1):
        sh.add("VuvezDie1_%d" % f, img)
    # 2: flung by a hard hit: flattened, cross-eyed and spinning.
    for f in range(4):
        img = eye(S, look=(0, 0), pupil_shape=x_pupil, stretch=(90 + f * 45, 9.6, 6.0), turn=0, veins=True)
        if f == 0:
            for x, y in ((4, 9), (3, 16), (4, 23)):
                draw_segs(img, [(x - 16, y - 16, x - 13, y - 16)], "w", 0.5)
        sh.add("VuvezDie2_%d" % f, img)
    # 3: bursts: cracks, then the pieces fly apart.
    base = eye(S, look=(2, 0), pupil_shape=x_pupil, veins=True)
    c1 = base.copy()
    draw_segs(c1, [(-2, -8, 0, -4), (0, -4, -1, -1), (4, 6, 2, 3), (-7, 2, -4, 1)], "n", 0.5)
    c2 = base.copy()
    draw_segs(c2, [(-2, -8, 0, -4), (0, -4, -1, 0), (-1, 0, 2, 3), (2, 3, 4, 7), (-8, 1, -4, 1), (-4, 1, -1, 0),
                   (7, -4, 3, -2), (3, -2, -1, 0)], "n", 0.5)
    sh.add("VuvezDie3_0", c1)
    sh.add("VuvezDie3_1", c2)
    sh.add("VuvezDie3_2", shatter(base, 5, 3.5, line="n"))
    sh.add("VuvezDie3_3", shatter(base, 5, 7.5, drop=(2,), line="n", fall=1))
    # Drown: bluish, lids drooping shut, sinking while bubbles rise from it.
    for f in range(4):
        lids = top_lid(-4 + f * 1.2) if f < 3 else closed(0.5, 0.05)
        img = eye(S, look=(0, 1), pal=DROWN, lids=lids, pupil_r=1.1, at=(0, 3))
        for i, (x, size) in enumerate(((15, 1), (20, 0), (11, 0), (18, 2), (13, 2))):
            y = 9 - ((f * 2 + i * 3) % 9)
            if i < 3 or (f + i) % 2:
                bubble_dot(img, x, y, size)
        sh.add("VuvezDieDrown_%d" % f, img)
    # Elec: zapped; every other frame the eye flashes like an x-ray.
    bolts = [
        [(-12, -9), (-9, -6), (-11, -4), (-8, -1)],
        [(10, -12), (8, -9), (11, -7), (9, -4)],
        [(12, 6), (9, 8), (11, 11), (8, 13)],
        [(-10, 9), (-12, 12), (-9, 13)],
    ]
    for f in range(4):
        if f % 2 == 0:
            img = eye(S, look=(1, 0), pupil_r=0.6, veins=(f == 2))
        else:
            img = eye(S, look=(0, 0), pal=XRAY, pupil_shape=x_pupil, glint=False)
        for i, b in enumerate(bolts):
            if (i + f) % 2 == 0 or f % 2 == 1:
                zigzag(img, [(x + (f % 2), y) for x, y in b])
        sh.add("VuvezDieElec_%d" % f, img)
    # Fire: charred, the eye blinking out of the soot, flames licking up.
    for f in range(4):
        lids = closed(0.5, 0.05) if f == 2 else top_lid(-3.5)
        img = eye(S, look=(1, 1), pal=CHAR, lids=lids, pupil_r=0.6, at=(0, 3))
        soot = [(-4, -3), (3, 4), (-5, 5), (5, -4)]
        for sx, sy in soot[: 2 + f % 2]:
            for dx, dy in ((0, 0), (1, 0), (0, 1)):
                x, y = 16 + sx + dx, 19 + sy + dy
                if img.get(x, y) == "d":
                    img.set(x, y, "5")
        # the fire burns behind the ball and licks up round its sides
        out = over(flames(S, f * 1.6, base=-1), img)
        if f == 3:
            for x, y in ((13, 2), (14, 1), (19, 3), (20, 2)):
                out.set(x, y, "S")
        sh.add("VuvezDieFire_%d" % f, out)
    # Ice: frozen in a block that cracks.
    block = ice_block(S)
    inside = eye(S, look=(0, 0), pal=FROZEN, pupil_r=0.6)
    glints = [(-9, -5, -5, -9), (-9, -1, -1, -9), (2, 8, 8, 2)]
    cracks = [
        [],
        [(11, -6, 6, -3), (6, -3, 7, 0)],
        [(11, -6, 6, -3), (6, -3, 7, 0), (-11, 7, -6, 5), (-6, 5, -4, 9), (2, 11, 1, 7)],
        [(11, -6, 6, -3), (6, -3, 7, 0), (7, 0, 3, 3), (-11, 7, -6, 5), (-6, 5, -4, 9), (2, 11, 1, 7),
         (-3, -11, -2, -7), (-2, -7, -5, -5)],
    ]
    for f in range(4):
        img = over(block, inside)
        draw_segs(img, glints, "w", 0.45)
        img = rim(img, "D", keep=("n", "D", "1", "B", "l", "w", "C"))
        draw_segs(img, cracks[f], "w", 0.5)
        if f == 3:
            for x, y in ((26, 4), (27, 5), (28, 5), (27, 6)):
                img.set(x, y, ".")
            img.set(29, 9, "C")
            img.set(28, 11, "C")
        if f % 2:
            img = img.shifted(1, 0)
        sh.add("VuvezDieIce_%d" % f, img)
    # Web: wrapped up in threads, the eye peeking out and struggling.
    for f in range(4):
        lx = (2, 0, -2, 0)[f]
        img = eye(S, look=(lx, 0), pupil_r=0.6, stretch=(0, 9, 8))
        wraps = [(-9, -6, 8, -3), (-8, -2, -4, -1), (4, 0, 9, 1), (-9, 4, 9, 1), (-8, 7, 7, 8), (-6, -9, 6, -8)]
        draw_segs(img, wraps, "l", 0.5)
        draw_segs(img, [(x0, y0 + 1, x1, y1 + 1) for x0, y0, x1, y1 in wraps], "S", 0.35)
        loose = [(8, -3, 12, -6), (9, 1, 13, 4), (-9, 4, -12, 7)]
        draw_segs(img, loose, "l", 0.45)
        img = rim(img, "n", keep=("l", "S"))
        img = img.shifted((0, 1, 0, -1)[f], 0)
        sh.add("VuvezDieWeb_%d" % f, img)
    # Wind: blown away, spinning, streaks trailing behind.
    for f in range(4):
        img = eye(S, look=(0, -3), turn=f * 90, at=(-3, 0), pupil_r=0.8)
        for i, (y, x0, ln) in enumerate(((-6, 7, 7), (-1, 8, 8), (4, 7, 6), (9, 5, 5))):
            y2 = y + (f % 2) * 1
            xs = x0 + ((f + i) % 3)
            draw_segs(img, [(xs, y2, xs + ln, y2)], "C", 0.5)
            img.set(16 + xs, 16 + y2, "w")
        sh.add("VuvezDieWind_%d" % f, img)
    return sh


# ---------------------------------------------------------------- status overlays (32 x 32)


def trail(idx, f):
    """Puffs and streaks left behind on a change of course. EffectMove<idx> is drawn for a course
    idx * 22.5 degrees clockwise from up; the code turns it by quarter turns for the rest."""
    dx, dy = unit(idx * 22.5)
    bx, by = -dx, -dy  # behind
    qx, qy = -by, bx  # across
    img = Img(32, 32)

    def put(fn):
        img.blit(sample(32, 32, fn), 0, 0)

    def puff(s, q, r):
        cx, cy = bx * s + qx * q, by * s + qy * q
        return lambda px, py: ("l" if (px - cx) + (py - cy) > 0.9 else "w") if math.hypot(px - cx, py - cy) <= r else None

    def streak(q, s0, s1):
        draw_segs(img, [(bx * s0 + qx * q, by * s0 + qy * q, bx * s1 + qx * q, by * s1 + qy * q)], "C", 0.55)

    if f == 0:
        streak(-3, 9, 13)
        streak(0, 10, 15)
        streak(3, 9, 13)
        for q in (-6, 6):
            put(puff(9, q, 2.3))
    elif f == 1:
        streak(-2, 13, 15)
        streak(2, 13, 15)
        for q, s, r in ((-7, 11, 2.6), (7, 11, 2.6), (0, 13, 1.8)):
            put(puff(s, q, r))
    else:
        for q, s, r in ((-8, 13, 1.7), (8, 13, 1.7), (0, 14.5, 1.0)):
            put(puff(s, q, r))
    return rim(img, "S", keep=("C",))


def puff_cloud(size, blobs, shade="S", body="l", hi="w", line="d"):
    def fn(px, py):
        for cx, cy, r in blobs:
            if math.hypot(px - cx, py - cy) <= r:
                if math.hypot(px - cx + r * 0.35, py - cy + r * 0.35) <= r * 0.55:
                    return hi
                if math.hypot(px - cx + r * 0.25, py - cy + r * 0.25) > r * 0.95:
                    return shade
                return body
        return None
    return rim(sample(size, size, fn), line)


def puff_sheet():
    sh = Sheet(40, 40, columns=8)
    # Behind the ball: a cloud that swells and breaks into a ring.
    rings = [(6, 3.5, 8), (10, 4.2, 8), (13, 3.4, 8), (15, 2.0, 8)]
    for f, (rr, br, n) in enumerate(rings):
        blobs = [(rr * math.sin(math.radians(i * 360 / n + f * 10)), -rr * math.cos(math.radians(i * 360 / n + f * 10)), br)
                 for i in range(n)]
        if f == 0:
            blobs.append((0, 0, 7))
        sh.add("EffectPuffBG_%d" % f, puff_cloud(40, blobs))
    # In front: sparks and small puffs flying out along the diagonals.
    for f in range(4):
        img = Img(40, 40)
        rr = 8 + f * 3
        blobs = [(rr * math.sin(math.radians(45 + i * 90)), -rr * math.cos(math.radians(45 + i * 90)), max(1.0, 2.6 - f * 0.5))
                 for i in range(4)]
        img.blit(puff_cloud(40, blobs), 0, 0)
        if f < 3:
            for i in range(4):
                a = math.radians(i * 90)
                s = rr + 2
                sparkle(img, int(20 + s * math.sin(a)), int(20 - s * math.cos(a)), big=(f == 0))
        sh.add("EffectPuffFG_%d" % f, img)
    return sh


def web_segments():
    spokes, rings = [], []
    pts = {}
    for i in range(8):
        a = math.radians(i * 45 + 10)
        for r in (6.5, 10.5, 14.5):
            pts[(i, r)] = (r * math.sin(a), -r * math.cos(a))
        spokes.append((i, (0, 0, *pts[(i, 14.5)])))
    for r in (6.5, 10.5, 14.5):
        for i in range(8):
            a, b = pts[(i, r)], pts[((i + 1) % 8, r)]
            # threads sag a little between the spokes
            m = ((a[0] + b[0]) / 2 * 0.93, (a[1] + b[1]) / 2 * 0.93)
            rings.append((i, (a[0], a[1], m[0], m[1])))
            rings.append((i, (m[0], m[1], b[0], b[1])))
    return spokes, rings


def web_img(segs, under=None):
    """Threads: light grey in the open, stone grey where they cross the white eye."""
    img = Img(32, 32)
    draw_segs(img, segs, "l", 0.5)
    if under is not None:
        out = under.copy()
        for y in range(32):
            for x in range(32):
                if img.opaque(x, y):
                    c = under.get(x, y)
                    if c == ".":
                        out.set(x, y, "l")
                    elif c in ("w", "l"):
                        out.set(x, y, "S")  # over the white; the iris stays clear
        return out
    return img


def effects_sheet():
    sh = Sheet(32, 32, columns=8)
    for i in range(4):
        for f in range(3):
            sh.add("EffectMove%d_%d" % (i, f), trail(i, f))

    # Sand: the ball sinks to its middle in the sand; a low heap covers its lower half, grains flying.
    def sand(px, py):
        top = -1.0 + 0.03 * px * px
        if abs(px) > 14 or py < top or py > 8.5:
            return None
        if py < top + 1.3:
            return "f"
        return "b" if (int(px + 20) * 7 + int(py + 20) * 5) % 11 == 0 else "6"
    sand_img = rim(sample(32, 32, sand), "4")
    for x, y, c in ((4, 12, "6"), (6, 10, "f"), (9, 12, "6"), (27, 11, "6"), (25, 9, "f"), (22, 12, "6"), (3, 9, "f"),
                    (28, 8, "6")):
        sand_img.set(x, y, c)
    sh.add("EffectSand", sand_img)

    # Waterfall: a stream crashing on the top of the ball, a cap of foam, and splashes off both sides.
    def falls(f):
        def fn(px, py):
            d = math.hypot(px, py)
            edge = 6 + 0.8 * math.sin(py * 0.9 + f * 2.1)
            if py < -6 and abs(px) <= edge:
                if abs(px - 2 * math.sin(py * 0.6 + f * 2)) < 0.8 or abs(px + 3 - math.sin(py * 0.7 - f)) < 0.5:
                    return "w"
                return "C" if (py * 0.5 + f * 1.4) % 3 < 1.8 else "B"
            # the cap: water spreading over the top and running down the shoulders, thinning as it goes
            thick = 3.0 - max(0.0, py + 6) * 0.3
            if py < 1 and 7.6 <= d <= 7.6 + thick:
                return "w" if (int(px + 16) + f) % 4 == 0 and d < 8.8 else "C"
            return None
        img = rim(sample(32, 32, fn), "D", keep=("w",))
        # drops thrown off each side, further out on each frame
        for side in (-1, 1):
            for k in range(4):
                t = ((f + k * 0.75) % 3) / 3.0 + 0.1
                x = 16 + side * (9 + 6 * t) - (1 if side < 0 else 0)
                y = 16 - 3 - 5 * t + 14 * t * t
                img.set(int(x), int(y), "w" if k % 2 else "C")
                img.set(int(x), int(y) + 1, "C")
                img.set(int(x) + (1 if side > 0 else -1), int(y) + 1, "B")
        return img
    for f in range(3):
        sh.add("EffectWaterfall_%d" % f, falls(f))
    sh.add("EffectWaterfall", falls(0))

    # Web: the ball is hidden while stuck, so the overlay draws it inside the web.
    spokes, rings = web_segments()
    trapped = eye(32, look=(0, 1), pupil_r=0.6)
    allsegs = [s for _, s in spokes] + [s for _, s in rings]
    sh.add("EffectWeb_Stay_0", rim(web_img(allsegs, trapped), "n", keep=("l", "S")))
    # Breaking: threads snap and fly off (the ball is drawn again by itself by now).
    keep0 = [s for i, s in spokes if i % 3] + [s for i, s in rings if (i * 5) % 7 > 1]
    sh.add("EffectWeb_Break_0", web_img(keep0))
    sh.add("EffectWeb_Break_1", shatter(web_img(keep0), 8, 2.5, drop=(1, 4), line=None, fall=1))
    sh.add("EffectWeb_Break_2", shatter(web_img([s for i, s in rings if i % 2 and abs(s[0]) + abs(s[1]) > 12]), 8, 4,
                                        drop=(0, 3, 6), line=None, fall=3))

    # Bubble: a thin shining ring round the ball.
    def ring(r, gaps=()):
        def fn(px, py):
            d = math.hypot(px, py)
            if abs(d - r) > 0.55:
                return None
            a = math.degrees(math.atan2(px, -py)) % 360
            if any(g0 <= a < g1 for g0, g1 in gaps):
                return None
            if 280 < a < 345:
                return "w"
            if 100 < a < 170:
                return "B"
            return "C"
        return sample(32, 32, fn)
    inner = eye(32, look=(0, -1))
    stay = over(inner, ring(12.5))
    for x, y in ((9, 7), (8, 8), (10, 8), (9, 9)):
        stay.set(x, y, "w" if (x, y) == (9, 8) else "C")
    sh.add("EffectBubble_Stay_0", stay)
    sh.add("EffectBubble_Break_0", ring(13.5, gaps=((20, 50), (130, 150), (230, 260))))
    sh.add("EffectBubble_Break_1", shatter(ring(14.5, gaps=((0, 30), (60, 110), (150, 200), (240, 290), (320, 340))), 8, 1, line=None))
    drops = Img(32, 32)
    for i in range(8):
        a = math.radians(i * 45 + 20)
        x, y = int(16 + 15 * math.sin(a)), int(16 - 15 * math.cos(a))
        drops.set(x, y, "C" if i % 2 else "w")
    sh.add("EffectBubble_Break_2", drops)

    # Ice: a cut crystal shell round the ball, then its shards.
    def shell(px, py):
        if abs(px) > 12.5 or abs(py) > 12.5 or abs(px) + abs(py) > 17.5:
            return None
        if px + py > 11:
            return "B"
        return "C"
    shell_img = rim(sample(32, 32, shell), "D")
    glints = [(-10, -3, -3, -10), (-8, 2, 2, -8), (5, 8, 8, 5)]
    stay = over(shell_img, eye(32, look=(0, 0), pal=FROZEN, pupil_r=0.6))
    draw_segs(stay, glints, "w", 0.45)
    sh.add("EffectIce_Stay_0", stay)
    bare = shell_img.copy()
    draw_segs(bare, glints, "w", 0.45)
    cracked = bare.copy()
    draw_segs(cracked, [(0, -12, 1, -5), (1, -5, -3, 0), (-3, 0, 2, 5), (2, 5, 0, 12), (-12, 1, -3, 0), (2, 5, 12, 2)], "D", 0.5)
    sh.add("EffectIce_Break_0", cracked)
    sh.add("EffectIce_Break_1", shatter(bare, 6, 3, line="D"))
    sh.add("EffectIce_Break_2", shatter(shatter(bare, 6, 0, line="D"), 6, 7, drop=(1, 4), line="D", fall=2))
    return sh


# ---------------------------------------------------------------- the ghost (24 x 24)


def ghost_sheet():
    sh = Sheet(24, 24, columns=6)
    for i, d in enumerate(DIRS):
        lx, ly = LOOK[d]
        dx, dy = unit(i * 45)
        for f in range(2):
            img = eye(look=(lx, ly) if f == 0 else (lx - (lx > 0) + (lx < 0), ly - (ly > 0) + (ly < 0)), pal=GHOST)
            # a wisp trailing behind it
            wisp = sample(24, 24, lambda px, py, f=f: "v" if (
                math.hypot(px + dx * (9.5 + f), py + dy * (9.5 + f)) <= 1.6 or
                math.hypot(px + dx * (11.5 + f), py + dy * (11.5 + f)) <= 0.8) else None)
            img = over(rim(wisp.recolour({"v": "C"}), "v"), img)
            sh.add("PlayerGhost_%s_%d" % (d, f), img)
    sh.add("PlayerGhost_Stop_0", eye(pal=GHOST))
    sh.add("PlayerGhost_Stop_1", eye(pal=GHOST, lids=top_lid(-1.0)))
    return sh


def main():
    root = sprites_dir()
    preview = "--preview" in sys.argv
    sheets = [("Ball/Ball", ball_sheet()), ("Ball/BallDie", die_sheet()), ("Ball/BallEffects", effects_sheet()),
              ("Ball/BallPuff", puff_sheet()), ("Ghost/PlayerGhost", ghost_sheet())]
    for name, sh in sheets:
        sh.write(os.path.join(root, name))
        if preview:
            from pixel import read_xpm
            write_png("/tmp/ballart-%s.png" % name.replace("/", "-"), read_xpm(os.path.join(root, name + ".xpm")), 6,
                      (96, 96, 112))


if __name__ == "__main__":
    main()
