"""Small pixel-art kit: draw sprites in code, write them as XPM sheets with JSON atlases.

Every sheet uses the one legend below, so the same character is always the same colour and a
sheet reads like a picture in a text editor. The sheets are the sources the game loads; the
scripts beside this file are how they were drawn, kept so a sheet can be redrawn or varied.
"""
import json
import math
import os

# char, colour, name. The first 16 are the base palette; the rest are darker or lighter steps.
LEGEND = [
    ("k", "#000000", "black"),
    ("n", "#1D2B53", "navy"),
    ("m", "#7E2553", "plum"),
    ("g", "#008751", "forest green"),
    ("b", "#AB5236", "brown"),
    ("d", "#5F574F", "dark grey"),
    ("l", "#C2C3C7", "light grey"),
    ("w", "#FFF1E8", "white"),
    ("r", "#FF004D", "red"),
    ("o", "#FFA300", "orange"),
    ("y", "#FFEC27", "yellow"),
    ("G", "#00E436", "green"),
    ("B", "#29ADFF", "blue"),
    ("v", "#83769C", "lavender"),
    ("p", "#FF77A8", "pink"),
    ("f", "#FFCCAA", "peach"),
    ("1", "#111D35", "deep navy"),
    ("2", "#422136", "deep plum"),
    ("3", "#125359", "deep teal"),
    ("4", "#742F29", "deep brown"),
    ("5", "#49333B", "deep grey"),
    ("6", "#A28879", "tan"),
    ("7", "#F3EF7D", "pale yellow"),
    ("8", "#BE1250", "deep red"),
    ("9", "#FF6C24", "deep orange"),
    ("T", "#A8E72E", "lime"),
    ("L", "#00B543", "mid green"),
    ("D", "#065AB5", "deep blue"),
    ("V", "#754665", "mauve"),
    ("P", "#FF6E59", "salmon"),
    ("S", "#8A8A92", "stone grey"),
    ("C", "#A6E2FF", "pale blue"),
]
TRANSPARENT = "."
COLOUR = {c: h for c, h, _ in LEGEND}


def tone(char):
    """The recolouring's tone class of a legend colour: 0 dark, 1 middle, 2 light."""
    h = COLOUR[char]
    r, g, b = int(h[1:3], 16), int(h[3:5], 16), int(h[5:7], 16)
    luma = (299 * r + 587 * g + 114 * b) // 1000
    return 0 if luma < 85 else (1 if luma < 170 else 2)


