#!/usr/bin/python3
"""Draw the program's pictures (icon, menu art, buttons, banners, decorations).

Everything here is drawn from scratch with PIL primitives and system fonts, so
the output is fully reproducible: run the script again and the files come out
byte-identical.

    /usr/bin/python3 tools/draw_assets.py

Drawing happens on a supersampled RGBA canvas which is then reduced with a box
filter.  GIFs get a shared palette for all their frames; pictures with a
transparent colour reserve palette index 255 for it.
"""

import math
import os
import struct
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

SS = 4  # supersampling factor

FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_COMIC = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"

# colours
INK = (38, 26, 20, 255)
WHITE = (255, 255, 255, 255)
YELLOW = (252, 214, 40, 255)
YELLOW_LIGHT = (255, 236, 120, 255)
BROWN = (150, 88, 36, 255)
CHEEK = (232, 52, 40, 255)
MOUTH = (150, 30, 34, 255)
TONGUE = (240, 120, 130, 255)
PINK = (250, 176, 200, 255)
PINK_DARK = (214, 110, 150, 255)
SKY = (120, 190, 236, 255)
TURTLE = (112, 186, 236, 255)
SHELL = (176, 104, 50, 255)
BELLY = (244, 222, 150, 255)
BALL_RED = (224, 36, 40, 255)
ORANGE = (246, 136, 48, 255)
TEAL = (110, 196, 170, 255)
TEAL_DARK = (62, 140, 120, 255)
LEAF = (72, 170, 72, 255)
LEAF_DARK = (40, 120, 52, 255)
SKIN = (250, 212, 176, 255)
JACKET = (40, 92, 200, 255)
JEANS = (58, 84, 150, 255)
LETTER_YELLOW = (255, 220, 30, 255)
LETTER_BLUE = (20, 50, 170, 255)


# --------------------------------------------------------------------------
# geometry helpers


def oval_pts(cx, cy, rx, ry, ang=0.0, t0=0.0, t1=2 * math.pi, n=96):
    a = math.radians(ang)
    ca, sa = math.cos(a), math.sin(a)
    pts = []
    for i in range(n + 1):
        t = t0 + (t1 - t0) * i / n
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return pts


def bezier(p0, p1, p2, p3, n=40):
    pts = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        pts.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                    u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return pts


