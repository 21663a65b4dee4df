#!/usr/bin/python3
"""Draws the 64 monster pictures of the Pokedex into assets/monsters/NNN.jpg.

Every picture is drawn here from simple shapes (ovals, polygons, lines) at four times
its final size and then scaled down, which smooths the edges. The output is a
baseline RGB JPEG of exactly the size the catalogue gives for that monster, so this
table of sizes must stay in step with catalogue/catalogue.cpp.

A sheet shows its picture unscaled from the top-left corner of its picture box, inside
the box's 2-pixel border, and cuts off whatever does not fit. The part that shows is
read from the picture box sizes in catalogue/catalogue.cpp: the figure is centred on it
and the name written along the bottom stays inside it.

The name must be easy to read: it lies on bare background, clear of the figure and its
shadow, in ink with a contrast of at least 4.5:1 against every pixel under it. The script
checks this on each picture it draws and stops, naming the pictures, when one breaks it.

Usage: /usr/bin/python3 tools/draw_monsters.py [output directory]
"""

import math
import os
import re
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFont

SCALE = 4
INK = (48, 40, 48)

# number, name, width, height, background tint
MONSTERS = [
    (1, "Bulbizarre", 198, 222, (232, 246, 236)),
    (2, "Herbizarre", 196, 176, (236, 246, 230)),
    (3, "Florizarre", 204, 190, (240, 246, 226)),
    (4, "Salameche", 158, 200, (252, 240, 226)),
    (5, "Reptincel", 164, 214, (252, 236, 228)),
    (6, "Dracaufeu", 186, 184, (232, 242, 252)),
    (7, "Carapuce", 166, 192, (230, 244, 252)),
    (8, "Carabaffe", 176, 206, (228, 240, 252)),
    (9, "Tortank", 196, 210, (230, 240, 250)),
    (10, "Chenipan", 190, 150, (238, 248, 226)),
    (11, "Chrysacier", 202, 127, (240, 248, 232)),
    (12, "Papilusion", 200, 180, (236, 240, 252)),
    (13, "Aspicot", 186, 140, (242, 248, 228)),
    (14, "Coconfort", 140, 200, (240, 246, 232)),
    (15, "Dardagnan", 198, 196, (236, 244, 252)),
    (16, "Roucool", 180, 160, (234, 244, 252)),
    (17, "Roucoups", 190, 196, (232, 242, 252)),
    (18, "Roucarnage", 200, 210, (230, 240, 252)),
    (19, "Rattata", 192, 150, (246, 242, 232)),
    (20, "Rattatac", 196, 170, (246, 240, 230)),
    (21, "Piafabec", 176, 164, (234, 244, 252)),
    (22, "Rapasdepic", 200, 200, (236, 244, 252)),
    (23, "Abo", 186, 170, (242, 246, 230)),
    (24, "Arbok", 180, 222, (244, 242, 230)),
    (25, "Pikachu", 130, 223, (236, 246, 228)),
    (26, "Raichu", 176, 216, (250, 244, 228)),
    (27, "Sabelette", 170, 186, (250, 242, 222)),
    (28, "Sablaireau", 183, 213, (250, 240, 222)),
    (29, "Nidoran (femelle)", 174, 211, (240, 244, 252)),
    (30, "Nidorina", 184, 190, (236, 244, 250)),
    (31, "Nidoqueen", 182, 222, (234, 242, 250)),
    (32, "Nidoran (male)", 171, 212, (246, 238, 250)),
    (33, "Nidorino", 194, 190, (244, 236, 250)),
    (34, "Nidoking", 186, 224, (242, 236, 248)),
    (35, "Melofee", 195, 210, (238, 236, 252)),
    (36, "Melodelfe", 197, 208, (236, 234, 250)),
    (37, "Goupix", 192, 180, (252, 242, 230)),
    (38, "Feunard", 200, 196, (250, 244, 236)),
    (39, "Roudoudou", 199, 219, (236, 246, 240)),
    (40, "Grodoudou", 180, 212, (238, 244, 236)),
    (41, "Nosferapti", 200, 150, (238, 236, 248)),
    (42, "Nosferalto", 200, 190, (236, 234, 246)),
    (43, "Mystherbe", 160, 196, (240, 248, 232)),
    (44, "Ortide", 176, 200, (244, 246, 232)),
    (45, "Rafflesia", 200, 206, (240, 246, 232)),
    (46, "Paras", 190, 140, (246, 244, 232)),
    (47, "Parasect", 200, 176, (244, 242, 232)),
    (48, "Mimitoss", 172, 188, (240, 246, 234)),
    (49, "Aeromite", 200, 170, (236, 240, 250)),
    (50, "Taupiqueur", 134, 150, (236, 244, 252)),
    (51, "Triopikeur", 190, 160, (236, 244, 252)),
    (52, "Miauss", 168, 200, (246, 242, 236)),
    (53, "Persian", 193, 220, (244, 240, 236)),
    (54, "Psykokwak", 168, 206, (232, 244, 250)),
    (55, "Akwakwak", 176, 222, (232, 244, 248)),
    (56, "Ferosinge", 184, 176, (246, 242, 234)),
    (57, "Colossinge", 196, 186, (246, 240, 232)),
    (58, "Caninos", 197, 187, (240, 246, 236)),
    (59, "Arcanin", 188, 168, (238, 244, 236)),
    (60, "Ptitard", 198, 134, (228, 242, 250)),
    (61, "Tetarte", 190, 190, (228, 242, 250)),
    (62, "Tartard", 196, 206, (228, 240, 248)),
    (150, "Mewtwo", 175, 217, (240, 238, 248)),
    (151, "Mew", 186, 151, (240, 244, 252)),
]


TWIPS_PER_PIXEL = 15
BOX_BORDER = 2
LABEL_SIZE = 9      # pixels
LABEL_LEFT = 3        # pixels from the left edge to the name
LABEL_BOTTOM = 1.75   # pixels kept free below the font's descent
LABEL_INK = (64, 60, 72)
MIN_CONTRAST = 4.5    # the name's ink against anything under it