class Img:
    def __init__(self, w, h, fill=TRANSPARENT):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    @staticmethod
    def parse(rows):
        """An image from rows of legend characters (a literal picture)."""
        rows = [r for r in rows if r]
        img = Img(max(len(r) for r in rows), len(rows))
        for y, r in enumerate(rows):
            for x, c in enumerate(r):
                if c != " ":
                    img.set(x, y, c)
        return img

    def copy(self):
        out = Img(self.w, self.h)
        out.px = [row[:] for row in self.px]
        return out

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def set(self, x, y, c):
        x, y = int(x), int(y)
        if self.inside(x, y):
            assert c == TRANSPARENT or c in COLOUR, c
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x] if self.inside(x, y) else TRANSPARENT

    def opaque(self, x, y):
        return self.get(x, y) != TRANSPARENT

    def rect(self, x0, y0, w, h, c):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                self.set(x, y, c)

    def disc(self, cx, cy, r, c):
        """Filled circle; cx, cy may be half-pixel centres (7.5 for a 16-wide even disc)."""
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx - 0.5) ** 2 + (y + 0.5 - cy - 0.5) ** 2 <= r * r:
                    self.set(x, y, c)

    def radial(self, cx, cy, colour_at):
        """Paints by distance from (cx, cy): colour_at(d, x, y) gives a colour, or None to keep the
        pixel as it is (rings, glows, dithered rims)."""
        for y in range(self.h):
            for x in range(self.w):
                c = colour_at(math.hypot(x - cx, y - cy), x, y)
                if c is not None:
                    self.set(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(self.h):
            for x in range(self.w):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def poly(self, pts, c):
        """Filled polygon through pixel centres."""
        for y in range(self.h):
            yc = y + 0.5
            xs = []
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                    self.set(x, y, c)

    def outline(self, c="k", diagonal=False):
        """A 1-pixel outline around everything opaque (drawn on transparent pixels)."""
        out = self.copy()
        n = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            n += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        for y in range(self.h):
            for x in range(self.w):
                if not self.opaque(x, y) and any(self.opaque(x + dx, y + dy) for dx, dy in n):
                    out.set(x, y, c)
        self.px = out.px
        return self

    def recolour(self, mapping):
        for row in self.px:
            for i, c in enumerate(row):
                if c in mapping:
                    row[i] = mapping[c]
        return self

    def blit(self, src, ox, oy):
        for y in range(src.h):
            for x in range(src.w):
                if src.opaque(x, y):
                    self.set(ox + x, oy + y, src.get(x, y))
        return self

    def flip_h(self):
        out = Img(self.w, self.h)
        out.px = [row[::-1] for row in self.px]
        return out

    def flip_v(self):
        out = Img(self.w, self.h)
        out.px = [row[:] for row in self.px[::-1]]
        return out

    def rotate90(self):
        """A quarter turn clockwise (square images)."""
        out = Img(self.h, self.w)
        for y in range(self.h):
            for x in range(self.w):
                out.set(self.h - 1 - y, x, self.get(x, y))
        return out

    def shifted(self, dx, dy):
        out = Img(self.w, self.h)
        out.blit(self, dx, dy)
        return out

    def rows(self):
        return ["".join(r) for r in self.px]


class Sheet:
    """Frames of one size in a grid, left to right, top to bottom, each with a name."""

    def __init__(self, cell_w, cell_h, columns=8, pivot=(0.5, 0.5)):
        self.cw, self.ch, self.columns, self.pivot = cell_w, cell_h, columns, pivot
        self.frames = []  # (name, img, pivot or None, border or None)

    def add(self, name, img, pivot=None, border=None):
        assert img.w == self.cw and img.h == self.ch, (name, img.w, img.h)
        assert name not in [f[0] for f in self.frames], name
        self.frames.append((name, img, pivot, border))

    def write(self, path):
        """Writes path.xpm and path.json (path without extension)."""
        cols = min(self.columns, max(1, len(self.frames)))
        rows = (len(self.frames) + cols - 1) // cols
        big = Img(cols * self.cw, rows * self.ch)
        atlas = {"pixelsPerUnit": 1, "pivot": list(self.pivot), "frames": {}}
        for i, (name, img, pivot, border) in enumerate(self.frames):
            x, y = (i % cols) * self.cw, (i // cols) * self.ch
            big.blit(img, x, y)
            f = {"rect": [x, y, self.cw, self.ch]}
            if pivot is not None:
                f["pivot"] = list(pivot)
            if border is not None:
                f["border"] = list(border)
            atlas["frames"][name] = f
        write_xpm(path + ".xpm", big)
        with open(path + ".json", "w") as out:
            json.dump(atlas, out, indent=1)
            out.write("\n")



def shade(img, cx, cy, rx, ry, body, dark, light, cut=0.62, glint=0.55):
    """Light from the upper left: every pixel of colour `body` turns `dark` towards the lower right
    and `light` (unless None) towards the upper left of the ellipse at (cx, cy) with radii rx, ry."""
    for y in range(img.h):
        for x in range(img.w):
            if img.get(x, y) != body:
                continue
            u, v = (x - cx) / rx, (y - cy) / ry
            if u * 0.45 + v * 0.9 > cut:
                img.set(x, y, dark)
            elif light and u * -0.6 + v * -0.8 > glint:
                img.set(x, y, light)
    return img

def write_xpm(path, img):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    ident = "".join(ch if ch.isalnum() else "_" for ch in os.path.splitext(os.path.basename(path))[0])
    lines = ["/* XPM */", "static char *%s[] = {" % ident]
    lines.append('"%d %d %d 1",' % (img.w, img.h, len(LEGEND) + 1))
    lines.append('"%s c None",' % TRANSPARENT)
    lines += ['"%s c %s",' % (c, h) for c, h, _ in LEGEND]
    body = ['"%s"' % r for r in img.rows()]
    lines.append(",\n".join(body))
    lines.append("};")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def read_xpm(path):
    """The image of an XPM sheet written with this legend."""
    with open(path) as f:
        strings = [l.split('"')[1] for l in f if l.startswith('"')]
    w, h, n, _ = (int(v) for v in strings[0].split())
    return Img.parse([s.replace(" ", TRANSPARENT) for s in strings[1 + n : 1 + n + h]])


def sprites_dir():
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")


def write_png(path, img, scale=4, background=None):
    """A preview of an image, scaled up (for looking at art; the game reads the XPM)."""
    import struct
    import zlib

    def rgba(c):
        if c == TRANSPARENT:
            return background + (255,) if background else (0, 0, 0, 0)
        h = COLOUR[c]
        return (int(h[1:3], 16), int(h[3:5], 16), int(h[5:7], 16), 255)

    raw = bytearray()
    for y in range(img.h * scale):
        raw.append(0)
        for x in range(img.w * scale):
            raw.extend(rgba(img.px[y // scale][x // scale]))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", img.w * scale, img.h * scale, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    # python3 tools/art/pixel.py SHEET.xpm OUT.png [SCALE]: a preview on a mid-grey background.
    import sys

    write_png(sys.argv[2], read_xpm(sys.argv[1]), int(sys.argv[3]) if len(sys.argv) > 3 else 4, (96, 96, 112))