def arc_pts(cx, cy, rx, ry, a0, a1, n=30):
    """Points on an ellipse between two angles in degrees (0 = right, 90 = down)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


class Pen:
    """Draws in picture coordinates onto a supersampled image.

    (ox, oy, k) place and scale a figure designed in its own coordinates, so the
    same figure can be reused at another size or position.
    """

    def __init__(self, img, ox=0.0, oy=0.0, k=1.0):
        self.img = img
        self.d = ImageDraw.Draw(img)
        self.ox, self.oy, self.k = ox, oy, k

    def sub(self, ox, oy, k):
        return Pen(self.img, self.ox + ox * self.k, self.oy + oy * self.k, self.k * k)

    def P(self, x, y):
        return ((self.ox + x * self.k) * SS, (self.oy + y * self.k) * SS)

    def W(self, w):
        return max(1, int(round(max(w * self.k, 0.7) * SS)))

    def _dot(self, p, w, col):
        r = w / 2.0
        self.d.ellipse([p[0] - r, p[1] - r, p[0] + r, p[1] + r], fill=col)

    def poly(self, pts, fill=None, outline=INK, width=1.5):
        ps = [self.P(*p) for p in pts]
        if fill is not None:
            self.d.polygon(ps, fill=fill)
        if outline is not None and width:
            w = self.W(width)
            self.d.line(ps + ps[:1], fill=outline, width=w, joint="curve")
            for q in ps:
                self._dot(q, w, outline)

    def oval(self, cx, cy, rx, ry, ang=0.0, fill=None, outline=INK, width=1.5,
             cap=None, capfill=INK):
        """Rotated ellipse; cap (0..1) paints the far end along its long axis."""
        self.poly(oval_pts(cx, cy, rx, ry, ang), fill=fill, outline=None)
        if cap is not None:
            t0 = math.acos(cap)
            self.poly(oval_pts(cx, cy, rx, ry, ang, -t0, t0, 48), fill=capfill, outline=None)
        if outline is not None and width:
            self.poly(oval_pts(cx, cy, rx, ry, ang), fill=None, outline=outline, width=width)

    def ellipse(self, box, fill=None, outline=INK, width=1.5):
        x0, y0, x1, y1 = box
        self.oval((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2,
                  fill=fill, outline=outline, width=width)

    def circle(self, cx, cy, r, fill=None, outline=INK, width=1.5):
        self.oval(cx, cy, r, r, fill=fill, outline=outline, width=width)

    def line(self, pts, fill=INK, width=1.5):
        ps = [self.P(*p) for p in pts]
        w = self.W(width)
        self.d.line(ps, fill=fill, width=w, joint="curve")
        self._dot(ps[0], w, fill)
        self._dot(ps[-1], w, fill)

    def tube(self, pts, fill, width, outline=INK, edge=1.5):
        """A thick stroke with an outline (tails, limbs)."""
        self.line(pts, fill=outline, width=width + 2 * edge)
        self.line(pts, fill=fill, width=width)

    def rect(self, box, fill):
        x0, y0 = self.P(box[0], box[1])
        x1, y1 = self.P(box[2], box[3])
        self.d.rectangle([x0, y0, x1 - 1, y1 - 1], fill=fill)

    def clipped(self, shape, content):
        """Draw content(pen) only inside the area painted by shape(pen)."""
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        content(Pen(layer, self.ox, self.oy, self.k))
        mask = Image.new("L", self.img.size, 0)
        shape(Pen(mask, self.ox, self.oy, self.k))
        layer.putalpha(ImageChops.multiply(layer.getchannel("A"), mask))
        self.img.alpha_composite(layer)

    def font(self, path, size):
        return ImageFont.truetype(path, max(1, int(round(size * self.k * SS))))

    def text_size(self, text, path, size, stroke=0.0):
        f = self.font(path, size)
        sw = int(round(stroke * self.k * SS))
        b = self.d.textbbox((0, 0), text, font=f, stroke_width=sw)
        return (b[2] - b[0]) / SS / self.k, (b[3] - b[1]) / SS / self.k

    def text(self, cx, cy, text, path, size, fill, stroke=0.0, stroke_fill=None):
        """Text whose inked bounding box is centred on (cx, cy)."""
        f = self.font(path, size)
        sw = int(round(stroke * self.k * SS))
        b = self.d.textbbox((0, 0), text, font=f, stroke_width=sw)
        px, py = self.P(cx, cy)
        pos = (px - (b[0] + b[2]) / 2.0, py - (b[1] + b[3]) / 2.0)
        self.d.text(pos, text, font=f, fill=fill, stroke_width=sw, stroke_fill=stroke_fill)

    def rainbow_text(self, cx, cy, text, path, size, colours, stroke, stroke_fill):
        """Text with each letter in the next colour of the list."""
        f = self.font(path, size)
        sw = int(round(stroke * self.k * SS))
        b = self.d.textbbox((0, 0), text, font=f, stroke_width=sw)
        px, py = self.P(cx, cy)
        x0 = px - (b[0] + b[2]) / 2.0
        y0 = py - (b[1] + b[3]) / 2.0
        # strokes first so they never cover a neighbouring letter
        for layer in (0, 1):
            ci = 0
            for i, ch in enumerate(text):
                off = self.d.textlength(text[:i], font=f)
                if ch == " ":
                    continue
                if layer == 0:
                    self.d.text((x0 + off, y0), ch, font=f, fill=stroke_fill,
                                stroke_width=sw, stroke_fill=stroke_fill)
                else:
                    self.d.text((x0 + off, y0), ch, font=f, fill=colours[ci % len(colours)])
                ci += 1


def fit_size(pen, text, path, maxw, maxh, stroke, start=60.0):
    size = start
    while size > 4:
        w, h = pen.text_size(text, path, size, stroke)
        if w <= maxw and h <= maxh:
            return size
        size -= 0.5
    return size


def canvas(w, h, bg=(0, 0, 0, 0)):
    return Image.new("RGBA", (w * SS, h * SS), bg)


def finish(img):
    w, h = img.size[0] // SS, img.size[1] // SS
    return img.resize((w, h), Image.Resampling.BOX)


def sparkle(p, cx, cy, r, col=WHITE):
    p.poly([(cx, cy - r), (cx + r * 0.22, cy - r * 0.22), (cx + r, cy), (cx + r * 0.22, cy + r * 0.22),
            (cx, cy + r), (cx - r * 0.22, cy + r * 0.22), (cx - r, cy), (cx - r * 0.22, cy - r * 0.22)],
           fill=col, outline=None)


# --------------------------------------------------------------------------
# figures (each designed in its own coordinate box)


def draw_mouse(p, arm=-40.0, wink=True, hl=0.0):
    """Yellow electric mouse, 137 x 181, waving its right paw and winking."""
    w = 1.6
    # zigzag tail behind the body, brown at the root
    tail = [(48, 154), (22, 146), (30, 136), (8, 128), (16, 118), (2, 96), (32, 88),
            (34, 110), (26, 112), (40, 122), (34, 126), (50, 138)]

    def tail_shape(q):
        q.poly(tail, fill=255, outline=None)

    p.poly(tail, fill=YELLOW, outline=None)
    p.clipped(tail_shape, lambda q: q.rect((18, 136, 60, 160), BROWN))
    p.poly(tail, fill=None, outline=INK, width=w)

    # feet
    for fx in (49, 89):
        p.oval(fx, 170, 15, 8, 0, fill=YELLOW, width=w)
        for dx in (-5, 0, 5):
            p.line([(fx + dx, 173), (fx + dx, 177)], width=1.0)

    # body with the brown back stripes showing on its side
    body = (69, 135, 38, 36)
    p.oval(*body, fill=YELLOW, outline=None)

    def body_shape(q):
        q.oval(*body, fill=255, outline=None)

    def stripes(q):
        q.poly([(26, 117), (54, 110), (52, 118), (26, 127)], fill=BROWN, outline=None)
        q.poly([(26, 133), (50, 124), (48, 132), (26, 142)], fill=BROWN, outline=None)

    p.clipped(body_shape, stripes)
    p.oval(69, 142, 24, 22, fill=YELLOW_LIGHT, outline=None)
    p.oval(*body, fill=None, width=w)

    # left paw resting on the belly
    p.oval(52, 138, 12, 6, 35, fill=YELLOW, width=w)

    # raised right arm and open paw
    a = math.radians(arm)
    sx, sy = 98, 118
    ex, ey = sx + 30 * math.cos(a), sy + 30 * math.sin(a)
    p.oval((sx + ex) / 2, (sy + ey) / 2, 17, 7.5, arm, fill=YELLOW, width=w)
    p.circle(ex, ey, 8.5, fill=YELLOW, width=w)
    for da in (-35, 0, 35):
        b = a + math.radians(da)
        p.line([(ex + 4 * math.cos(b), ey + 4 * math.sin(b)),
                (ex + 8 * math.cos(b), ey + 8 * math.sin(b))], width=1.0)

    # ears: long, pointed, black tips
    p.oval(30, 30, 31, 10, math.degrees(math.atan2(-52, -32)), fill=YELLOW, width=w, cap=0.45)
    p.oval(109, 32, 30, 10, math.degrees(math.atan2(-48, 34)), fill=YELLOW, width=w, cap=0.45)

    draw_mouse_face(p, wink, hl, w)


def draw_mouse_face(p, wink, hl, w):
    p.ellipse((25, 44, 113, 116), fill=YELLOW, width=w)
    # cheeks
    p.circle(38, 94, 9, fill=CHEEK, width=1.0)
    p.circle(100, 94, 9, fill=CHEEK, width=1.0)
    # eyes
    p.circle(53, 76, 7, fill=INK, outline=None)
    p.circle(50.5 + hl, 73 + hl * 0.3, 2.6, fill=WHITE, outline=None)
    if wink:
        p.line(arc_pts(86, 80, 8, 6, 200, 340), width=2.4)
    else:
        p.circle(85, 76, 7, fill=INK, outline=None)
        p.circle(82.5 + hl, 73 + hl * 0.3, 2.6, fill=WHITE, outline=None)
    # nose and open smiling mouth
    p.oval(69, 86, 2.2, 1.4, fill=INK, outline=None)
    mouth = arc_pts(69, 92, 8, 9, 0, 180)
    p.poly(mouth, fill=MOUTH, outline=None)
    p.clipped(lambda q: q.poly(mouth, fill=255, outline=None),
              lambda q: q.circle(69, 101, 5.5, fill=TONGUE, outline=None))
    p.poly(mouth, fill=None, width=1.2)
    p.line(arc_pts(64.5, 91, 4.5, 3, 0, 180, 12), width=1.2)
    p.line(arc_pts(73.5, 91, 4.5, 3, 0, 180, 12), width=1.2)


def draw_puff(p, blink=False):
    """Plump pink balloon monster, 75 x 75."""
    w = 1.3
    # ears
    for pts, inner in (([(12, 26), (9, 5), (28, 14)], [(14, 21), (12, 10), (23, 15)]),
                       ([(63, 26), (66, 5), (47, 14)], [(61, 21), (63, 10), (52, 15)])):
        p.poly(pts, fill=PINK, width=w)
        p.poly(inner, fill=(90, 60, 80, 255), outline=None)
    # feet and arms
    p.oval(27, 68, 9, 5, -10, fill=PINK, width=w)
    p.oval(48, 68, 9, 5, 10, fill=PINK, width=w)
    p.oval(8, 46, 6, 4, -30, fill=PINK, width=w)
    p.oval(67, 46, 6, 4, 30, fill=PINK, width=w)
    # round body
    p.circle(37.5, 40, 30, fill=PINK, width=w)
    p.oval(30, 26, 10, 6, -30, fill=(255, 214, 228, 255), outline=None)
    # tuft curling over the forehead
    tuft = bezier((30, 16), (24, 2), (46, 0), (46, 10)) + bezier((46, 10), (46, 18), (36, 20), (36, 14)) + \
        bezier((36, 14), (36, 10), (42, 10), (42, 13)) + [(44, 22), (38, 24)]
    p.poly(tuft, fill=PINK, outline=None)
    p.line(bezier((30, 16), (24, 2), (46, 0), (46, 10)) + bezier((46, 10), (46, 18), (36, 20), (36, 14)) +
           bezier((36, 14), (36, 10), (42, 10), (42, 13)), width=w)
    # eyes
    if blink:
        for ex in (26, 49):
            p.line(arc_pts(ex, 38, 7, 4, 20, 160), width=1.8)
            p.line([(ex - 6.5, 39.5), (ex - 8.5, 41.5)], width=1.0)
            p.line([(ex + 6.5, 39.5), (ex + 8.5, 41.5)], width=1.0)
    else:
        for ex in (26, 49):
            p.oval(ex, 38, 8, 9, fill=WHITE, width=w)
            p.oval(ex, 39.5, 6.5, 7.5, fill=(40, 150, 190, 255), outline=None)
            p.oval(ex, 40.5, 3.5, 4.5, fill=(20, 50, 80, 255), outline=None)
            p.oval(ex - 2.5, 35, 3, 3.2, fill=WHITE, outline=None)
            p.circle(ex + 2.5, 43, 1.2, fill=WHITE, outline=None)
    # small smile
    p.line(arc_pts(37.5, 52, 5, 3.5, 20, 160, 16), width=1.4)


def draw_ball(p, cx, cy, r, letter=None):
    """Red and white capture ball."""
    w = max(1.0, r / 8)
    p.circle(cx, cy, r, fill=WHITE, outline=None)
    top = arc_pts(cx, cy, r, r, 180, 360, 48)
    p.poly(top, fill=BALL_RED, outline=None)
    p.oval(cx - r * 0.35, cy - r * 0.5, r * 0.25, r * 0.15, -30, fill=(255, 150, 150, 255), outline=None)
    p.line([(cx - r, cy), (cx + r, cy)], width=w * 1.6)
    p.circle(cx, cy, r * 0.32, fill=WHITE, width=w * 1.3)
    p.circle(cx, cy, r * 0.14, fill=None, width=w * 0.7)
    p.circle(cx, cy, r, fill=None, width=w)


def draw_trainer(p):
    """Young trainer holding a ball, 118 x 200."""
    w = 1.5
    # legs (jeans) and sneakers
    p.poly([(36, 116), (58, 116), (57, 182), (39, 182)], fill=JEANS, width=w)
    p.poly([(60, 116), (82, 116), (79, 182), (61, 182)], fill=JEANS, width=w)
    p.line([(47, 130), (48, 178)], fill=(40, 60, 110, 255), width=1.0)
    p.line([(71, 130), (70, 178)], fill=(40, 60, 110, 255), width=1.0)
    for sx in (46, 72):
        p.oval(sx, 188, 15, 8, fill=(220, 40, 40, 255), width=w)
        p.poly([(sx - 15, 188), (sx + 15, 188), (sx + 13, 194), (sx - 13, 194)], fill=WHITE, width=1.2)
    # belt
    p.poly([(35, 112), (83, 112), (83, 120), (35, 120)], fill=(110, 70, 30, 255), width=1.2)
    p.poly([(55, 112), (63, 112), (63, 120), (55, 120)], fill=(230, 200, 60, 255), width=1.0)
    # left arm hanging
    p.poly([(38, 64), (28, 70), (22, 110), (32, 112), (40, 80)], fill=JACKET, width=w)
    p.circle(27, 116, 6, fill=SKIN, width=w)
    # torso: open jacket over a black tee
    p.poly([(36, 62), (82, 62), (86, 116), (32, 116)], fill=JACKET, width=w)
    p.poly([(52, 62), (66, 62), (65, 114), (53, 114)], fill=(70, 170, 90, 255), outline=None)
    p.line([(52, 62), (53, 114)], width=1.0)
    p.line([(66, 62), (65, 114)], width=1.0)
    p.poly([(44, 60), (52, 62), (54, 76)], fill=WHITE, width=1.0)
    p.poly([(74, 60), (66, 62), (64, 76)], fill=WHITE, width=1.0)
    p.poly([(36, 96), (46, 96), (46, 100), (36, 100)], fill=(230, 200, 60, 255), width=0.8)
    # right arm bent, ball held out in the hand
    p.poly([(80, 64), (90, 70), (96, 98), (86, 100), (78, 80)], fill=JACKET, width=w)
    p.poly([(86, 92), (96, 96), (104, 86), (96, 80)], fill=JACKET, width=w)
    draw_ball(p, 103, 74, 12)
    p.oval(100, 85, 6, 5, -20, fill=SKIN, width=w)
    p.line([(104, 82), (108, 80)], width=1.0)
    # neck and head
    p.poly([(54, 54), (64, 54), (64, 63), (54, 63)], fill=SKIN, width=1.2)
    # hair peeking out under the cap
    p.poly([(40, 34), (36, 48), (43, 44), (42, 54), (48, 46), (70, 46), (76, 54), (75, 44), (82, 48),
            (78, 34)], fill=(40, 30, 30, 255), width=w)
    p.oval(59, 42, 16, 16, fill=SKIN, width=w)
    p.poly([(42, 34), (48, 44), (54, 36), (60, 44), (64, 36), (70, 44), (76, 34)],
           fill=(40, 30, 30, 255), outline=None)
    # cap
    dome = arc_pts(59, 32, 19, 18, 180, 360, 40)
    p.poly(dome, fill=(220, 36, 40, 255), width=w)
    p.text(59, 25, "M", FONT_BOLD, 10, (255, 220, 40, 255), 0.8, INK)
    p.oval(59, 33, 23, 4.5, fill=(200, 30, 36, 255), width=w)
    # face
    for ex in (53, 65):
        p.oval(ex, 44, 2, 3, fill=INK, outline=None)
        p.circle(ex - 0.6, 43, 0.8, fill=WHITE, outline=None)
        p.line([(ex - 3, 38.5), (ex + 3, 38.5)], width=1.2)
    p.line(arc_pts(59, 49, 5, 3.5, 20, 160, 16), width=1.3)
    p.oval(44, 47, 2.5, 1.5, fill=(245, 160, 150, 255), outline=None)
    p.oval(74, 47, 2.5, 1.5, fill=(245, 160, 150, 255), outline=None)


def draw_turtle(p, wave=None, tail=0.0):
    """Blue turtle, 80 x 80, head in the upper left. wave: raised arm angle."""
    w = 1.3
    # curly tail behind the shell
    t = tail
    p.tube(bezier((56, 60), (70, 62 + t), (78, 48 + t), (70, 40 + t)), TURTLE, 6, edge=1.2)
    p.circle(68 + t * 0.2, 44 + t, 4.5, fill=TURTLE, width=w)
    p.line(arc_pts(68 + t * 0.2, 44 + t, 2.2, 2.2, 0, 270, 16), width=1.0)
    # feet
    p.oval(30, 72, 9, 6, fill=TURTLE, width=w)
    p.oval(56, 72, 9, 6, fill=TURTLE, width=w)
    # shell rim and belly plate
    p.oval(43, 56, 22, 20, fill=SHELL, width=w)
    p.oval(43, 56, 19, 17, fill=None, outline=(250, 240, 220, 255), width=1.0)
    p.oval(43, 58, 14, 16, fill=BELLY, width=w)
    for y in (50, 58, 66):
        p.line([(31, y), (55, y)], fill=(190, 150, 80, 255), width=1.0)
    p.line([(43, 43), (43, 73)], fill=(190, 150, 80, 255), width=1.0)
    # arms
    p.oval(22, 58, 9, 5, 60, fill=TURTLE, width=w)
    if wave is None:
        p.oval(64, 58, 9, 5, -60, fill=TURTLE, width=w)
    else:
        a = math.radians(wave)
        sx, sy = 60, 50
        ex, ey = sx + 16 * math.cos(a), sy + 16 * math.sin(a)
        p.oval((sx + ex) / 2, (sy + ey) / 2, 10, 5, wave, fill=TURTLE, width=w)
        p.circle(ex, ey, 5, fill=TURTLE, width=w)
    # head
    p.oval(30, 27, 20, 19, fill=TURTLE, width=w)
    for ex in (22, 38):
        p.oval(ex, 24, 5, 7, fill=WHITE, width=1.0)
        p.oval(ex + 1, 25, 3.2, 4.5, fill=(120, 50, 40, 255), outline=None)
        p.oval(ex + 1, 25.5, 1.6, 2.5, fill=INK, outline=None)
        p.circle(ex, 22.5, 1.3, fill=WHITE, outline=None)
    p.line(arc_pts(30, 34, 7, 5, 15, 165, 20), width=1.3)
    p.line([(28.5, 31), (29, 31.5)], width=1.0)
    p.line([(31.5, 31), (31, 31.5)], width=1.0)


def draw_lizard(p, flame=0):
    """Small orange fire lizard standing, 61 x 102, flame on the tail tip."""
    w = 1.3
    # tail and its flame
    p.tube(bezier((38, 74), (54, 76), (58, 62), (52, 50)), ORANGE, 6, edge=1.2)
    if flame == 0:
        outer = bezier((52, 52), (40, 46), (44, 30), (50, 18)) + bezier((50, 18), (52, 28), (62, 34), (58, 44)) + [(56, 50)]
        inner = bezier((52, 50), (46, 44), (48, 36), (51, 30)) + bezier((51, 30), (52, 36), (58, 40), (55, 48))
    else:
        outer = bezier((52, 52), (42, 46), (40, 32), (46, 20)) + bezier((46, 20), (50, 28), (62, 32), (59, 44)) + [(56, 50)]
        inner = bezier((52, 50), (46, 44), (46, 38), (48, 32)) + bezier((48, 32), (51, 38), (57, 40), (55, 48))
    p.poly(outer, fill=(236, 60, 30, 255), width=1.0)
    p.poly(inner, fill=(255, 200, 40, 255), outline=None)
    # legs and feet
    p.oval(21, 86, 8, 10, fill=ORANGE, width=w)
    p.oval(37, 86, 8, 10, fill=ORANGE, width=w)
    p.oval(19, 96, 9, 4.5, fill=ORANGE, width=w)
    p.oval(39, 96, 9, 4.5, fill=ORANGE, width=w)
    for fx in (19, 39):
        for dx in (-5, 0, 5):
            p.circle(fx + dx, 99, 0.9, fill=WHITE, outline=None)
    # body
    p.oval(29, 64, 16, 20, fill=ORANGE, width=w)
    p.oval(29, 68, 10, 14, fill=BELLY, outline=None)
    # arms
    p.oval(14, 60, 7, 4, 50, fill=ORANGE, width=w)
    p.oval(44, 60, 7, 4, -50, fill=ORANGE, width=w)
    # head
    p.oval(28, 26, 19, 18, fill=ORANGE, width=w)
    for ex in (20, 36):
        p.oval(ex, 24, 4.5, 6.5, fill=INK, outline=None)
        p.oval(ex + 0.8, 25.5, 2.5, 4, fill=(40, 110, 160, 255), outline=None)
        p.circle(ex - 1, 21.5, 1.6, fill=WHITE, outline=None)
    mouth = arc_pts(28, 33, 9, 7, 10, 170, 24)
    p.poly(mouth, fill=MOUTH, width=1.2)
    p.oval(28, 38.5, 4, 1.6, fill=TONGUE, outline=None)
    p.circle(25, 30, 0.7, fill=INK, outline=None)
    p.circle(31, 30, 0.7, fill=INK, outline=None)


def draw_bulb(p):
    """Green seed-bulb monster on four legs, 80 x 80."""
    w = 1.3
    # back legs
    p.oval(64, 66, 7, 9, fill=TEAL, width=w)
    p.oval(54, 69, 7, 9, fill=TEAL, width=w)
    # body
    p.oval(50, 54, 24, 16, fill=TEAL, width=w)
    p.oval(60, 58, 5, 3, 20, fill=TEAL_DARK, outline=None)
    p.oval(46, 64, 4, 2.5, fill=TEAL_DARK, outline=None)
    # bulb on the back
    p.oval(53, 30, 20, 19, fill=LEAF, width=w)
    for ctrl in ((-12, 0), (-4, 0), (4, 0), (12, 0)):
        p.line(bezier((53 + ctrl[0] * 0.3, 12), (53 + ctrl[0], 22), (53 + ctrl[0], 38), (53 + ctrl[0] * 0.6, 48)),
               fill=LEAF_DARK, width=1.1)
    p.oval(46, 22, 5, 3, -30, fill=(130, 210, 110, 255), outline=None)
    # front legs
    p.oval(26, 68, 7, 9, fill=TEAL, width=w)
    p.oval(40, 70, 7, 8, fill=TEAL, width=w)
    for fx, fy in ((26, 76), (40, 77)):
        for dx in (-3, 0, 3):
            p.line([(fx + dx, fy - 1), (fx + dx, fy + 1.5)], fill=WHITE, width=1.0)
    # head with small pointed ears
    p.poly([(10, 34), (8, 20), (20, 28)], fill=TEAL, width=w)
    p.poly([(36, 28), (44, 18), (44, 34)], fill=TEAL, width=w)
    p.oval(26, 44, 21, 17, fill=TEAL, width=w)
    p.oval(30, 32, 4, 2.5, fill=TEAL_DARK, outline=None)
    p.oval(12, 40, 2.5, 3.5, fill=TEAL_DARK, outline=None)
    for ex, ang in ((16, 20), (35, -20)):
        p.oval(ex, 43, 5, 4, ang, fill=WHITE, width=1.0)
        p.oval(ex + (1 if ex < 26 else -1), 43.5, 3, 3.2, fill=(200, 40, 40, 255), outline=None)
        p.oval(ex + (1 if ex < 26 else -1), 43.5, 1.2, 2.2, fill=INK, outline=None)
        p.circle(ex + (0 if ex < 26 else -2), 42, 1, fill=WHITE, outline=None)
    mouth = arc_pts(26, 50, 11, 7, 10, 170, 24)
    p.poly(mouth, fill=MOUTH, width=1.2)
    p.oval(26, 55, 5, 1.8, fill=TONGUE, outline=None)
    p.circle(23.5, 48, 0.7, fill=INK, outline=None)
    p.circle(28.5, 48, 0.7, fill=INK, outline=None)


def draw_cat(p):
    """Pink floating psychic cat with a long tail, 80 x 80."""
    w = 1.2
    # long thin tail sweeping up behind
    tail = bezier((44, 58), (70, 76), (82, 40), (68, 20))
    p.tube(tail, PINK, 3.2, edge=1.1)
    p.oval(67, 15, 4.5, 7, 20, fill=PINK, width=w)
    # hind legs and body
    p.oval(28, 68, 6, 8, 30, fill=PINK, width=w)
    p.oval(45, 64, 6, 8, -40, fill=PINK, width=w)
    p.oval(36, 54, 11, 12, -15, fill=PINK, width=w)
    p.oval(35, 57, 6, 7, -15, fill=(255, 206, 222, 255), outline=None)
    # little arms tucked up
    p.oval(26, 50, 5, 3, -40, fill=PINK, width=w)
    p.oval(46, 48, 5, 3, 30, fill=PINK, width=w)
    # ears and head
    p.poly([(14, 24), (8, 2), (28, 14)], fill=PINK, width=w)
    p.poly([(42, 14), (60, 4), (56, 26)], fill=PINK, width=w)
    p.poly([(16, 20), (12, 8), (24, 15)], fill=PINK_DARK, outline=None)
    p.poly([(45, 15), (57, 9), (54, 22)], fill=PINK_DARK, outline=None)
    p.oval(34, 28, 21, 17, fill=PINK, width=w)
    for ex in (26, 42):
        p.oval(ex, 27, 5, 7, fill=WHITE, width=1.0)
        p.oval(ex + 0.5, 28.5, 4, 5.5, fill=(40, 120, 210, 255), outline=None)
        p.oval(ex + 0.5, 29, 2, 3.5, fill=(20, 40, 90, 255), outline=None)
        p.oval(ex - 1, 25, 1.6, 2.4, fill=WHITE, outline=None)
    p.line(arc_pts(34, 37, 3.5, 2.2, 20, 160, 12), width=1.0)
    p.circle(34, 34, 0.7, fill=INK, outline=None)


# --------------------------------------------------------------------------
# pictures


def pic_icon():
    """48 x 48 mouse face for the application icon."""
    img = canvas(48, 48)
    p = Pen(img)
    w = 1.3
    p.oval(11, 12, 12, 4.5, math.degrees(math.atan2(-16, -9)), fill=YELLOW, width=w, cap=0.35)
    p.oval(37, 12, 12, 4.5, math.degrees(math.atan2(-16, 9)), fill=YELLOW, width=w, cap=0.35)
    p.oval(24, 31, 20, 15.5, fill=YELLOW, width=w)
    p.circle(10, 36, 4.2, fill=CHEEK, outline=None)
    p.circle(38, 36, 4.2, fill=CHEEK, outline=None)
    for ex in (16.5, 31.5):
        p.circle(ex, 28, 3.2, fill=INK, outline=None)
        p.circle(ex - 1, 26.8, 1.2, fill=WHITE, outline=None)
    p.oval(24, 33, 1.3, 0.9, fill=INK, outline=None)
    p.line(arc_pts(21.7, 35.5, 2.3, 1.8, 0, 180, 10), width=1.0)
    p.line(arc_pts(26.3, 35.5, 2.3, 1.8, 0, 180, 10), width=1.0)
    return finish(img)


def pic_welcome():
    frames = []
    for arm, wink, hl in ((-40, True, 0.0), (-50, True, 0.0), (-33, True, 0.5), (-44, False, 0.0)):
        img = canvas(137, 181)
        draw_mouse(Pen(img), arm, wink, hl)
        frames.append(finish(img))
    return frames


def outlined_words(w, h, lines, path, margin=2.0, stroke=2.0):
    img = canvas(w, h)
    p = Pen(img)
    n = len(lines)
    lh = (h - 2 * margin) / n
    size = min(fit_size(p, t, path, w - 2 * margin, lh, stroke) for t in lines)
    for i, t in enumerate(lines):
        p.text(w / 2, margin + lh * (i + 0.5), t, path, size, LETTER_YELLOW, stroke, LETTER_BLUE)
    return finish(img)


def pic_menu_title():
    return outlined_words(200, 50, ["LE MARVOLIN", "OFF LINE !"], FONT_BOLD, margin=1.0, stroke=2.0)


def pic_buttons():
    words = ["Pokedex", "Astuces", "Evolution", "Liens"]
    p = Pen(canvas(130, 35))
    size = min(fit_size(p, t, FONT_COMIC, 124, 31, 2.0) for t in words)
    out = {}
    for t in words:
        img = canvas(130, 35)
        Pen(img).text(65, 17.5, t, FONT_COMIC, size, LETTER_YELLOW, 2.0, LETTER_BLUE)
        out[t] = finish(img)
    return out


def pic_menu_character():
    img = canvas(118, 200)
    draw_trainer(Pen(img))
    return finish(img)


def pic_chooser():
    frames = []
    for blink in (False, True):
        img = canvas(75, 75)
        draw_puff(Pen(img), blink)
        frames.append(finish(img))
    return frames


def pic_banner_own():
    frames = []
    spark = [(118, 12, 6), (250, 48, 5), (352, 10, 6), (190, 8, 5)]
    for i in range(4):
        img = canvas(460, 60, (246, 140, 30, 255))
        p = Pen(img)
        for y in range(60):
            c = (255, 170 - y, 40 + y // 3, 255)
            p.rect((0, y, 460, y + 1), c)
        p.rect((0, 0, 460, 2), (255, 220, 120, 255))
        p.rect((0, 58, 460, 60), (180, 80, 10, 255))
        draw_puff(p.sub(6, 4, 0.69), blink=(i == 2))
        draw_mouse(p.sub(410, 3, 0.3), -40 - 6 * (i % 2), wink=(i != 3))
        size = fit_size(p, "Le Marvolin Off Line !", FONT_COMIC, 330, 46, 2.5)
        p.text(230, 30, "Le Marvolin Off Line !", FONT_COMIC, size, LETTER_YELLOW, 2.5, LETTER_BLUE)
        sx, sy, r = spark[i]
        sparkle(p, sx, sy, r)
        frames.append(finish(img))
    return frames


def pic_banner_fan1():
    img = canvas(473, 61)
    p = Pen(img)
    for y in range(61):
        p.rect((0, y, 473, y + 1), (110 + y, 180 + y // 2, 240, 255))
    p.oval(70, 78, 120, 30, fill=(110, 190, 70, 255), outline=None)
    p.oval(400, 80, 130, 32, fill=(100, 180, 60, 255), outline=None)
    p.rect((0, 54, 473, 61), (90, 170, 60, 255))
    p.circle(236, -10, 0, fill=None, outline=None)
    draw_turtle(p.sub(6, 8, 0.6), wave=-60)
    draw_ball(p, 66, 50, 7)
    draw_puff(p.sub(74, 14, 0.6))
    draw_bulb(p.sub(382, 10, 0.6))
    draw_mouse(p.sub(428, 2, 0.32), -44)
    p.text(240, 22, "Le Pokemon center", FONT_COMIC, 28, LETTER_YELLOW, 2.2, LETTER_BLUE)
    p.text(236, 49, "www.pokemon-center.example", FONT_BOLD, 11.5, WHITE, 1.6, (30, 60, 120, 255))
    return finish(img).convert("RGB")


def pic_banner_fan2():
    img = canvas(223, 125)
    p = Pen(img)
    p.rect((0, 0, 223, 64), (206, 28, 40, 255))
    p.rect((0, 64, 223, 125), (160, 214, 250, 255))
    p.rect((0, 62, 223, 66), WHITE)
    draw_mouse(p.sub(4, 4, 0.31), -44)
    p.rainbow_text(132, 32, "Pikachu's", FONT_COMIC, 38,
                   [LETTER_YELLOW, (255, 255, 255, 255), (120, 230, 90, 255), (255, 170, 40, 255)],
                   2.2, INK)
    p.rainbow_text(111.5, 94, "pokemon & roms", FONT_COMIC, fit_size(p, "pokemon & roms", FONT_COMIC, 211, 50, 2.0),
                   [(230, 40, 40, 255), (255, 200, 0, 255), (30, 90, 200, 255), (40, 160, 60, 255),
                    (240, 120, 20, 255)], 2.0, WHITE)
    return finish(img).convert("RGB")


def pic_deco_links1():
    frames = []
    n = 34
    for i in range(n):
        # wave up then back down; the return trip is offset half a step so no
        # two frames are alike
        step = i if i < 17 else (33 - i) + 0.5
        ang = -30 - 3.0 * step
        img = canvas(110, 110)
        draw_turtle(Pen(img, 2, 2, 1.3), wave=ang, tail=(i % 4) * 0.5)
        frames.append(finish(img))
    return frames


def pic_deco_links2():
    frames = []
    for f in (0, 1):
        img = canvas(61, 102)
        draw_lizard(Pen(img), f)
        frames.append(finish(img))
    return frames


def pic_evo(fn):
    img = canvas(80, 80)
    fn(Pen(img))
    return finish(img)


# --------------------------------------------------------------------------
# writers


TRANSPARENT_RGB = (255, 255, 255)


def to_palette(frames, transparent):
    """Shared palette for all frames; index 255 is the transparent colour."""
    w, h = frames[0].size
    strip = Image.new("RGB", (w, h * len(frames)), (0, 0, 0))
    masks = []
    for i, f in enumerate(frames):
        if transparent:
            mask = f.getchannel("A").point(lambda v: 255 if v >= 128 else 0)
        else:
            mask = Image.new("L", f.size, 255)
        masks.append(mask)
        strip.paste(f.convert("RGB"), (0, h * i), mask)
    q = strip.quantize(colors=255 if transparent else 256, method=Image.Quantize.MEDIANCUT,
                       kmeans=3, dither=Image.Dither.NONE)
    pal = q.getpalette()[:768]
    pal += [0] * (768 - len(pal))
    if transparent:
        pal[765:768] = list(TRANSPARENT_RGB)
    out = []
    for i, mask in enumerate(masks):
        fr = q.crop((0, h * i, w, h * (i + 1)))
        fr.putpalette(pal)
        if transparent:
            fr.paste(255, (0, 0, w, h), ImageChops.invert(mask))
        out.append(fr)
    return out


def save_gif(name, frames, transparent=True, duration=150):
    path = os.path.join(ASSETS, name)
    pf = to_palette(frames, transparent)
    for a, b in zip(pf, pf[1:]):
        if a.tobytes() == b.tobytes():
            raise SystemExit("%s: two consecutive frames are identical" % name)
    kw = {"optimize": False}
    if transparent:
        kw["transparency"] = 255
    if len(pf) > 1:
        kw.update(save_all=True, append_images=pf[1:], duration=duration, loop=0,
                  disposal=2 if transparent else 1)
    pf[0].save(path, "GIF", **kw)
    return pf


def save_jpeg(name, img):
    img.save(os.path.join(ASSETS, name), "JPEG", quality=90, progressive=False, optimize=False)


def save_ico(name, img):
    """48 x 48, 8 bits per pixel with palette and AND mask, written by hand."""
    w, h = img.size
    assert (w, h) == (48, 48)
    alpha = img.getchannel("A")
    mask = alpha.point(lambda v: 255 if v >= 128 else 0)
    rgb = Image.new("RGB", img.size, (0, 0, 0))
    rgb.paste(img.convert("RGB"), (0, 0), mask)
    q = rgb.quantize(colors=255, method=Image.Quantize.MEDIANCUT, kmeans=3, dither=Image.Dither.NONE)
    pal = q.getpalette()[:765]
    pal += [0] * (765 - len(pal))
    # index 0 is black for transparent pixels; image colours move up by one
    colours = [(0, 0, 0)] + [tuple(pal[i:i + 3]) for i in range(0, 765, 3)]
    idx = q.tobytes()
    mbytes = mask.tobytes()

    xor_rows = []
    and_rows = []
    for y in range(h - 1, -1, -1):
        row = bytearray()
        bits = 0
        abytes = bytearray()
        for x in range(w):
            opaque = mbytes[y * w + x] != 0
            row.append(idx[y * w + x] + 1 if opaque else 0)
            bits = (bits << 1) | (0 if opaque else 1)
            if x % 8 == 7:
                abytes.append(bits)
                bits = 0
        while len(row) % 4:
            row.append(0)
        while len(abytes) % 4:
            abytes.append(0)
        xor_rows.append(bytes(row))
        and_rows.append(bytes(abytes))
    xor = b"".join(xor_rows)
    andm = b"".join(and_rows)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colours)
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 8, 0, len(xor) + len(andm), 0, 0, 256, 0)
    bmp = header + palette + xor + andm
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w, h, 0, 0, 1, 8, len(bmp), 6 + 16)
    with open(os.path.join(ASSETS, name), "wb") as fh:
        fh.write(icondir + entry + bmp)


# --------------------------------------------------------------------------
# checks


def check_gif(name, size, nframes, transparent, drawn):
    path = os.path.join(ASSETS, name)
    im = Image.open(path)
    problems = []
    if im.format != "GIF":
        problems.append("not a GIF")
    if im.size != size:
        problems.append("size %s" % (im.size,))
    if getattr(im, "n_frames", 1) != nframes:
        problems.append("%d frames" % im.n_frames)
    if transparent:
        if im.info.get("transparency") != 255:
            problems.append("no transparency index")
        # first frame: every pixel we meant to be clear uses the transparent index
        want = ImageChops.invert(drawn[0].getchannel("A").point(lambda v: 255 if v >= 128 else 0))
        got = im.point(lambda v: 255 if v == 255 else 0, "L") if im.mode == "P" else None
        if got is None or got.tobytes() != want.tobytes():
            problems.append("first frame transparency differs")
        if im.getpixel((0, 0)) != 255:
            problems.append("corner is not transparent")
    # every frame reads back as drawn
    for i in range(nframes):
        im.seek(i)
        fr = im.convert("RGBA")
        ref = drawn[i]
        a_got = fr.getchannel("A").point(lambda v: 255 if v >= 128 else 0)
        a_ref = ref.getchannel("A").point(lambda v: 255 if v >= 128 else 0) if transparent \
            else Image.new("L", ref.size, 255)
        if a_got.tobytes() != a_ref.tobytes():
            problems.append("frame %d alpha differs" % i)
            break
        diff = ImageChops.difference(fr.convert("RGB"), ref.convert("RGB"))
        diff = Image.composite(diff, Image.new("RGB", diff.size), a_ref)
        if max(diff.getextrema(), key=lambda e: e[1])[1] > 90:
            problems.append("frame %d colours differ" % i)
            break
    info = "%s %dx%d, %d frame%s%s, %d bytes" % (
        name, size[0], size[1], nframes, "" if nframes == 1 else "s",
        ", transparent index 255" if transparent else "", os.path.getsize(path))
    return info, problems


def check_jpeg(name, size):
    path = os.path.join(ASSETS, name)
    im = Image.open(path)
    problems = []
    if im.format != "JPEG" or im.mode != "RGB":
        problems.append("%s %s" % (im.format, im.mode))
    if im.size != size:
        problems.append("size %s" % (im.size,))
    if "progressive" in im.info or "progression" in im.info:
        problems.append("progressive")
    return "%s %dx%d, baseline JPEG, %d bytes" % (name, size[0], size[1], os.path.getsize(path)), problems


def check_ico(name):
    path = os.path.join(ASSETS, name)
    problems = []
    data = open(path, "rb").read()
    if len(data) != 3774:
        problems.append("%d bytes" % len(data))
    im = Image.open(path)
    if im.size != (48, 48):
        problems.append("size %s" % (im.size,))
    rgba = im.convert("RGBA")
    if rgba.getpixel((0, 0))[3] != 0 or rgba.getpixel((24, 30))[3] != 255:
        problems.append("mask wrong")
    hdr = struct.unpack("<IiiHH", data[22:38])
    if hdr != (40, 48, 96, 1, 8):
        problems.append("header %s" % (hdr,))
    return "%s 48x48, 8 bpp + AND mask, %d bytes" % (name, len(data)), problems


def main():
    os.makedirs(ASSETS, exist_ok=True)
    report = []

    icon = pic_icon()
    save_ico("marvolin.ico", icon)
    report.append(check_ico("marvolin.ico"))

    gifs = []
    welcome = pic_welcome()
    gifs.append(("welcome.gif", welcome, True))
    gifs.append(("menu_title.gif", [pic_menu_title()], True))
    gifs.append(("menu_character.gif", [pic_menu_character()], True))
    buttons = pic_buttons()
    for word, fname in (("Pokedex", "btn_pokedex.gif"), ("Astuces", "btn_astuces.gif"),
                        ("Evolution", "btn_evolution.gif"), ("Liens", "btn_liens.gif")):
        gifs.append((fname, [buttons[word]], True))
    gifs.append(("chooser_pink.gif", pic_chooser(), True))
    gifs.append(("banner_own.gif", pic_banner_own(), False))
    gifs.append(("deco_links1.gif", pic_deco_links1(), True))
    gifs.append(("deco_links2.gif", pic_deco_links2(), True))
    gifs.append(("evo1.gif", [pic_evo(draw_bulb)], True))
    gifs.append(("evo2.gif", [pic_evo(draw_turtle)], True))
    gifs.append(("evo3.gif", [pic_evo(draw_cat)], True))

    for name, frames, transparent in gifs:
        save_gif(name, frames, transparent)
        report.append(check_gif(name, frames[0].size, len(frames), transparent, frames))

    save_jpeg("banner_fan1.jpg", pic_banner_fan1())
    report.append(check_jpeg("banner_fan1.jpg", (473, 61)))
    save_jpeg("banner_fan2.jpg", pic_banner_fan2())
    report.append(check_jpeg("banner_fan2.jpg", (223, 125)))

    bad = False
    for info, problems in report:
        print(("FAIL " if problems else "ok   ") + info + ("" if not problems else ": " + "; ".join(problems)))
        bad = bad or bool(problems)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