def shown_areas(catalogue_path):
    """Maps each monster number to the (width, height) in pixels of the part of its
    picture that the sheet's picture box shows, checking the picture sizes on the way."""
    text = open(catalogue_path, encoding="utf-8").read()
    rows = re.findall(r'":/monsters/(\d+)\.jpg",\s*(\d+),\s*(\d+),\s*\d+,\s*\d+,\s*(\d+),\s*(\d+)', text)
    boxes = {}
    for number, pw, ph, bw, bh in rows:
        boxes[int(number)] = (int(pw), int(ph), int(bw), int(bh))
    areas = {}
    for number, _name, w, h, _bg in MONSTERS:
        if number not in boxes:
            sys.exit("no picture box for #%d in %s" % (number, catalogue_path))
        pw, ph, bw, bh = boxes[number]
        if (pw, ph) != (w, h):
            sys.exit("#%d: picture is %dx%d here but %dx%d in the catalogue" % (number, w, h, pw, ph))
        areas[number] = (min(w, bw // TWIPS_PER_PIXEL - 2 * BOX_BORDER),
                         min(h, bh // TWIPS_PER_PIXEL - 2 * BOX_BORDER))
    return areas


def label_font():
    try:
        return ImageFont.truetype("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                                  LABEL_SIZE * SCALE)
    except OSError:
        return ImageFont.load_default()


def luminance(rgb):
    """The relative luminance of an sRGB colour, from 0 (black) to 1 (white)."""
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    """The contrast ratio of two colours, from 1:1 (the same) to 21:1 (black on white)."""
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def darker(col, f=0.7):
    return tuple(int(c * f) for c in col)


class Canvas:
    """A supersampled drawing surface with coordinates in figure units.

    (0, 0) is the centre of the shown area (the part of the picture that the sheet's
    box shows, `shown` = (width, height) in pixels from the top-left corner) and 1 unit
    is its smaller side, so a figure drawn within about -0.45..0.45 fits any picture.
    zoom() scales what is drawn next about a point, for a figure drawn larger or smaller
    than its family's common shape.
    """

    def __init__(self, w, h, bg, shown=None):
        self.w, self.h = w, h
        self.sw, self.sh = shown or (w, h)
        self.img = Image.new("RGB", (w * SCALE, h * SCALE), bg)
        self.d = ImageDraw.Draw(self.img)
        self.u = min(self.sw, self.sh) * SCALE
        self.k, self.zx, self.zy = 1.0, 0.0, 0.0
        self.ol = max(2, round(1.4 * SCALE))
        top = tuple(min(255, c + 10) for c in bg)
        for y in range(h * SCALE):
            t = y / (h * SCALE)
            row = tuple(int(top[i] * (1 - t) + bg[i] * t) for i in range(3))
            self.d.line([(0, y), (w * SCALE, y)], fill=row)
        self.bare = self.img.copy()

    def zoom(self, k, x=0.0, y=0.0):
        self.k, self.zx, self.zy = k, x, y

    def p(self, x, y):
        x = self.zx + (x - self.zx) * self.k
        y = self.zy + (y - self.zy) * self.k
        return (self.sw * SCALE / 2 + x * self.u, self.sh * SCALE / 2 + y * self.u)

    def oval(self, x, y, rx, ry, fill, a=0.0, ol=True, n=64):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        pts = []
        for i in range(n):
            t = 2 * math.pi * i / n
            dx, dy = rx * math.cos(t), ry * math.sin(t)
            pts.append(self.p(x + dx * ca - dy * sa, y + dx * sa + dy * ca))
        self.d.polygon(pts, fill=fill, outline=INK if ol else None, width=self.ol if ol else 0)

    def circ(self, x, y, r, fill, ol=True):
        self.oval(x, y, r, r, fill, ol=ol)

    def poly(self, pts, fill, ol=True):
        self.d.polygon([self.p(*q) for q in pts], fill=fill, outline=INK if ol else None,
                       width=self.ol if ol else 0)

    def line(self, pts, col=INK, w=1.0):
        self.d.line([self.p(*q) for q in pts], fill=col, width=max(1, round(w * self.ol)), joint="curve")

    def arc(self, x, y, r, a0, a1, col=INK, w=1.0):
        pts = [(x + r * math.cos(math.radians(a0 + (a1 - a0) * i / 20)),
                y + r * math.sin(math.radians(a0 + (a1 - a0) * i / 20))) for i in range(21)]
        self.line(pts, col, w)

    # ---- features -------------------------------------------------------------
    def eye(self, x, y, r, iris=(30, 24, 30), white=True, angry=0):
        if white:
            self.oval(x, y, r * 0.8, r, (255, 255, 255))
            self.oval(x, y + r * 0.15, r * 0.5, r * 0.7, iris, ol=False)
        else:
            self.oval(x, y, r * 0.6, r * 0.85, iris, ol=False)
        self.circ(x + r * 0.2, y - r * 0.3, r * 0.22, (255, 255, 255), ol=False)
        if angry:
            s = 1 if angry > 0 else -1
            self.line([(x - r * 1.0 * s, y - r * 1.5), (x + r * 0.9 * s, y - r * 0.9)], w=1.4)

    def angry_eyes(self, x, y, dx, r, iris=(30, 24, 30)):
        """Two slanted eyes, lower towards the nose, for fierce faces."""
        for s in (-1, 1):
            ex = x + s * dx
            # inner corner (towards the nose) low, outer corner high
            self.poly([(ex - s * r, y - r * 0.2), (ex + s * r, y - r * 0.9), (ex + s * r * 0.7, y + r * 0.7),
                       (ex - s * r * 0.8, y + r * 0.6)], (255, 255, 255))
            self.circ(ex + s * r * 0.1, y + r * 0.1, r * 0.38, iris, ol=False)

    def smile(self, x, y, r, w=1.0):
        self.arc(x, y - r * 0.6, r, 30, 150, w=w)

    def open_mouth(self, x, y, rx, ry, inner=(200, 60, 70)):
        self.oval(x, y, rx, ry, inner)

    def ear(self, x, y, ang, length, width, fill, tip=None, inner=None):
        a = math.radians(ang)
        ux, uy = math.sin(a), -math.cos(a)
        px, py = -uy, ux
        b1 = (x + px * width, y + py * width)
        b2 = (x - px * width, y - py * width)
        t = (x + ux * length, y + uy * length)
        self.poly([b1, t, b2], fill)
        if inner:
            self.poly([(x + px * width * 0.5 + ux * length * 0.1, y + py * width * 0.5 + uy * length * 0.1),
                       (x + ux * length * 0.75, y + uy * length * 0.75),
                       (x - px * width * 0.5 + ux * length * 0.1, y - py * width * 0.5 + uy * length * 0.1)],
                      inner, ol=False)
        if tip:
            f = 0.62
            c1 = (x + px * width * (1 - f) + ux * length * f, y + py * width * (1 - f) + uy * length * f)
            c2 = (x - px * width * (1 - f) + ux * length * f, y - py * width * (1 - f) + uy * length * f)
            self.poly([c1, t, c2], tip)

    def flame(self, x, y, s):
        self.poly([(x - 0.5 * s, y + 0.2 * s), (x - 0.35 * s, y - 0.45 * s), (x - 0.1 * s, y - 0.2 * s),
                   (x, y - 0.9 * s), (x + 0.15 * s, y - 0.3 * s), (x + 0.4 * s, y - 0.55 * s),
                   (x + 0.5 * s, y + 0.2 * s), (x, y + 0.5 * s)], (246, 110, 40))
        self.poly([(x - 0.25 * s, y + 0.2 * s), (x - 0.05 * s, y - 0.4 * s), (x + 0.25 * s, y + 0.2 * s),
                   (x, y + 0.35 * s)], (255, 214, 70), ol=False)

    def spiral(self, x, y, r, col=INK, turns=2.3, w=1.2):
        pts = []
        for i in range(120):
            t = i / 119
            ang = t * turns * 2 * math.pi
            rr = r * (1 - t) + r * 0.05
            pts.append((x + rr * math.cos(ang), y + rr * math.sin(ang)))
        self.line(pts, col, w)

    def leaf(self, x, y, ang, length, width, fill):
        a = math.radians(ang)
        cx, cy = x + math.sin(a) * length / 2, y - math.cos(a) * length / 2
        self.oval(cx, cy, width, length / 2, fill, a=ang)
        self.line([(x, y), (x + math.sin(a) * length * 0.9, y - math.cos(a) * length * 0.9)],
                  darker(fill, 0.6), 0.8)

    def zigzag(self, pts, fill):
        self.poly(pts, fill)

    def bat_wing(self, x, y, side, span, h, fill, inner=None):
        s = side
        pts = [(x, y - h * 0.3), (x + s * span * 0.45, y - h * 0.9), (x + s * span, y - h * 0.6),
               (x + s * span * 0.95, y + h * 0.5), (x + s * span * 0.7, y + h * 0.15),
               (x + s * span * 0.5, y + h * 0.6), (x + s * span * 0.3, y + h * 0.2), (x, y + h * 0.35)]
        self.poly(pts, fill)
        if inner:
            self.poly([(x + s * span * 0.15, y - h * 0.15), (x + s * span * 0.5, y - h * 0.6),
                       (x + s * span * 0.85, y - h * 0.4), (x + s * span * 0.85, y + h * 0.3),
                       (x + s * span * 0.5, y + h * 0.35), (x + s * span * 0.15, y + h * 0.15)], inner, ol=False)

    def bird_wing(self, x, y, side, span, h, fill, tip=None):
        s = side
        pts = [(x, y - h * 0.2), (x + s * span * 0.6, y - h * 0.7), (x + s * span, y - h * 0.5),
               (x + s * span * 0.85, y - h * 0.1), (x + s * span * 0.95, y + h * 0.1),
               (x + s * span * 0.7, y + h * 0.2), (x + s * span * 0.75, y + h * 0.45), (x, y + h * 0.3)]
        self.poly(pts, fill)
        if tip:
            self.poly([(x + s * span * 0.6, y - h * 0.7), (x + s * span, y - h * 0.5),
                       (x + s * span * 0.85, y - h * 0.1), (x + s * span * 0.95, y + h * 0.1),
                       (x + s * span * 0.7, y + h * 0.2), (x + s * span * 0.62, y - h * 0.2)], tip)

    def shadow(self, x, y, rx):
        self.oval(x, y, rx, rx * 0.18, (200, 200, 190), ol=False)

    def label(self, name):
        """Writes the name along the bottom left of the shown area, wholly inside it, and
        returns the box its letters cover, in pixels of the finished picture."""
        font = label_font()
        descent = font.getmetrics()[1]
        baseline = round((self.sh - LABEL_BOTTOM) * SCALE) - descent
        x = LABEL_LEFT * SCALE
        if font.getlength(name) > (self.sw - 2 * LABEL_LEFT) * SCALE:
            sys.exit("the name %r is wider than its picture's shown area" % name)
        self.d.text((x, baseline), name, fill=LABEL_INK, font=font, anchor="ls")
        left, top, right, bottom = font.getbbox(name, anchor="ls")
        return (math.floor((x + left) / SCALE), math.floor((baseline + top) / SCALE),
                math.ceil((x + right) / SCALE), math.ceil((baseline + bottom) / SCALE))

    def finish(self, img=None):
        return (img or self.img).resize((self.w, self.h), Image.LANCZOS)


# ---- reusable bodies -----------------------------------------------------------

def quad_front(c, body, belly=None, head_r=0.2, head_y=-0.12, body_y=0.17, body_rx=0.27, body_ry=0.2,
               leg=None):
    """A four-legged creature seen from the front: body, four stubby legs, head."""
    leg = leg or body
    c.shadow(0, body_y + body_ry + 0.05, body_rx + 0.05)
    for lx in (-0.2, 0.2):
        c.oval(lx * body_rx / 0.27, body_y + body_ry * 0.85, 0.07, 0.09, leg)
    c.oval(0, body_y, body_rx, body_ry, body)
    if belly:
        c.oval(0, body_y + body_ry * 0.25, body_rx * 0.6, body_ry * 0.6, belly, ol=False)
    for lx in (-0.11, 0.11):
        c.oval(lx, body_y + body_ry * 1.0, 0.065, 0.07, leg)


def biped(c, body, belly=None, head_r=0.19, head_y=-0.2, body_y=0.13, body_rx=0.2, body_ry=0.22,
          arms=True, feet=None, arm=None):
    feet = feet or body
    arm = arm or body
    c.shadow(0, body_y + body_ry + 0.07, body_rx + 0.05)
    for fx in (-0.1, 0.1):
        c.oval(fx * body_rx / 0.2, body_y + body_ry + 0.02, 0.075, 0.05, feet)
    c.oval(0, body_y, body_rx, body_ry, body)
    if belly:
        c.oval(0, body_y + body_ry * 0.15, body_rx * 0.62, body_ry * 0.72, belly, ol=False)
    if arms:
        for s in (-1, 1):
            c.oval(s * (body_rx + 0.02), body_y - body_ry * 0.2, 0.05, 0.1, arm, a=-s * 35)


def fox_tail(c, x, y, ang, length, fill, tip=None, curl=(250, 170, 90)):
    a = math.radians(ang)
    c.oval(x + math.sin(a) * length / 2, y - math.cos(a) * length / 2, length * 0.16, length / 2, fill, a=ang)
    if tip:
        c.oval(x + math.sin(a) * length * 0.85, y - math.cos(a) * length * 0.85, length * 0.12,
               length * 0.15, tip, a=ang)


# ---- the 64 drawings ---------------------------------------------------------------

def bulb_family(c, stage):
    body = [(104, 196, 170), (96, 176, 176), (90, 168, 160)][stage]
    spots = darker(body, 0.72)
    if stage == 0:
        c.zoom(0.85, 0, 0.25)
    else:
        c.zoom(0.95, 0, -0.45)   # the wide shadow clear of the name
    if stage == 0:
        c.oval(0, -0.02, 0.2, 0.2, (86, 178, 86))
        for a in (-40, 0, 40):
            c.line([(0, -0.18), (math.sin(math.radians(a)) * 0.17, 0.05)], darker((86, 178, 86), 0.6), 0.8)
    elif stage == 1:
        for a in (-70, -25, 25, 70):
            c.leaf(0, 0.02, a, 0.3, 0.07, (70, 160, 80))
        c.oval(0, -0.1, 0.1, 0.13, (236, 130, 160))
        c.line([(0, -0.22), (0, 0.0)], (190, 80, 110), 0.8)
    else:
        for a in (-80, -40, 0, 40, 80):
            c.leaf(0, 0.0, a, 0.4, 0.08, (64, 150, 70))
        for a in range(0, 360, 72):
            r = math.radians(a + 18)
            c.oval(math.cos(r) * 0.12, -0.1 + math.sin(r) * 0.07, 0.12, 0.06, (236, 96, 110), a=a + 18)
        for a in range(0, 360, 72):
            r = math.radians(a + 18)
            c.circ(math.cos(r) * 0.14, -0.1 + math.sin(r) * 0.08, 0.02, (255, 240, 230), ol=False)
        c.circ(0, -0.1, 0.05, (250, 200, 80))
    quad_front(c, body, body_y=0.2, body_rx=0.3, body_ry=0.18)
    for x, y in ((-0.18, 0.15), (0.15, 0.2), (0.05, 0.28)):
        c.oval(x, y, 0.04, 0.025, spots, ol=False)
    hy = 0.1
    c.ear(-0.17, hy - 0.08, -40, 0.1, 0.05, body, inner=spots)
    c.ear(0.17, hy - 0.08, 40, 0.1, 0.05, body, inner=spots)
    c.oval(0, hy, 0.22, 0.15, body)
    c.oval(-0.08, hy - 0.08, 0.03, 0.02, spots, ol=False)
    red = (200, 50, 60)
    c.eye(-0.1, hy, 0.045, iris=red)
    c.eye(0.1, hy, 0.045, iris=red)
    if stage == 2:
        c.open_mouth(0, hy + 0.08, 0.06, 0.03)
    else:
        c.smile(0, hy + 0.07, 0.05)


def d001(c):
    bulb_family(c, 0)


def d002(c):
    bulb_family(c, 1)


def d003(c):
    bulb_family(c, 2)


def lizard(c, body, belly, flame_size, horn=False, wings=False, big=False, fierce=False):
    if wings:
        for s in (-1, 1):
            c.bat_wing(s * 0.1, -0.04, s, 0.42, 0.34, body, inner=(60, 140, 150))
    # tail with its flame
    c.line([(0.12, 0.3), (0.3, 0.28), (0.36, 0.12)], INK, 5.2)
    c.line([(0.12, 0.3), (0.3, 0.28), (0.36, 0.12)], body, 3.6)
    c.flame(0.36, 0.06, flame_size)
    biped(c, body, belly, body_y=0.16, body_rx=0.17 + (0.03 if big or fierce else 0), body_ry=0.2)
    if fierce:
        # claws at the tips of the hands and on the feet
        for s in (-1, 1):
            for d in (-0.03, 0.0, 0.03):
                bx, by = s * 0.277 + d * 0.8, 0.2 + s * d * 0.3
                c.poly([(bx - 0.013, by - 0.005), (bx + s * 0.01, by + 0.045), (bx + 0.013, by - 0.005)],
                       (252, 252, 240))
            for d in (-0.035, 0.0, 0.035):
                c.poly([(s * 0.1 + d - 0.014, 0.405), (s * 0.1 + d, 0.445), (s * 0.1 + d + 0.014, 0.405)],
                       (252, 252, 240))
    hy = -0.14
    if horn:
        c.poly([(0.02, hy - 0.1), (0.16 + (0.06 if fierce else 0), hy - 0.26), (0.1, hy - 0.06)], body)
    if big:
        for s in (-1, 1):
            c.poly([(s * 0.07, hy - 0.12), (s * 0.13, hy - 0.27), (s * 0.14, hy - 0.08)], body)
    c.oval(0, hy, 0.17, 0.15, body)
    c.oval(0.02, hy + 0.07, 0.12, 0.06, body, ol=False)
    if fierce:
        c.angry_eyes(0, hy - 0.02, 0.07, 0.04, iris=(40, 60, 120))
        c.d.chord([c.p(-0.07, hy + 0.02), c.p(0.07, hy + 0.12)], 0, 180, fill=(150, 40, 50),
                  outline=INK, width=c.ol)
        for s in (-1, 1):
            c.poly([(s * 0.045, hy + 0.07), (s * 0.03, hy + 0.1), (s * 0.015, hy + 0.07)], (255, 255, 255))
    else:
        c.eye(-0.07, hy - 0.02, 0.04, iris=(40, 60, 120))
        c.eye(0.07, hy - 0.02, 0.04, iris=(40, 60, 120))
        c.smile(0, hy + 0.07, 0.06)


def d004(c):
    lizard(c, (246, 150, 70), (252, 222, 150), 0.12)


def d005(c):
    c.zoom(1.08, 0, 0.42)
    lizard(c, (206, 66, 54), (244, 206, 150), 0.16, horn=True, fierce=True)


def d006(c):
    lizard(c, (240, 140, 60), (250, 220, 150), 0.15, wings=True, big=True)


def turtle(c, body, shell, belly, ears=None, cannons=False, tail="curl"):
    if tail == "curl":
        c.spiral(0.24, 0.26, 0.07, body, 1.1, 2.4)
    else:
        for dy in (-0.06, 0.0, 0.06):
            c.oval(0.27, 0.22 + dy, 0.1, 0.05, (230, 236, 250), a=-30)
    c.oval(0, 0.14, 0.24, 0.24, shell)
    c.oval(0, 0.14, 0.28, 0.26, (250, 250, 240), ol=True)
    c.oval(0, 0.14, 0.25, 0.24, shell)
    biped(c, body, belly=None, body_y=0.16, body_rx=0.16, body_ry=0.2, arms=True)
    c.oval(0, 0.17, 0.13, 0.18, belly)
    for dy in (0.05, 0.15, 0.25):
        c.line([(-0.11, dy), (0.11, dy)], darker(belly, 0.7), 0.8)
    if cannons:
        for s in (-1, 1):
            c.poly([(s * 0.14, -0.06), (s * 0.22, -0.2), (s * 0.29, -0.16), (s * 0.22, -0.02)], (150, 150, 160))
            c.oval(s * 0.255, -0.18, 0.04, 0.025, (70, 70, 80), a=s * 30)
    hy = -0.14
    if ears:
        for s in (-1, 1):
            c.oval(s * 0.17, hy - 0.1, 0.05, 0.1, ears, a=s * 30)
            c.line([(s * 0.15, hy - 0.12), (s * 0.2, hy - 0.05)], (180, 190, 220), 0.7)
    c.oval(0, hy, 0.16, 0.14, body)
    c.eye(-0.065, hy - 0.01, 0.04, iris=(120, 60, 40), angry=1 if cannons else 0)
    c.eye(0.065, hy - 0.01, 0.04, iris=(120, 60, 40))
    c.smile(0, hy + 0.07, 0.05)


def d007(c):
    turtle(c, (120, 200, 236), (176, 110, 60), (250, 230, 170))


def d008(c):
    turtle(c, (110, 150, 226), (160, 96, 56), (246, 226, 170), ears=(236, 240, 252), tail="fluffy")


def d009(c):
    turtle(c, (84, 124, 200), (130, 86, 60), (240, 220, 160), cannons=True, tail="none")


def caterpillar(c, body, ring, head_dir=-1, segs=4, antenna=None, sting=None, cocoon=False):
    xs = [0.3 - i * 0.14 for i in range(segs)]
    c.shadow(0, 0.22, 0.38)
    for i, x in enumerate(xs):
        y = 0.12 + (0.03 if i % 2 else 0)
        c.circ(x, y, 0.1, body)
        c.circ(x - 0.02, y + 0.075, 0.025, ring, ol=False)
    if sting:
        c.poly([(0.38, 0.1), (0.48, 0.06), (0.38, 0.16)], sting)
    hx, hy = xs[-1] - 0.13, 0.0
    if antenna:
        c.line([(hx + 0.02, hy - 0.12), (hx + 0.06, hy - 0.22)], antenna, 2.0)
        c.line([(hx - 0.02, hy - 0.12), (hx - 0.09, hy - 0.2)], antenna, 2.0)
    if sting:
        c.poly([(hx - 0.04, hy - 0.11), (hx, hy - 0.26), (hx + 0.04, hy - 0.11)], sting)
    c.circ(hx, hy, 0.14, body)
    c.eye(hx - 0.06, hy - 0.02, 0.04)
    c.eye(hx + 0.04, hy - 0.02, 0.035)
    if sting:
        c.circ(hx - 0.01, hy + 0.06, 0.035, (236, 130, 150))
    else:
        c.oval(hx - 0.02, hy + 0.07, 0.05, 0.02, ring)


def d010(c):
    caterpillar(c, (120, 196, 90), (250, 220, 90), antenna=(220, 60, 60))


def d011(c):
    col = (110, 180, 90)
    c.shadow(0, 0.36, 0.35)
    c.poly([(-0.5, 0.15), (-0.38, -0.15), (-0.12, -0.33), (0.2, -0.34), (0.45, -0.18), (0.56, 0.05),
            (0.42, 0.27), (0.1, 0.33), (-0.25, 0.3)], col)
    for x in (-0.2, 0.05, 0.3):
        c.line([(x, -0.3), (x + 0.06, 0.3)], darker(col, 0.7), 0.8)
    c.poly([(-0.33, -0.06), (-0.2, -0.1), (-0.23, 0.0)], (255, 255, 255))
    c.circ(-0.24, -0.05, 0.018, INK, ol=False)


def d012(c):
    for s in (-1, 1):
        c.oval(s * 0.22, -0.1, 0.22, 0.16, (250, 250, 255), a=-s * 20)
        c.oval(s * 0.17, 0.15, 0.14, 0.1, (250, 250, 255), a=s * 30)
        c.line([(s * 0.04, -0.02), (s * 0.3, -0.18), (s * 0.4, -0.05)], INK, 0.7)
        c.line([(s * 0.04, 0.04), (s * 0.2, 0.18)], INK, 0.7)
        c.oval(s * 0.36, -0.16, 0.05, 0.03, (60, 50, 70), a=-s * 20, ol=False)
    c.oval(0, 0.08, 0.08, 0.16, (100, 90, 170))
    c.line([(-0.03, -0.22), (-0.1, -0.36)], INK, 1.0)
    c.line([(0.03, -0.22), (0.1, -0.36)], INK, 1.0)
    c.circ(0, -0.14, 0.11, (100, 90, 170))
    for s in (-1, 1):
        c.circ(s * 0.05, -0.15, 0.05, (220, 50, 60))
        c.circ(s * 0.05 + 0.015, -0.17, 0.015, (255, 255, 255), ol=False)
    c.oval(-0.06, 0.2, 0.04, 0.03, (100, 180, 210))
    c.oval(0.06, 0.2, 0.04, 0.03, (100, 180, 210))


def d013(c):
    caterpillar(c, (214, 150, 80), (236, 110, 130), sting=(240, 240, 240))


def d014(c):
    col = (236, 196, 60)
    c.shadow(0, 0.42, 0.22)
    c.poly([(-0.05, -0.45), (0.2, -0.3), (0.25, 0.0), (0.18, 0.3), (0.04, 0.45), (-0.12, 0.35),
            (-0.2, 0.05), (-0.18, -0.25)], col)
    for y in (0.05, 0.18, 0.3):
        c.arc(0.0, y - 0.3, 0.3, 70, 110, darker(col, 0.7), 0.8)
    c.poly([(-0.12, -0.2), (-0.01, -0.15), (-0.1, -0.1)], (255, 255, 255))
    c.poly([(0.04, -0.15), (0.15, -0.2), (0.13, -0.1)], (255, 255, 255))
    c.circ(-0.07, -0.15, 0.015, INK, ol=False)
    c.circ(0.1, -0.15, 0.015, INK, ol=False)


def d015(c):
    for s in (-1, 1):
        c.oval(s * 0.2, -0.22, 0.18, 0.08, (220, 236, 250), a=-s * 30)
    c.oval(0.12, 0.22, 0.12, 0.18, (240, 200, 60), a=-25)
    for t in (0.12, 0.22):
        c.line([(0.04, t), (0.22, t + 0.04)], INK, 1.6)
    c.poly([(0.18, 0.38), (0.28, 0.48), (0.2, 0.36)], (240, 240, 240))
    c.oval(0, 0.0, 0.07, 0.12, (240, 200, 60))
    for s in (-1, 1):
        c.line([(s * 0.05, -0.02), (s * 0.2, 0.05)], (240, 200, 60), 2.0)
        c.poly([(s * 0.18, 0.0), (s * 0.36, 0.14), (s * 0.2, 0.1)], (240, 240, 240))
    c.circ(0, -0.17, 0.1, (240, 200, 60))
    c.line([(-0.03, -0.26), (-0.1, -0.36)], INK, 0.9)
    c.line([(0.03, -0.26), (0.1, -0.36)], INK, 0.9)
    for s in (-1, 1):
        c.oval(s * 0.05, -0.18, 0.04, 0.05, (220, 40, 50), a=-s * 20)


def bird(c, body, face, crest=None, crest_col=None, wing=None, long_beak=False, neck=False, size=1.0):
    k = size
    wing = wing or darker(body, 0.85)
    c.shadow(0, 0.34, 0.25 * k)
    for fx in (-0.06, 0.06):
        c.line([(fx, 0.24), (fx, 0.32)], (200, 150, 90), 1.6)
    c.poly([(0.12 * k, 0.16), (0.36 * k, 0.3), (0.3 * k, 0.18)], darker(body, 0.8))
    c.bird_wing(-0.1, 0.05, -1, 0.3 * k, 0.3 * k, wing, tip=darker(wing, 0.75))
    c.bird_wing(0.1, 0.05, 1, 0.3 * k, 0.3 * k, wing, tip=darker(wing, 0.75))
    c.oval(0, 0.1, 0.16 * k, 0.17 * k, body)
    c.oval(0, 0.14, 0.1 * k, 0.11 * k, face, ol=False)
    hy = -0.14 if not neck else -0.24
    if neck:
        c.poly([(-0.06, 0.0), (-0.05, hy), (0.05, hy), (0.06, 0.0)], body)
    if crest:
        for i, a in enumerate(crest):
            col = crest_col[i % len(crest_col)]
            c.leaf(0.0, hy - 0.07, a, 0.2 * k, 0.035, col)
    c.circ(0, hy, 0.12 * k, body)
    c.oval(0.0, hy + 0.04, 0.08 * k, 0.06, face, ol=False)
    blen = 0.2 if long_beak else 0.08
    c.poly([(-0.03, hy + 0.02), (0.03, hy + 0.02), (0.0, hy + 0.02 + blen)], (236, 170, 130))
    c.eye(-0.055, hy - 0.02, 0.03)
    c.eye(0.055, hy - 0.02, 0.03)


def d016(c):
    bird(c, (170, 120, 80), (246, 226, 190))
    c.line([(-0.1, -0.16), (-0.14, -0.14)], INK, 1.4)
    c.line([(0.1, -0.16), (0.14, -0.14)], INK, 1.4)


def d017(c):
    bird(c, (166, 112, 72), (246, 226, 190), crest=(-20, 0, 20), crest_col=[(236, 70, 60), (250, 200, 60)],
         size=1.15)


def d018(c):
    """The grown bird in flight: wings raised high, a long plume streaming back from its
    head, a fan of red and yellow tail feathers, talons out and a fierce look."""
    body = (180, 126, 80)
    face = (248, 230, 196)
    wing = darker(body, 0.85)
    red, yellow = (226, 64, 54), (250, 200, 60)
    c.shadow(0, 0.44, 0.2)
    # fan of tail feathers below the body
    for i, a in enumerate((150, 165, 180, 195, 210)):
        c.leaf(0.0, 0.22, a, 0.24, 0.04, [red, yellow][i % 2])
    # wings raised over the back, long flight feathers at the tips
    for s in (-1, 1):
        c.poly([(s * 0.1, 0.08), (s * 0.16, -0.1), (s * 0.3, -0.28), (s * 0.44, -0.4), (s * 0.42, -0.3),
                (s * 0.47, -0.26), (s * 0.42, -0.18), (s * 0.45, -0.12), (s * 0.38, -0.07), (s * 0.4, 0.0),
                (s * 0.3, 0.0), (s * 0.28, 0.07), (s * 0.18, 0.1)], wing)
        c.poly([(s * 0.3, -0.28), (s * 0.44, -0.4), (s * 0.42, -0.3), (s * 0.47, -0.26), (s * 0.42, -0.18),
                (s * 0.45, -0.12), (s * 0.38, -0.07), (s * 0.33, -0.16)], darker(wing, 0.75))
        for t in (0.2, 0.26):
            c.line([(s * t, -0.02), (s * (t + 0.1), -0.2)], darker(wing, 0.7), 0.7)
    # talons
    for fx in (-0.05, 0.05):
        c.line([(fx, 0.24), (fx * 1.6, 0.33)], (220, 160, 70), 1.8)
        for d in (-0.025, 0.0, 0.025):
            c.line([(fx * 1.6, 0.33), (fx * 1.6 + d, 0.37)], (220, 160, 70), 1.2)
    c.oval(0, 0.1, 0.17, 0.18, body)
    c.oval(0, 0.14, 0.11, 0.12, face, ol=False)
    hy = -0.13
    # long plume streaming back from the crown
    for i, (a, ln) in enumerate(((40, 0.36), (55, 0.4), (70, 0.34), (85, 0.28))):
        c.leaf(0.02, hy - 0.08, a, ln, 0.035, [red, yellow][i % 2])
    c.circ(0, hy, 0.12, body)
    c.oval(0.0, hy + 0.04, 0.08, 0.06, face, ol=False)
    # hooked beak
    c.poly([(-0.04, hy + 0.02), (0.04, hy + 0.02), (0.02, hy + 0.1), (-0.01, hy + 0.12), (0.0, hy + 0.08)],
           (236, 170, 130))
    c.angry_eyes(0, hy - 0.02, 0.055, 0.03)


def rat(c, body, belly, whisk=False, size=1.0):
    c.spiral(0.34, 0.16, 0.08, darker(body, 0.8), 1.4, 1.8)
    c.line([(0.2, 0.26), (0.32, 0.26), (0.4, 0.16)], darker(body, 0.8), 1.6)
    quad_front(c, body, belly, body_y=0.19, body_rx=0.26 * size, body_ry=0.17)
    hy = -0.04
    for s in (-1, 1):
        c.circ(s * 0.15, hy - 0.12, 0.08, body)
        c.circ(s * 0.15, hy - 0.12, 0.045, (226, 170, 190), ol=False)
    c.oval(0, hy, 0.18, 0.15, body)
    c.oval(0, hy + 0.07, 0.1, 0.07, belly, ol=False)
    c.eye(-0.07, hy - 0.03, 0.04, iris=(150, 30, 60))
    c.eye(0.07, hy - 0.03, 0.04, iris=(150, 30, 60))
    c.poly([(-0.025, hy + 0.09), (0.025, hy + 0.09), (0.02, hy + 0.16), (-0.02, hy + 0.16)], (255, 255, 255))
    c.circ(0, hy + 0.05, 0.02, (220, 110, 140), ol=False)
    if whisk:
        for s in (-1, 1):
            for dy in (-0.01, 0.03):
                c.line([(s * 0.08, hy + 0.06), (s * 0.3, hy + dy)], INK, 0.6)


def d019(c):
    rat(c, (150, 110, 180), (246, 234, 210))


def d020(c):
    rat(c, (200, 150, 90), (246, 226, 186), whisk=True, size=1.15)


def d021(c):
    bird(c, (160, 110, 80), (236, 210, 180), wing=(196, 70, 60), crest=(-30, -10, 10),
         crest_col=[(200, 60, 60)])
    c.line([(-0.1, -0.18), (-0.03, -0.16)], INK, 1.2)
    c.line([(0.1, -0.18), (0.03, -0.16)], INK, 1.2)


def d022(c):
    bird(c, (176, 130, 90), (240, 220, 180), wing=(180, 120, 80), crest=(-25, 0, 25),
         crest_col=[(210, 60, 60)], long_beak=True, neck=True, size=1.2)


def snake(c, body, band, hood=False):
    if hood:
        c.shadow(0, 0.44, 0.32)
        coil = [(0.05, 0.0), (0.08, 0.2), (-0.1, 0.3), (-0.26, 0.36), (-0.1, 0.42), (0.2, 0.42),
                (0.32, 0.34), (0.3, 0.26), (0.36, 0.2)]
        c.line(coil, INK, 9.0)
        c.line(coil, body, 7.4)
        c.poly([(0.34, 0.22), (0.42, 0.12), (0.38, 0.24)], body)
        c.oval(0, -0.12, 0.24, 0.2, body)
        c.oval(0, -0.1, 0.14, 0.12, (236, 210, 90), ol=False)
        c.oval(0, -0.1, 0.09, 0.08, (200, 50, 50), ol=False)
        c.poly([(-0.04, -0.1), (0.0, -0.04), (0.04, -0.1), (0.0, -0.17)], INK)
        hy = -0.36
        c.oval(0, hy, 0.11, 0.09, body)
        c.eye(-0.045, hy - 0.01, 0.025, iris=(220, 160, 40))
        c.eye(0.045, hy - 0.01, 0.025, iris=(220, 160, 40))
        c.line([(-0.03, hy + 0.05), (0.03, hy + 0.05)], INK, 0.8)
        return
    c.shadow(0, 0.34, 0.35)
    c.line([(-0.28, 0.22), (-0.1, 0.3), (0.15, 0.3), (0.3, 0.2), (0.26, 0.06), (0.05, 0.05),
            (-0.1, 0.1), (-0.1, -0.05)], INK, 9.0)
    c.line([(-0.28, 0.22), (-0.1, 0.3), (0.15, 0.3), (0.3, 0.2), (0.26, 0.06), (0.05, 0.05),
            (-0.1, 0.1), (-0.1, -0.05)], body, 7.4)
    c.circ(-0.28, 0.22, 0.04, band)
    c.oval(0.2, 0.3, 0.04, 0.05, band, ol=False)
    hy = -0.14
    c.oval(-0.1, hy, 0.13, 0.11, body)
    c.eye(-0.15, hy - 0.02, 0.03, iris=(220, 160, 40))
    c.eye(-0.05, hy - 0.02, 0.03, iris=(220, 160, 40))
    c.line([(-0.15, hy + 0.06), (-0.05, hy + 0.06)], INK, 0.8)
    c.line([(-0.2, hy + 0.02), (-0.28, hy + 0.04), (-0.31, hy + 0.0)], (220, 60, 60), 0.8)


def d023(c):
    snake(c, (160, 110, 180), (240, 210, 80))


def d024(c):
    snake(c, (130, 90, 160), (240, 210, 80), hood=True)


def mouse(c, body, ear_tip, cheek, tall_ears=False, bolt_tail=True, belly=None):
    if bolt_tail:
        c.poly([(0.12, 0.3), (0.22, 0.22), (0.18, 0.14), (0.32, 0.05), (0.27, -0.02), (0.42, -0.14),
                (0.33, -0.18), (0.2, -0.06), (0.25, 0.0), (0.1, 0.1), (0.14, 0.16), (0.05, 0.25)], body)
        c.poly([(0.12, 0.3), (0.22, 0.22), (0.18, 0.14), (0.12, 0.17), (0.05, 0.25)], (150, 100, 50))
    else:
        c.line([(0.1, 0.3), (0.3, 0.25), (0.35, 0.0), (0.3, -0.2)], INK, 2.4)
        c.line([(0.1, 0.3), (0.3, 0.25), (0.35, 0.0), (0.3, -0.2)], (90, 60, 40), 1.4)
        c.poly([(0.3, -0.2), (0.2, -0.3), (0.3, -0.32), (0.26, -0.42), (0.42, -0.28), (0.33, -0.26)], ear_tip)
    biped(c, body, belly, body_y=0.2, body_rx=0.17, body_ry=0.19, feet=body)
    hy = -0.07
    el = 0.3 if tall_ears else 0.26
    c.ear(-0.1, hy - 0.08, -28, el, 0.055, body, tip=ear_tip)
    c.ear(0.1, hy - 0.08, 28, el, 0.055, body, tip=ear_tip)
    c.oval(0, hy, 0.16, 0.14, body)
    c.eye(-0.07, hy - 0.02, 0.035, white=False)
    c.eye(0.07, hy - 0.02, 0.035, white=False)
    c.circ(-0.12, hy + 0.05, 0.035, cheek)
    c.circ(0.12, hy + 0.05, 0.035, cheek)
    c.circ(0, hy + 0.025, 0.008, INK, ol=False)
    c.smile(0, hy + 0.06, 0.03)


def d025(c):
    mouse(c, (250, 214, 60), (40, 30, 30), (230, 60, 50))
    c.line([(-0.1, 0.1), (-0.02, 0.07)], (160, 110, 40), 1.2)
    c.line([(-0.08, 0.14), (0.0, 0.12)], (160, 110, 40), 1.2)


def d026(c):
    mouse(c, (236, 150, 60), (250, 210, 80), (250, 220, 80), tall_ears=True, bolt_tail=False,
          belly=(250, 236, 200))


def d027(c):
    body = (230, 200, 110)
    quad_front(c, body, (250, 240, 200), body_y=0.19, body_rx=0.26, body_ry=0.2)
    for x, y in ((-0.12, 0.09), (0.12, 0.09), (0.0, 0.06)):
        c.line([(x - 0.05, y), (x + 0.05, y)], darker(body, 0.7), 0.8)
    hy = -0.08
    for s in (-1, 1):
        c.oval(s * 0.12, hy - 0.12, 0.05, 0.07, body)
    c.oval(0, hy, 0.17, 0.15, body)
    c.eye(-0.07, hy - 0.02, 0.04, white=False)
    c.eye(0.07, hy - 0.02, 0.04, white=False)
    c.oval(0, hy + 0.05, 0.03, 0.02, INK, ol=False)
    for s in (-1, 1):
        for dx in (0.0, 0.03, 0.06):
            c.line([(s * (0.22 + dx * 0.2), 0.34), (s * (0.2 + dx), 0.4)], (255, 255, 255), 0.8)


def d028(c):
    body = (236, 204, 90)
    spike = (170, 110, 60)
    for i, a in enumerate(range(-80, 90, 20)):
        r = math.radians(a)
        c.ear(math.sin(r) * 0.12, 0.1 - math.cos(r) * 0.12, a, 0.22, 0.05, spike)
    biped(c, body, (250, 240, 200), body_y=0.18, body_rx=0.2, body_ry=0.2)
    for s in (-1, 1):
        for dx in (-0.02, 0.0, 0.02):
            c.line([(s * 0.22 + dx, 0.08), (s * 0.26 + dx * 2, 0.16)], (255, 255, 255), 0.8)
    hy = -0.13
    c.ear(-0.1, hy - 0.06, -25, 0.1, 0.04, body)
    c.ear(0.1, hy - 0.06, 25, 0.1, 0.04, body)
    c.oval(0, hy, 0.14, 0.12, body)
    c.eye(-0.055, hy - 0.01, 0.03, white=False)
    c.eye(0.055, hy - 0.01, 0.03, white=False)
    c.oval(0, hy + 0.05, 0.02, 0.015, INK, ol=False)


def nido(c, body, spots, ear_big=True, horn=0.06, upright=False, belly=None, size=1.0, spines=0,
         fangs=False, fierce=False):
    hy = -0.08 if not upright else -0.2
    if spines:
        # spines along the back, standing up over the shoulders on either side of the head
        rx = 0.26 * size
        for i in range(spines):
            t = i / max(1, spines - 1)
            for sx in (-1, 1):
                x = sx * rx * (0.62 + 0.28 * t)
                top = 0.18 - 0.17 * math.sqrt(max(0.0, 1 - (x / rx) ** 2))
                hgt = 0.11 - 0.04 * t
                c.poly([(x - 0.03, top + 0.04), (x + sx * 0.03, top - hgt), (x + 0.03, top + 0.04)],
                       darker(body, 0.85))
    if upright:
        c.poly([(0.1, 0.3), (0.38, 0.34), (0.14, 0.2)], body)
        biped(c, body, belly, body_y=0.14, body_rx=0.2 * size, body_ry=0.24)
        for x in (-0.16, 0.16):
            c.ear(x, -0.02, 0 if x < 0 else 0, 0.06, 0.025, body)
    else:
        quad_front(c, body, None, body_y=0.18, body_rx=0.26 * size, body_ry=0.17)
        for x, y in ((-0.16, 0.14), (0.18, 0.2), (0.0, 0.26)):
            c.oval(x, y, 0.035, 0.025, spots, ol=False)
    el = 0.2 if ear_big else 0.14
    c.ear(-0.12, hy - 0.06, -35, el, 0.07, body, inner=spots)
    c.ear(0.12, hy - 0.06, 35, el, 0.07, body, inner=spots)
    if horn:
        c.poly([(-0.03, hy - 0.1), (0.0, hy - 0.1 - horn * 2.2), (0.03, hy - 0.1)], body)
    c.oval(0, hy, 0.16, 0.13, body)
    c.oval(-0.1, hy - 0.06, 0.03, 0.02, spots, ol=False)
    if fierce:
        c.angry_eyes(0, hy - 0.01, 0.065, 0.035, iris=(200, 40, 60))
    else:
        c.eye(-0.065, hy - 0.01, 0.035, iris=(200, 40, 60))
        c.eye(0.065, hy - 0.01, 0.035, iris=(200, 40, 60))
    if fangs:
        for sx in (-1, 1):
            c.poly([(sx * 0.045, hy + 0.07), (sx * 0.035, hy + 0.115), (sx * 0.02, hy + 0.07)], (255, 255, 255))
    c.oval(0, hy + 0.05, 0.05, 0.035, (250, 240, 230))
    c.line([(-0.015, hy + 0.05), (-0.01, hy + 0.07)], INK, 0.6)
    c.line([(0.015, hy + 0.05), (0.01, hy + 0.07)], INK, 0.6)


def d029(c):
    nido(c, (150, 190, 230), (60, 100, 160), horn=0.03)


def d030(c):
    c.zoom(1.15, 0, 0.45)   # larger upwards: the shadow stays clear of the name
    nido(c, (96, 148, 214), (40, 74, 140), ear_big=False, horn=0.04, size=1.1, spines=2, fangs=True)


def d031(c):
    nido(c, (90, 140, 200), (230, 214, 170), ear_big=False, horn=0.08, upright=True, belly=(236, 222, 180))


def d032(c):
    nido(c, (200, 130, 200), (120, 60, 140), horn=0.06)


def d033(c):
    c.zoom(1.12, 0, 0.45)   # larger upwards: the shadow stays clear of the name
    nido(c, (172, 92, 190), (96, 40, 120), ear_big=True, horn=0.09, size=1.1, spines=3, fangs=True,
         fierce=True)


def d034(c):
    nido(c, (150, 90, 180), (230, 214, 170), ear_big=False, horn=0.14, upright=True, belly=(236, 222, 180))


def fairy(c, body, wing, big=False):
    if big:
        # the grown fairy: tall and slim, with broad pointed wings, long ears and a curled tail
        for s in (-1, 1):
            c.poly([(s * 0.1, 0.02), (s * 0.36, -0.22), (s * 0.44, -0.12), (s * 0.38, 0.02),
                    (s * 0.42, 0.12), (s * 0.16, 0.12)], wing)
            c.poly([(s * 0.15, 0.03), (s * 0.34, -0.14), (s * 0.35, 0.06)], darker(wing, 0.9), ol=False)
        c.spiral(0.2, 0.3, 0.07, darker(body, 0.75), 1.5, 1.6)
        biped(c, body, (252, 224, 230), body_y=0.14, body_rx=0.19, body_ry=0.24, feet=(150, 100, 90))
        hy = -0.18
        for s in (-1, 1):
            c.ear(s * 0.1, hy - 0.1, s * 18, 0.2, 0.05, body, tip=(90, 60, 60))
        c.oval(0, hy, 0.17, 0.14, body)
        c.spiral(0.0, hy - 0.16, 0.07, darker(body, 0.75), 1.5, 1.6)
        c.eye(-0.065, hy, 0.04, iris=(40, 40, 40))
        c.eye(0.065, hy, 0.04, iris=(40, 40, 40))
        c.circ(-0.12, hy + 0.06, 0.025, (250, 150, 170), ol=False)
        c.circ(0.12, hy + 0.06, 0.025, (250, 150, 170), ol=False)
        c.smile(0, hy + 0.08, 0.035)
        return
    for s in (-1, 1):
        c.oval(s * 0.2, 0.02, 0.07, 0.06, wing, a=-s * 30)
    biped(c, body, None, body_y=0.15, body_rx=0.2, body_ry=0.2, feet=(150, 100, 90))
    hy = -0.12
    c.ear(-0.13, hy - 0.06, -40, 0.14, 0.05, body, tip=(90, 60, 60))
    c.ear(0.13, hy - 0.06, 40, 0.14, 0.05, body, tip=(90, 60, 60))
    c.oval(0, hy, 0.18, 0.15, body)
    c.spiral(0.0, hy - 0.17, 0.05, darker(body, 0.8), 1.5, 1.6)
    c.eye(-0.07, hy, 0.04, iris=(40, 40, 40))
    c.eye(0.07, hy, 0.04, iris=(40, 40, 40))
    c.circ(-0.13, hy + 0.06, 0.025, (250, 150, 170), ol=False)
    c.circ(0.13, hy + 0.06, 0.025, (250, 150, 170), ol=False)
    c.smile(0, hy + 0.08, 0.04)


def d035(c):
    c.zoom(0.88, 0, 0.38)
    fairy(c, (250, 190, 200), (230, 150, 170))


def d036(c):
    fairy(c, (246, 176, 196), (220, 130, 160), big=True)


def fox(c, body, tails, tail_col, tail_tip, ruff, size=1.0):
    for i, a in enumerate(tails):
        fox_tail(c, 0.12, 0.2, a, 0.34 * size, tail_col, tip=tail_tip)
    quad_front(c, body, ruff, body_y=0.2, body_rx=0.22, body_ry=0.16)
    hy = -0.03
    c.ear(-0.1, hy - 0.07, -25, 0.15, 0.06, body, inner=(120, 70, 50))
    c.ear(0.1, hy - 0.07, 25, 0.15, 0.06, body, inner=(120, 70, 50))
    c.oval(0, hy, 0.15, 0.13, body)
    c.oval(0, hy + 0.07, 0.07, 0.05, ruff, ol=False)
    for s in (-1, 1):
        c.spiral(s * 0.04, hy - 0.12, 0.035, tail_col if tail_col != body else ruff, 1.0, 1.0)
    c.eye(-0.06, hy - 0.02, 0.033, iris=(110, 50, 40))
    c.eye(0.06, hy - 0.02, 0.033, iris=(110, 50, 40))
    c.circ(0, hy + 0.06, 0.012, INK, ol=False)


def d037(c):
    fox(c, (200, 100, 60), (-60, -30, 0, 30, 60, 90), (214, 110, 70), None, (240, 170, 100))


def d038(c):
    fox(c, (246, 226, 170), (-80, -60, -40, -20, 0, 20, 40, 60, 80), (246, 226, 170), (236, 150, 80),
        (252, 240, 210), size=1.2)


def puff(c, body, big=False):
    c.shadow(0, 0.36, 0.26)
    if big:
        c.oval(0, 0.12, 0.25, 0.26, body)
        c.oval(0, 0.18, 0.17, 0.17, (252, 240, 246), ol=False)
        for x in (-0.1, 0.1):
            c.oval(x, 0.38, 0.06, 0.05, body)
        for s in (-1, 1):
            c.oval(s * 0.13, -0.22, 0.08, 0.18, body, a=s * 10)
            c.oval(s * 0.13, -0.24, 0.04, 0.12, (236, 160, 180), a=s * 10, ol=False)
        c.oval(0, -0.15, 0.12, 0.07, (252, 240, 246))
        hy = -0.08
        c.eye(-0.08, hy, 0.05, iris=(60, 110, 160))
        c.eye(0.08, hy, 0.05, iris=(60, 110, 160))
        c.smile(0, hy + 0.1, 0.05)
        return
    for x in (-0.12, 0.12):
        c.oval(x, 0.36, 0.07, 0.05, body)
    c.circ(0, 0.05, 0.3, body)
    for s in (-1, 1):
        c.ear(s * 0.15, -0.17, s * 40, 0.14, 0.07, body, inner=(40, 40, 40))
        c.oval(s * 0.31, 0.06, 0.05, 0.05, body)
    c.spiral(0.0, -0.18, 0.07, body, 1.4, 2.0)
    c.eye(-0.11, 0.0, 0.08, iris=(60, 150, 170))
    c.eye(0.11, 0.0, 0.08, iris=(60, 150, 170))
    c.smile(0, 0.14, 0.05)


def d039(c):
    c.zoom(0.88, 0, 0.36)
    puff(c, (250, 190, 210))


def d040(c):
    puff(c, (246, 176, 198), big=True)


def bat(c, body, inner, big_mouth=False):
    for s in (-1, 1):
        c.bat_wing(s * 0.1, 0.0, s, 0.42, 0.36, body, inner=inner)
        if not big_mouth:
            c.line([(s * 0.04, 0.14), (s * 0.06, 0.32)], body, 2.0)
    if big_mouth:
        c.oval(0, 0.06, 0.2, 0.26, body)
        c.ear(-0.1, -0.18, -15, 0.14, 0.05, body, inner=inner)
        c.ear(0.1, -0.18, 15, 0.14, 0.05, body, inner=inner)
        c.oval(0, 0.12, 0.14, 0.16, (150, 30, 60))
        c.oval(0, 0.2, 0.08, 0.06, (200, 70, 100), ol=False)
        for s in (-1, 1):
            c.poly([(s * 0.06, -0.02), (s * 0.09, 0.06), (s * 0.11, -0.01)], (255, 255, 255))
        for s in (-1, 1):
            c.poly([(s * 0.04, -0.14), (s * 0.12, -0.08), (s * 0.04, -0.08)], (255, 255, 255))
            c.circ(s * 0.07, -0.1, 0.015, INK, ol=False)
        return
    c.ear(-0.07, -0.1, -10, 0.18, 0.045, body, inner=inner)
    c.ear(0.07, -0.1, 10, 0.18, 0.045, body, inner=inner)
    c.oval(0, 0.03, 0.13, 0.14, body)
    c.oval(0, 0.06, 0.07, 0.05, (70, 30, 60))
    for s in (-1, 1):
        c.poly([(s * 0.035, 0.03), (s * 0.05, 0.08), (s * 0.065, 0.03)], (255, 255, 255))


def d041(c):
    bat(c, (90, 150, 220), (190, 120, 200))


def d042(c):
    bat(c, (70, 120, 200), (190, 100, 180), big_mouth=True)


def weed(c, body, crown, eyes=(220, 50, 60), drool=False, flower=None):
    c.shadow(0, 0.36, 0.22)
    for x in (-0.08, 0.08):
        c.oval(x, 0.33, 0.06, 0.05, body)
    if flower:
        for a in range(0, 360, 72):
            r = math.radians(a - 90)
            c.oval(math.cos(r) * 0.2, -0.22 + math.sin(r) * 0.08, 0.16, 0.07, flower, a=a - 90 + 90)
        for a in range(0, 360, 72):
            r = math.radians(a - 90)
            c.circ(math.cos(r) * 0.24, -0.22 + math.sin(r) * 0.1, 0.025, (250, 230, 230), ol=False)
        c.oval(0, -0.22, 0.08, 0.04, (230, 200, 100))
    elif crown == "leaves":
        for a in (-50, -25, 0, 25, 50):
            c.leaf(0, -0.06, a, 0.34, 0.06, (80, 170, 70))
    else:
        for a in (-55, -20, 20, 55):
            c.leaf(0, -0.05, a, 0.22, 0.075, (214, 100, 60))
        c.circ(0, -0.14, 0.05, (120, 50, 50))
    c.oval(0, 0.12, 0.2, 0.2, body)
    c.eye(-0.07, 0.08, 0.035, iris=eyes, white=False)
    c.eye(0.07, 0.08, 0.035, iris=eyes, white=False)
    if drool:
        c.open_mouth(0, 0.2, 0.05, 0.035, (140, 40, 60))
        c.oval(0.04, 0.26, 0.015, 0.03, (180, 200, 240), ol=False)
    else:
        c.smile(0, 0.18, 0.04)


def d043(c):
    weed(c, (80, 110, 190), "leaves")


def d044(c):
    weed(c, (80, 96, 170), "petals", drool=True, eyes=(60, 40, 40))


def d045(c):
    weed(c, (70, 100, 180), None, flower=(214, 60, 60), eyes=(60, 40, 40))


def d046(c):
    body = (236, 150, 80)
    c.shadow(0, 0.32, 0.34)
    for x in (-0.2, -0.08, 0.08, 0.2):
        c.line([(x, 0.2), (x * 1.3, 0.3)], INK, 2.2)
        c.line([(x, 0.2), (x * 1.3, 0.3)], body, 1.2)
    c.oval(0, 0.14, 0.27, 0.15, body)
    for s in (-1, 1):
        c.oval(s * 0.14, -0.1, 0.12, 0.08, (214, 60, 50))
        c.line([(s * 0.14, 0.0), (s * 0.14, 0.06)], (250, 230, 200), 2.0)
        for dx in (-0.05, 0.04):
            c.circ(s * 0.14 + dx, -0.12, 0.02, (250, 230, 120), ol=False)
    c.eye(-0.08, 0.12, 0.035, white=False)
    c.eye(0.08, 0.12, 0.035, white=False)
    for s in (-1, 1):
        c.poly([(s * 0.22, 0.16), (s * 0.34, 0.1), (s * 0.3, 0.2)], (250, 240, 220))


def d047(c):
    body = (236, 140, 70)
    c.shadow(0, 0.32, 0.34)
    for x in (-0.16, -0.06, 0.06, 0.16):
        c.line([(x, 0.18), (x * 1.5, 0.32)], INK, 2.2)
        c.line([(x, 0.18), (x * 1.5, 0.32)], body, 1.2)
    c.oval(0, 0.14, 0.2, 0.14, body)
    c.poly([(-0.44, 0.02), (-0.3, -0.22), (0.0, -0.32), (0.3, -0.22), (0.44, 0.02), (0.0, 0.1)],
           (214, 60, 50))
    for x, y in ((-0.22, -0.1), (0.0, -0.2), (0.2, -0.1), (-0.08, -0.02), (0.1, -0.02)):
        c.circ(x, y, 0.03, (250, 230, 120), ol=False)
    c.oval(-0.07, 0.12, 0.035, 0.03, (255, 255, 255))
    c.oval(0.07, 0.12, 0.035, 0.03, (255, 255, 255))
    for s in (-1, 1):
        c.poly([(s * 0.16, 0.16), (s * 0.3, 0.2), (s * 0.2, 0.24)], (250, 240, 220))


def d048(c):
    body = (130, 90, 170)
    c.shadow(0, 0.38, 0.25)
    for x in (-0.08, 0.08):
        c.oval(x, 0.34, 0.05, 0.05, (230, 190, 230))
    c.line([(-0.05, -0.22), (-0.12, -0.36)], INK, 1.0)
    c.line([(0.05, -0.22), (0.12, -0.36)], INK, 1.0)
    c.circ(0, 0.05, 0.29, body)
    for a in range(0, 360, 20):
        r = math.radians(a)
        c.line([(math.cos(r) * 0.27, 0.05 + math.sin(r) * 0.27), (math.cos(r) * 0.32, 0.05 + math.sin(r) * 0.32)],
               darker(body, 0.8), 1.0)
    for s in (-1, 1):
        c.circ(s * 0.11, -0.02, 0.09, (220, 50, 60))
        c.arc(s * 0.11, -0.02, 0.05, 200, 340, (250, 150, 150), 0.7)
        c.arc(s * 0.11, 0.02, 0.05, 200, 340, (250, 150, 150), 0.7)
    c.poly([(-0.04, 0.14), (0.04, 0.14), (0.0, 0.19)], (250, 240, 250))


def d049(c):
    wing = (200, 176, 226)
    for s in (-1, 1):
        c.oval(s * 0.24, -0.08, 0.22, 0.15, wing, a=-s * 25)
        c.oval(s * 0.2, 0.14, 0.14, 0.09, wing, a=s * 25)
        c.circ(s * 0.3, -0.12, 0.03, (150, 120, 190), ol=False)
    c.oval(0, 0.08, 0.07, 0.16, (150, 110, 180))
    c.line([(-0.04, -0.18), (-0.12, -0.34)], INK, 1.0)
    c.line([(0.04, -0.18), (0.12, -0.34)], INK, 1.0)
    c.circ(0, -0.12, 0.09, (150, 110, 180))
    for s in (-1, 1):
        c.circ(s * 0.05, -0.13, 0.045, (80, 200, 220))


def mole(c, x, y, k=1.0):
    body = (160, 110, 80)
    c.oval(x, y, 0.12 * k, 0.16 * k, body)
    c.oval(x, y + 0.14 * k, 0.12 * k, 0.02 * k, body, ol=False)
    c.eye(x - 0.04 * k, y - 0.05 * k, 0.025 * k, white=False)
    c.eye(x + 0.04 * k, y - 0.05 * k, 0.025 * k, white=False)
    c.oval(x, y + 0.03 * k, 0.05 * k, 0.03 * k, (236, 130, 150))


def dirt(c, y, w):
    c.poly([(-w, y + 0.06), (-w * 0.8, y - 0.03), (-w * 0.4, y - 0.05), (0.0, y - 0.02), (w * 0.4, y - 0.05),
            (w * 0.8, y - 0.03), (w, y + 0.06), (w, y + 0.12), (-w, y + 0.12)], (150, 120, 90))
    for x in (-0.6 * w, 0.1 * w, 0.6 * w):
        c.circ(x, y + 0.05, 0.02, (110, 90, 70), ol=False)


def d050(c):
    mole(c, 0, 0.0, 1.5)
    dirt(c, 0.24, 0.42)


def d051(c):
    mole(c, -0.16, 0.05, 1.2)
    mole(c, 0.16, 0.05, 1.2)
    mole(c, 0.0, -0.06, 1.3)
    dirt(c, 0.24, 0.6)


def cat(c, body, belly, jewel, big=False):
    if big:
        c.line([(0.15, 0.28), (0.36, 0.2), (0.38, -0.1)], INK, 3.0)
        c.line([(0.15, 0.28), (0.36, 0.2), (0.38, -0.1)], body, 2.0)
        quad_front(c, body, belly, body_y=0.22, body_rx=0.22, body_ry=0.17)
    else:
        c.spiral(0.3, 0.05, 0.08, darker(body, 0.75), 1.3, 1.6)
        c.line([(0.12, 0.3), (0.3, 0.2), (0.3, 0.1)], darker(body, 0.75), 1.4)
        biped(c, body, belly, body_y=0.21, body_rx=0.15, body_ry=0.17, feet=body)
    hy = -0.07
    for s in (-1, 1):
        c.ear(s * 0.11, hy - 0.08, s * 25, 0.15, 0.06, body, inner=(80, 60, 50) if not big else (120, 90, 80))
    c.oval(0, hy, 0.18 if big else 0.16, 0.14, body)
    if big:
        c.oval(0, hy - 0.1, 0.035, 0.03, jewel)
        c.angry_eyes(0, hy - 0.01, 0.07, 0.04, iris=(60, 40, 40))
    else:
        c.circ(0, hy - 0.11, 0.05, jewel)
        c.circ(0, hy - 0.11, 0.025, darker(jewel, 0.8), ol=False)
        c.eye(-0.065, hy - 0.01, 0.04, iris=(80, 60, 40))
        c.eye(0.065, hy - 0.01, 0.04, iris=(80, 60, 40))
    c.circ(0, hy + 0.05, 0.012, (200, 120, 120), ol=False)
    c.smile(0, hy + 0.07, 0.03)
    for s in (-1, 1):
        for dy in (0.03, 0.06):
            c.line([(s * 0.1, hy + dy), (s * 0.28, hy + dy - 0.03)], INK, 0.6)


def d052(c):
    cat(c, (244, 232, 196), (250, 244, 220), (240, 190, 50))


def d053(c):
    cat(c, (236, 214, 160), (248, 236, 206), (220, 40, 60), big=True)


def duck(c, body, bill, tall=False):
    if tall:
        c.poly([(0.1, 0.28), (0.36, 0.38), (0.16, 0.2)], body)
        biped(c, body, None, body_y=0.17, body_rx=0.17, body_ry=0.22, feet=bill, arm=body)
        for sd in (-1, 1):
            c.line([(sd * 0.16, 0.06), (sd * 0.28, 0.2)], INK, 3.6)
            c.line([(sd * 0.16, 0.06), (sd * 0.28, 0.2)], body, 2.4)
        hy = -0.2
        for sd in (-1, 1):
            c.oval(sd * 0.14, hy - 0.06, 0.03, 0.07, body, a=sd * 35)
        c.oval(0, hy, 0.18, 0.14, body)
        c.oval(0, hy + 0.09, 0.12, 0.045, bill)
        c.circ(0, hy - 0.09, 0.03, (220, 40, 50))
        c.angry_eyes(0, hy - 0.02, 0.065, 0.035, iris=(200, 40, 40))
        return
    biped(c, body, None, body_y=0.22, body_rx=0.17, body_ry=0.17, feet=bill, arms=False)
    hy = -0.08
    c.oval(0, hy, 0.2, 0.17, body)
    for dx in (-0.02, 0.0, 0.02):
        c.line([(dx, hy - 0.16), (dx * 2.5, hy - 0.24)], INK, 0.8)
    for s in (-1, 1):
        c.oval(s * 0.2, hy - 0.03, 0.05, 0.1, body, a=s * 20)
    c.oval(0, hy + 0.08, 0.1, 0.045, bill)
    c.eye(-0.07, hy - 0.04, 0.045, iris=(255, 255, 255))
    c.eye(0.07, hy - 0.04, 0.045, iris=(255, 255, 255))
    c.circ(-0.07, hy - 0.04, 0.01, INK, ol=False)
    c.circ(0.07, hy - 0.04, 0.01, INK, ol=False)


def d054(c):
    duck(c, (250, 214, 90), (250, 240, 200))


def d055(c):
    duck(c, (90, 150, 210), (240, 220, 140), tall=True)


def monkey(c, body, fur):
    c.shadow(0, 0.36, 0.26)
    for s in (-1, 1):
        c.line([(s * 0.12, 0.15), (s * 0.16, 0.33)], INK, 3.0)
        c.line([(s * 0.12, 0.15), (s * 0.16, 0.33)], fur, 1.8)
        c.oval(s * 0.17, 0.34, 0.06, 0.035, fur)
        c.line([(s * 0.22, 0.0), (s * 0.36, 0.16)], INK, 3.0)
        c.line([(s * 0.22, 0.0), (s * 0.36, 0.16)], fur, 1.8)
        c.circ(s * 0.36, 0.17, 0.05, (170, 120, 90))
    c.line([(0.18, 0.1), (0.36, -0.05)], INK, 1.0)
    r = 0.24
    c.circ(0, 0.02, r, fur)
    for a in range(0, 360, 24):
        q = math.radians(a)
        c.ear(math.cos(q) * r * 0.9, 0.02 + math.sin(q) * r * 0.9, a + 90, 0.06, 0.03, fur)
    c.circ(0, 0.02, r * 0.92, fur, ol=False)
    c.oval(0, 0.06, 0.1, 0.07, (240, 206, 170))
    c.circ(-0.025, 0.06, 0.012, INK, ol=False)
    c.circ(0.025, 0.06, 0.012, INK, ol=False)
    c.angry_eyes(0, -0.04, 0.08, 0.04, iris=(40, 30, 30))
    for s in (-1, 1):
        c.circ(s * r, 0.0, 0.04, body)


def d056(c):
    c.zoom(0.92, 0, 0.35)
    monkey(c, (200, 150, 110), (236, 216, 190))


def d057(c):
    """A bulky, shaggier fighter: fists up at head height, legs planted wide, a heavy
    scowling brow and a snarl."""
    skin = (160, 108, 74)
    fur = (222, 190, 150)
    c.zoom(0.95, 0, -0.45)   # the wide stance and its shadow clear of the name
    c.shadow(0, 0.4, 0.36)
    # legs planted wide, knees bent
    for s in (-1, 1):
        leg = [(s * 0.14, 0.2), (s * 0.3, 0.3), (s * 0.26, 0.38)]
        c.line(leg, INK, 5.0)
        c.line(leg, fur, 3.6)
        c.oval(s * 0.29, 0.4, 0.08, 0.04, skin)
    c.line([(-0.22, 0.12), (-0.42, 0.0)], INK, 1.2)   # tail
    r = 0.31
    # two rings of shaggy fur
    for ring, step, ln in ((1.0, 15, 0.09), (0.8, 20, 0.06)):
        for a in range(0, 360, step):
            q = math.radians(a + (7 if ring < 1 else 0))
            c.ear(math.cos(q) * r * ring * 0.92, 0.04 + math.sin(q) * r * ring * 0.92, a + 90, ln, 0.035,
                  fur if ring == 1.0 else darker(fur, 0.93))
    c.circ(0, 0.04, r, fur)
    for a in range(0, 360, 20):
        q = math.radians(a + 10)
        c.ear(math.cos(q) * r * 0.9, 0.04 + math.sin(q) * r * 0.9, a + 100, 0.07, 0.032, fur)
    c.circ(0, 0.04, r * 0.9, fur, ol=False)
    # face: heavy brow, red eyes, wide snout, snarling mouth
    c.oval(0, 0.1, 0.13, 0.08, (238, 200, 164))
    c.circ(-0.035, 0.09, 0.016, INK, ol=False)
    c.circ(0.035, 0.09, 0.016, INK, ol=False)
    c.angry_eyes(0, -0.03, 0.1, 0.045, iris=(210, 30, 30))
    c.poly([(-0.19, -0.12), (-0.02, -0.04), (0.0, -0.07), (0.02, -0.04), (0.19, -0.12), (0.17, -0.15),
            (0.0, -0.1), (-0.17, -0.15)], (110, 70, 50))
    c.d.chord([c.p(-0.09, 0.14), c.p(0.09, 0.24)], 180, 360, fill=(150, 40, 50), outline=INK, width=c.ol)
    c.line([(-0.08, 0.19), (0.08, 0.19)], (255, 255, 255), 1.2)
    # anger mark on the forehead: four corners around a point
    for sx in (-1, 1):
        for sy in (-1, 1):
            c.line([(0.15 + sx * 0.01, -0.19 + sy * 0.035), (0.15 + sx * 0.01, -0.19 + sy * 0.01),
                    (0.15 + sx * 0.035, -0.19 + sy * 0.01)], (220, 40, 40), 1.4)
    # arms raised, fists up in front of the shoulders
    for s in (-1, 1):
        arm = [(s * 0.27, 0.1), (s * 0.4, 0.02), (s * 0.38, -0.16)]
        c.line(arm, INK, 5.0)
        c.line(arm, fur, 3.6)
        c.circ(s * 0.38, -0.2, 0.075, skin)
        c.arc(s * 0.38, -0.2, 0.045, 200, 340, darker(skin, 0.7), 0.8)


def dog(c, body, mane):
    c.oval(0.26, 0.14, 0.12, 0.09, mane, a=-40)
    quad_front(c, body, None, body_y=0.2, body_rx=0.24, body_ry=0.16)
    for s in (-1, 1):
        for dy in (0.14, 0.21):
            x0 = s * 0.24
            c.poly([(x0, dy - 0.015), (x0 - s * 0.08, dy), (x0, dy + 0.015)], INK, ol=False)
    c.oval(0, 0.06, 0.2, 0.08, mane)
    hy = -0.08
    c.ear(-0.1, hy - 0.06, -30, 0.13, 0.06, body, inner=(200, 100, 60))
    c.ear(0.1, hy - 0.06, 30, 0.13, 0.06, body, inner=(200, 100, 60))
    c.oval(0, hy, 0.15, 0.13, body)
    c.oval(0, hy + 0.06, 0.08, 0.06, mane, ol=False)
    c.line([(-0.1, hy - 0.08), (-0.06, hy - 0.04)], INK, 1.2)
    c.line([(0.1, hy - 0.08), (0.06, hy - 0.04)], INK, 1.2)
    c.eye(-0.06, hy - 0.015, 0.035, iris=(60, 40, 30))
    c.eye(0.06, hy - 0.015, 0.035, iris=(60, 40, 30))
    c.oval(0, hy + 0.04, 0.025, 0.018, INK, ol=False)
    c.smile(0, hy + 0.08, 0.03)


def d058(c):
    dog(c, (240, 140, 60), (250, 230, 180))


def d059(c):
    """The grown dog: a big striding body seen from the side, thick cream mane round the
    neck and chest, bushy tail, black stripes, a fierce look."""
    body = (236, 126, 46)
    cream = (250, 232, 190)
    stripe = (52, 40, 44)
    c.zoom(0.95, 0, -0.45)   # the long shadow clear of the name
    c.shadow(0.02, 0.41, 0.44)
    # bushy tail, raised behind
    for dx, dy, r in ((0.38, -0.06, 0.09), (0.43, -0.16, 0.08), (0.34, -0.2, 0.07), (0.45, -0.04, 0.06)):
        c.circ(dx, dy, r, cream)
    c.oval(0.4, -0.11, 0.09, 0.13, cream, a=25, ol=False)
    # far legs, a shade darker
    for x0, x1 in ((-0.2, -0.26), (0.24, 0.3)):
        c.poly([(x0 - 0.06, 0.12), (x0 + 0.06, 0.12), (x1 + 0.05, 0.37), (x1 - 0.05, 0.37)], darker(body, 0.85))
        c.oval(x1, 0.38, 0.06, 0.03, darker(cream, 0.9))
    # body
    c.oval(0.04, 0.1, 0.34, 0.17, body)
    # near legs with cream tufts
    for x0, x1 in ((-0.12, -0.1), (0.18, 0.16)):
        c.poly([(x0 - 0.07, 0.14), (x0 + 0.07, 0.14), (x1 + 0.055, 0.38), (x1 - 0.055, 0.38)], body)
        c.oval(x1, 0.39, 0.07, 0.035, cream)
        c.oval(x0, 0.2, 0.07, 0.045, cream, ol=False)
    # black stripes over the back
    for x in (-0.02, 0.08, 0.18, 0.28):
        top = 0.1 - 0.17 * math.sqrt(max(0.0, 1 - ((x - 0.04) / 0.34) ** 2))
        c.poly([(x - 0.03, top + 0.01), (x + 0.03, top + 0.01), (x + 0.005, top + 0.13)], stripe, ol=False)
    # mane: a ruff of cream tufts round the neck and down the chest
    for dx, dy, r in ((-0.2, -0.04, 0.1), (-0.28, 0.06, 0.09), (-0.14, 0.06, 0.09), (-0.1, -0.1, 0.08),
                      (-0.24, -0.14, 0.09), (-0.32, -0.04, 0.08)):
        c.circ(dx, dy, r, cream)
    for dx, dy, r in ((-0.2, -0.04, 0.1), (-0.28, 0.06, 0.09), (-0.14, 0.06, 0.09), (-0.1, -0.1, 0.08),
                      (-0.24, -0.14, 0.09), (-0.32, -0.04, 0.08)):
        c.circ(dx, dy, r * 0.86, cream, ol=False)
    # head, turned three-quarters towards the viewer, muzzle to the left
    hx, hy = -0.3, -0.22
    c.ear(hx + 0.07, hy - 0.08, 20, 0.13, 0.05, body, inner=(200, 90, 40))
    c.ear(hx - 0.06, hy - 0.09, -15, 0.12, 0.045, body, inner=(200, 90, 40))
    for dx in (-0.03, 0.01, 0.05):    # cream crest between the ears
        c.leaf(hx + dx, hy - 0.06, dx * 300, 0.12, 0.025, cream)
    c.oval(hx, hy, 0.13, 0.11, body)
    c.oval(hx - 0.1, hy + 0.05, 0.09, 0.055, cream)
    c.oval(hx - 0.18, hy + 0.03, 0.025, 0.02, INK, ol=False)
    c.line([(hx - 0.17, hy + 0.08), (hx - 0.08, hy + 0.09), (hx - 0.04, hy + 0.07)], INK, 0.9)
    c.poly([(hx - 0.12, hy + 0.085), (hx - 0.11, hy + 0.115), (hx - 0.1, hy + 0.087)], (255, 255, 255))
    for dx in (0.05, 0.09):   # stripes on the cheek
        c.poly([(hx + dx, hy - 0.02), (hx + dx + 0.025, hy - 0.02), (hx + dx - 0.01, hy + 0.05)], stripe, ol=False)
    c.poly([(hx - 0.09, hy - 0.04), (hx - 0.02, hy - 0.02), (hx - 0.03, hy + 0.02), (hx - 0.08, hy + 0.0)],
           (255, 255, 255))
    c.circ(hx - 0.05, hy - 0.005, 0.017, (60, 40, 30), ol=False)
    c.line([(hx - 0.1, hy - 0.07), (hx - 0.01, hy - 0.03)], INK, 1.6)


def pol(c, body, stage):
    white = (250, 250, 252)
    if stage == 0:
        c.shadow(0, 0.34, 0.28)
        c.oval(0.36, 0.04, 0.2, 0.09, (236, 240, 250), a=-10)
        c.line([(0.2, 0.06), (0.52, 0.01)], (200, 210, 230), 0.8)
        c.oval(-0.05, 0.07, 0.28, 0.26, body)
        c.oval(-0.05, 0.12, 0.16, 0.15, white)
        c.spiral(-0.05, 0.12, 0.13)
        for s in (-1, 1):
            c.oval(-0.05 + s * 0.1, 0.34, 0.07, 0.03, body)
        c.eye(-0.13, -0.1, 0.05)
        c.eye(0.03, -0.1, 0.05)
        c.open_mouth(-0.05, -0.0, 0.05, 0.02, (250, 130, 150))
        return
    big = stage == 2
    biped(c, body, None, body_y=0.1, body_rx=0.26 if big else 0.24, body_ry=0.24, arms=False, feet=body)
    for s in (-1, 1):
        c.line([(s * 0.2, 0.0), (s * 0.34, -0.1 if big else 0.12)], INK, 4.4)
        c.line([(s * 0.2, 0.0), (s * 0.34, -0.1 if big else 0.12)], body, 3.2)
        c.circ(s * 0.36, -0.12 if big else 0.14, 0.07, white)
    c.oval(0, 0.12, 0.15, 0.15, white)
    c.spiral(0, 0.12, 0.13)
    if big:
        c.angry_eyes(0, -0.14, 0.1, 0.045)
    else:
        c.eye(-0.1, -0.14, 0.05)
        c.eye(0.1, -0.14, 0.05)


def d060(c):
    pol(c, (90, 140, 220), 0)


def d061(c):
    pol(c, (80, 130, 210), 1)


def d062(c):
    pol(c, (60, 100, 190), 2)


def d150(c):
    body = (214, 200, 226)
    tail = (150, 100, 180)
    c.line([(0.08, 0.3), (0.3, 0.36), (0.4, 0.2), (0.36, 0.06)], INK, 5.6)
    c.line([(0.08, 0.3), (0.3, 0.36), (0.4, 0.2), (0.36, 0.06)], tail, 4.0)
    c.circ(0.36, 0.06, 0.045, tail)
    c.shadow(0, 0.44, 0.2)
    for s in (-1, 1):
        c.line([(s * 0.08, 0.2), (s * 0.1, 0.4)], INK, 6.0)
        c.line([(s * 0.08, 0.2), (s * 0.1, 0.4)], body, 4.6)
        c.oval(s * 0.11, 0.41, 0.05, 0.025, body)
    c.oval(0, 0.22, 0.13, 0.09, tail)
    c.oval(0, 0.04, 0.12, 0.18, body)
    for s in (-1, 1):
        c.line([(s * 0.1, -0.08), (s * 0.24, 0.04), (s * 0.26, 0.14)], INK, 4.6)
        c.line([(s * 0.1, -0.08), (s * 0.24, 0.04), (s * 0.26, 0.14)], body, 3.2)
        c.circ(s * 0.26, 0.15, 0.03, body)
    c.line([(0.0, -0.3), (0.03, -0.2), (0.02, -0.1)], INK, 2.0)
    c.line([(0.0, -0.3), (0.03, -0.2), (0.02, -0.1)], body, 1.2)
    hy = -0.26
    c.ear(-0.07, hy - 0.05, -20, 0.1, 0.035, body)
    c.ear(0.07, hy - 0.05, 20, 0.1, 0.035, body)
    c.oval(0, hy, 0.09, 0.08, body)
    c.angry_eyes(0, hy, 0.04, 0.025, iris=(150, 60, 200))


def d151(c):
    body = (250, 190, 210)
    c.line([(0.08, 0.14), (0.26, 0.28), (0.4, 0.2), (0.42, -0.06)], INK, 2.4)
    c.line([(0.08, 0.14), (0.26, 0.28), (0.4, 0.2), (0.42, -0.06)], body, 1.4)
    c.oval(0.42, -0.1, 0.04, 0.06, body)
    c.shadow(0, 0.42, 0.14)
    c.oval(0, 0.14, 0.1, 0.13, body)
    for s in (-1, 1):
        c.oval(s * 0.08, 0.28, 0.04, 0.06, body, a=s * 30)
        c.oval(s * 0.1, 0.08, 0.025, 0.05, body, a=s * 40)
    hy = -0.08
    c.ear(-0.12, hy - 0.04, -40, 0.12, 0.05, body, inner=(240, 160, 186))
    c.ear(0.12, hy - 0.04, 40, 0.12, 0.05, body, inner=(240, 160, 186))
    c.oval(0, hy, 0.16, 0.13, body)
    c.eye(-0.06, hy, 0.05, iris=(60, 120, 200))
    c.eye(0.06, hy, 0.05, iris=(60, 120, 200))
    c.smile(0, hy + 0.08, 0.025)


def name_faults(name, plain, bare, box):
    """What makes the name hard to read in a finished picture: `plain` is the picture
    without its name, `bare` its background alone, `box` the letters' box."""
    under = plain.crop(box)
    faults = []
    if ImageChops.difference(under, bare.crop(box)).getbbox():
        faults.append("the name %r lies on the drawing (the figure or its shadow)" % name)
    worst = min(contrast(LABEL_INK, colour) for _count, colour in under.getcolors(under.width * under.height))
    if worst < MIN_CONTRAST:
        faults.append("the name %r has a contrast of only %.1f:1 with what lies under it" % (name, worst))
    return faults


def draw(number, name, w, h, bg, shown=None):
    """The finished picture and what makes its name hard to read (nothing when all is well)."""
    c = Canvas(w, h, bg, shown)
    globals()["d%03d" % number](c)
    plain = c.finish()
    box = c.label(name)
    return c.finish(), name_faults(name, plain, c.finish(c.bare), box)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "monsters")
    os.makedirs(out, exist_ok=True)
    areas = shown_areas(os.path.join(here, "..", "catalogue", "catalogue.cpp"))
    pictures, faults = [], []
    for number, name, w, h, bg in MONSTERS:
        img, name_faults_found = draw(number, name, w, h, bg, areas[number])
        pictures.append((number, img))
        faults += ["#%d: %s" % (number, fault) for fault in name_faults_found]
    if faults:
        sys.exit("\n".join(faults + ["no picture written"]))
    for number, img in pictures:
        img.save(os.path.join(out, "%03d.jpg" % number), "JPEG", quality=90, progressive=False,
                 optimize=False, subsampling=0)


if __name__ == "__main__":
    main()
