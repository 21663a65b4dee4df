#!/usr/bin/python3
"""Draw the five pages of comic episode 1, "Mon premier Pokémon".

Everything is drawn from simple shapes (ellipses, polygons, lines) with PIL.
Pages are rendered at twice their final size and scaled down, which gives
smooth outlines. The output is deterministic: no randomness without a seed.

Balloons leave the characters' heads (face, hair, cap) free: a tail stops short
of the head it points at, and the script fails, naming the panel, if a balloon
covers a head or has no room left for its tail.

Usage: /usr/bin/python3 tools/draw_comic.py [output_dir]
"""

import math
import os
import random
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

S = 2  # supersampling factor
PAGE_H = 548
PAGE_W = {1: 355, 2: 356, 3: 355, 4: 355, 5: 356}
MARGIN = 8
GUTTER = 6

INK = (20, 20, 25)
WHITE = (255, 255, 255)
SKIN = (255, 214, 180)
CHEEK = (255, 160, 150)

FONT_DIRS = ["/usr/share/fonts/opentype/comic-neue/", "/usr/share/fonts/truetype/dejavu/"]


def load_font(size, bold=True):
    names = (["ComicNeue-Bold.otf", "DejaVuSans-Bold.ttf"] if bold
             else ["ComicNeue-Regular.otf", "DejaVuSans.ttf"])
    for d in FONT_DIRS:
        for n in names:
            p = os.path.join(d, n)
            if os.path.exists(p):
                return ImageFont.truetype(p, int(round(size * S)))
    return ImageFont.load_default()


TALK_SIZE = 12.5
FONT_TALK = load_font(TALK_SIZE)
FONT_CAPTION = load_font(12)
FONT_TITLE = load_font(17)
NBSP = "\u00a0"


def fr(text):
    """French typography: keep '!', '?', ':' glued to the previous word."""
    for p in ("!", "?", ":"):
        text = text.replace(" " + p, NBSP + p)
    return text


def wrap(text, font, maxw):
    """Greedy word wrap; maxw is in final pixels."""
    out = []
    for para in fr(text).split("\n"):
        cur = ""
        for word in para.split(" "):
            trial = word if not cur else cur + " " + word
            if not cur or font.getlength(trial.replace(NBSP, " ")) <= maxw * S:
                cur = trial
            else:
                out.append(cur)
                cur = word
        out.append(cur)
    return [line.replace(NBSP, " ") for line in out]


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


class Pane:
    """A drawing surface in final-pixel coordinates (scaled by S inside)."""

    def __init__(self, w, h, bg=WHITE):
        self.w, self.h = w, h
        self.im = Image.new("RGB", (w * S, h * S), bg)
        self.d = ImageDraw.Draw(self.im)
        # Where the characters' heads (faces, hair, caps) are: balloons must leave them free.
        self.heads = Image.new("L", self.im.size, 0)
        self.problems = []

    def keep_free(self, cx, cy, rx, ry):
        """Marks an elliptic part of a head that no balloon may cover."""
        ImageDraw.Draw(self.heads).ellipse([(cx - rx) * S, (cy - ry) * S, (cx + rx) * S, (cy + ry) * S],
                                           fill=255)

    # -- primitives -------------------------------------------------------
    @staticmethod
    def _lw(lw):
        return max(1, int(round(lw * S)))

    def ellipse(self, cx, cy, rx, ry, fill, ol=INK, lw=1.4):
        box = [(cx - rx) * S, (cy - ry) * S, (cx + rx) * S, (cy + ry) * S]
        self.d.ellipse(box, fill=fill, outline=ol, width=self._lw(lw) if ol else 0)

    def circle(self, cx, cy, r, fill, ol=INK, lw=1.4):
        self.ellipse(cx, cy, r, r, fill, ol, lw)

    def pieslice(self, cx, cy, rx, ry, a0, a1, fill, ol=INK, lw=1.4):
        box = [(cx - rx) * S, (cy - ry) * S, (cx + rx) * S, (cy + ry) * S]
        self.d.pieslice(box, a0, a1, fill=fill, outline=ol, width=self._lw(lw) if ol else 0)

    def chord(self, cx, cy, rx, ry, a0, a1, fill, ol=INK, lw=1.4):
        box = [(cx - rx) * S, (cy - ry) * S, (cx + rx) * S, (cy + ry) * S]
        self.d.chord(box, a0, a1, fill=fill, outline=ol, width=self._lw(lw) if ol else 0)

    def arc(self, cx, cy, rx, ry, a0, a1, col=INK, lw=1.4):
        box = [(cx - rx) * S, (cy - ry) * S, (cx + rx) * S, (cy + ry) * S]
        self.d.arc(box, a0, a1, fill=col, width=self._lw(lw))

    def poly(self, pts, fill, ol=INK, lw=1.4):
        p = [(x * S, y * S) for x, y in pts]
        self.d.polygon(p, fill=fill, outline=ol, width=self._lw(lw) if ol else 0)

    def rect(self, x0, y0, x1, y1, fill, ol=INK, lw=1.4, r=0):
        box = [x0 * S, y0 * S, x1 * S, y1 * S]
        if r:
            self.d.rounded_rectangle(box, r * S, fill=fill, outline=ol,
                                     width=self._lw(lw) if ol else 0)
        else:
            self.d.rectangle(box, fill=fill, outline=ol, width=self._lw(lw) if ol else 0)

    def line(self, pts, col=INK, lw=1.4):
        p = [(x * S, y * S) for x, y in pts]
        self.d.line(p, fill=col, width=self._lw(lw), joint="curve")

    def limb(self, pts, col, w, lw=1.4):
        """Thick rounded stroke with a dark outline (arms, legs, tails)."""
        for width, c in ((w + 2 * lw, INK), (w, col)):
            self.line(pts, c, width)
            for x, y in (pts[0], pts[-1]):
                self.circle(x, y, width / 2, c, None)

    def vgradient(self, y0, y1, top, bottom, x0=0, x1=None):
        x1 = self.w if x1 is None else x1
        a, b = int(y0 * S), int(y1 * S)
        for yy in range(a, b):
            t = (yy - a) / max(1, b - a - 1)
            self.d.line([(x0 * S, yy), (x1 * S, yy)], fill=mix(top, bottom, t))

    def star(self, cx, cy, r, fill, n=4, inner=0.35, ol=INK, rot=0.0):
        pts = []
        for i in range(n * 2):
            a = rot + math.pi * i / n - math.pi / 2
            rr = r if i % 2 == 0 else r * inner
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.poly(pts, fill, ol, 1.0)

    # -- lettering --------------------------------------------------------
    def text_lines(self, lines, cx, top, font, size, col=INK, align="center", left=0):
        lh = size * 1.18
        for i, ln in enumerate(lines):
            y = (top + lh * (i + 0.5)) * S
            if align == "center":
                self.d.text((cx * S, y), ln, font=font, fill=col, anchor="mm")
            else:
                self.d.text((left * S, y), ln, font=font, fill=col, anchor="lm")

    @staticmethod
    def _tail_points(sx, sy, px, py, tx, ty, half=6.5):
        return [((sx + px * half) * S, (sy + py * half) * S), ((sx - px * half) * S, (sy - py * half) * S),
                (tx * S, ty * S)]

    def _tail_tip(self, cx, cy, tail, gap=3):
        """The tip of a tail aimed at `tail`: as far along that line as it can reach
        while keeping `gap` pixels (plus the outline) away from every head."""
        tx, ty = tail
        dx, dy = tx - cx, ty - cy
        dist = math.hypot(dx, dy) or 1.0
        px, py = -dy / dist, dx / dist
        sx, sy = cx + dx * 0.25, cy + dy * 0.25
        near = self.heads.filter(ImageFilter.MaxFilter(2 * (gap + 1) * S + 1))
        if not near.getbbox():
            return tail
        for i in range(31):
            t = 1.0 - i * 0.02
            tip = (cx + dx * t, cy + dy * t)
            m = Image.new("L", self.im.size, 0)
            ImageDraw.Draw(m).polygon(self._tail_points(sx, sy, px, py, *tip), fill=255)
            if not ImageChops.multiply(m, near).getbbox():
                return tip
        return tail

    def balloon(self, text, cx, cy, tail=None, maxw=120, shape="round"):
        """Speech balloon centred near (cx, cy), tail pointing at `tail`.

        The balloon is pushed back inside the pane if it would overflow. The tail
        stops short of the speaker's head rather than run into it."""
        lines = wrap(text, FONT_TALK, maxw)
        tw = max(FONT_TALK.getlength(ln) for ln in lines) / S
        th = TALK_SIZE * 1.18 * len(lines)
        if shape == "round":
            bw, bh = tw + 14, th + 9
        else:  # oval / shout: the text box must sit inside the ellipse
            k = 1.42
            bw, bh = tw * k + 8, th * k + 6
        m = 3
        cx = min(max(cx, m + bw / 2), self.w - m - bw / 2)
        cy = min(max(cy, m + bh / 2), self.h - m - bh / 2)

        mask = Image.new("L", self.im.size, 0)
        md = ImageDraw.Draw(mask)
        box = [(cx - bw / 2) * S, (cy - bh / 2) * S, (cx + bw / 2) * S, (cy + bh / 2) * S]
        if shape == "round":
            md.rounded_rectangle(box, min(bh / 2, 10) * S, fill=255)
        elif shape == "oval":
            md.ellipse(box, fill=255)
        else:
            pts = []
            n = 22
            for i in range(n):
                a = 2 * math.pi * i / n
                r = 1.0 if i % 2 else 1.17
                pts.append(((cx + r * bw / 2 * math.cos(a)) * S,
                            (cy + r * bh / 2 * math.sin(a)) * S))
            md.polygon(pts, fill=255)
        if tail is not None:
            dx, dy = tail[0] - cx, tail[1] - cy
            dist = math.hypot(dx, dy) or 1.0
            px, py = -dy / dist, dx / dist
            # start the tail a little inside the balloon so the joint is clean
            sx, sy = cx + dx * 0.25, cy + dy * 0.25
            body = mask.copy()
            tip = self._tail_tip(cx, cy, tail)
            md.polygon(self._tail_points(sx, sy, px, py, *tip), fill=255)
            out = ImageChops.subtract(mask, body).getbbox()
            if tip != tail and (not out or max(out[2] - out[0], out[3] - out[1]) < 6 * S):
                self.problems.append("the balloon %r has no room left for its tail" % text)
        edge = mask.filter(ImageFilter.MaxFilter(5))
        if ImageChops.multiply(edge, self.heads).getbbox():
            self.problems.append("the balloon %r covers a head" % text)
        self.im.paste(INK, (0, 0), edge)
        self.im.paste(WHITE, (0, 0), mask)
        self.text_lines(lines, cx, cy - th / 2, FONT_TALK, TALK_SIZE)

    def caption(self, text, x, y, maxw=150, fill=(255, 236, 160), anchor="tl"):
        lines = wrap(text, FONT_CAPTION, maxw)
        tw = max(FONT_CAPTION.getlength(ln) for ln in lines) / S
        th = 12 * 1.18 * len(lines)
        bw, bh = tw + 10, th + 7
        if anchor == "br":
            x, y = x - bw, y - bh
        elif anchor == "bc":
            x, y = x - bw / 2, y - bh
        self.rect(x, y, x + bw, y + bh, fill, INK, 1.3)
        self.text_lines(lines, 0, y + 3.5, FONT_CAPTION, 12, align="left", left=x + 5)

    def sfx(self, text, x, y, size, fill, anchor="mm"):
        f = load_font(size)
        self.d.text((x * S, y * S), text, font=f, fill=fill, anchor=anchor,
                    stroke_width=int(round(1.6 * S)), stroke_fill=INK)


# ---------------------------------------------------------------------------
# Scenery
# ---------------------------------------------------------------------------
SKY_TOP = (120, 190, 245)
SKY_LOW = (200, 232, 255)
GRASS = (120, 200, 90)
GRASS_DARK = (60, 150, 60)


def sky(c, y1=None, top=SKY_TOP, low=SKY_LOW):
    c.vgradient(0, c.h if y1 is None else y1, top, low)


def cloud(c, x, y, s=1.0):
    for dx, dy, r in ((-14, 2, 9), (0, -4, 12), (14, 1, 9), (6, 5, 8), (-6, 5, 8)):
        c.ellipse(x + dx * s, y + dy * s, r * s * 1.2, r * s, WHITE, None)


def sun(c, x, y, r, col=(255, 220, 70)):
    for i in range(12):
        a = math.pi * i / 6
        c.line([(x + math.cos(a) * (r + 3), y + math.sin(a) * (r + 3)),
                (x + math.cos(a) * (r + 9), y + math.sin(a) * (r + 9))], (255, 190, 40), 2)
    c.circle(x, y, r, col, (230, 150, 30), 1.2)


def ground(c, y, col=GRASS):
    c.rect(-2, y, c.w + 2, c.h + 2, col, None)
    c.line([(-2, y), (c.w + 2, y)], GRASS_DARK, 1.2)


def hills(c, y, col=(150, 210, 120)):
    c.ellipse(c.w * 0.2, y + 10, c.w * 0.4, 28, col, None)
    c.ellipse(c.w * 0.8, y + 14, c.w * 0.45, 32, mix(col, GRASS_DARK, 0.2), None)


def tree(c, x, y, h, leaf=(70, 170, 80)):
    u = h / 100
    c.rect(x - 7 * u, y - 45 * u, x + 7 * u, y, (140, 95, 55), INK, 1.2)
    for dx, dy, r in ((-16, -58, 22), (16, -58, 22), (0, -80, 26), (0, -55, 22)):
        c.circle(x + dx * u, y + dy * u, r * u, leaf, INK, 1.2)
    for dx, dy, r in ((-16, -58, 22), (16, -58, 22), (0, -80, 26), (0, -55, 22)):
        c.circle(x + dx * u, y + dy * u, r * u - 1.5, leaf, None)
    c.circle(x - 8 * u, y - 86 * u, 7 * u, mix(leaf, WHITE, 0.3), None)


def pine(c, x, y, h, col=(40, 130, 80)):
    u = h / 100
    c.rect(x - 5 * u, y - 18 * u, x + 5 * u, y, (130, 90, 50), INK, 1.0)
    for i, (w, top, bot) in enumerate(((34, -60, -15), (28, -80, -40), (20, -100, -62))):
        c.poly([(x - w * u, y + bot * u), (x + w * u, y + bot * u), (x, y + top * u)], col, INK, 1.0)


def tall_grass(c, x0, x1, y, h, seed=1, col=(50, 160, 70), back=(90, 190, 80)):
    rnd = random.Random(seed)
    for row, colr, hh in ((0, back, h), (1, col, h * 0.8)):
        x = x0 - 4
        while x < x1 + 4:
            w = rnd.uniform(7, 11)
            top = y - hh * rnd.uniform(0.75, 1.05) + row * 2
            lean = rnd.uniform(-4, 4)
            c.poly([(x, y + 2), (x + w, y + 2), (x + w / 2 + lean, top)], colr, INK, 1.0)
            x += w * 0.7


def house(c, x, y, w, h, wall=(250, 235, 200), roof=(210, 70, 60), door_open=False):
    c.rect(x, y - h, x + w, y, wall, INK, 1.4)
    c.poly([(x - 8, y - h), (x + w + 8, y - h), (x + w / 2, y - h - h * 0.6)], roof, INK, 1.4)
    dw = w * 0.22
    dx = x + w * 0.6
    if door_open:
        c.rect(dx, y - h * 0.55, dx + dw, y, (60, 40, 30), INK, 1.2)
        c.poly([(dx, y - h * 0.55), (dx - dw * 0.6, y - h * 0.5), (dx - dw * 0.6, y + 2), (dx, y)],
               (170, 110, 60), INK, 1.2)
    else:
        c.rect(dx, y - h * 0.55, dx + dw, y, (170, 110, 60), INK, 1.2)
        c.circle(dx + dw * 0.8, y - h * 0.27, 1.5, (240, 200, 60), None)
    wx = x + w * 0.12
    c.rect(wx, y - h * 0.75, wx + w * 0.3, y - h * 0.4, (170, 220, 250), INK, 1.2)
    c.line([(wx + w * 0.15, y - h * 0.75), (wx + w * 0.15, y - h * 0.4)], INK, 1.0)


def lab(c, x, y, w, h):
    c.rect(x, y - h, x + w, y, (235, 240, 245), INK, 1.5)
    c.poly([(x - 6, y - h), (x + w + 6, y - h), (x + w - 10, y - h - 18), (x + 10, y - h - 18)],
           (70, 120, 200), INK, 1.5)
    # sign
    c.rect(x + w / 2 - 26, y - h - 14, x + w / 2 + 26, y - h + 2, WHITE, INK, 1.2, r=3)
    c.d.text(((x + w / 2) * S, (y - h - 6) * S), "LABO", font=load_font(10),
             fill=(40, 80, 170), anchor="mm")
    for i in range(4):
        wx = x + 10 + i * (w - 20) / 4
        if i == 2:
            continue
        c.rect(wx, y - h + 14, wx + (w - 20) / 4 - 8, y - h + 34, (170, 220, 250), INK, 1.2)
    dx = x + 10 + 2 * (w - 20) / 4
    c.rect(dx, y - 38, dx + (w - 20) / 4 - 8, y, (120, 160, 200), INK, 1.3)
    c.line([(dx + ((w - 20) / 4 - 8) / 2, y - 38), (dx + ((w - 20) / 4 - 8) / 2, y)], INK, 1.0)


def speed_lines(c, x0, x1, ys, col=(90, 90, 90)):
    for y in ys:
        c.line([(x0, y), (x1, y)], col, 1.2)


def burst_bg(c, cx, cy, c1, c2, n=24):
    c.rect(0, 0, c.w, c.h, c1, None)
    R = max(c.w, c.h) * 1.5
    for i in range(0, n, 2):
        a0 = 2 * math.pi * i / n
        a1 = 2 * math.pi * (i + 1) / n
        c.poly([(cx, cy), (cx + R * math.cos(a0), cy + R * math.sin(a0)),
                (cx + R * math.cos(a1), cy + R * math.sin(a1))], c2, None)


def bolt(c, x, y, s, ang=0.0, col=(255, 235, 60)):
    pts = [(0, -20), (8, -20), (3, -4), (11, -4), (-6, 22), (-1, 3), (-9, 3)]
    ca, sa = math.cos(ang), math.sin(ang)
    c.poly([(x + (px * ca - py * sa) * s, y + (px * sa + py * ca) * s) for px, py in pts],
           col, INK, 1.2)


# ---------------------------------------------------------------------------
# Characters
# ---------------------------------------------------------------------------
STYLES = {
    # Léa: our young trainer
    "lea": dict(top=(40, 160, 175), bottom=(40, 60, 130), hair=(120, 70, 40), shoes=(230, 70, 60),
                legs=SKIN, cap=True),
    "mum": dict(top=(240, 130, 160), bottom=(240, 130, 160), hair=(200, 110, 50), shoes=(120, 60, 40),
                legs=SKIN, cap=False),
    "prof": dict(top=(120, 170, 110), bottom=(90, 90, 100), hair=(200, 200, 205), shoes=(70, 50, 40),
                 legs=(90, 90, 100), cap=False),
}

HANDS = {
    # (back hand, front hand) as offsets from the hips, x multiplied by facing
    "stand": ((-16, -36), (16, -36)),
    "arms_up": ((-22, -92), (22, -92)),
    "wave": ((-16, -36), (24, -90)),
    "throw": ((-24, -50), (30, -92)),
    "hold": ((16, -48), (22, -50)),
    "shield": ((-30, -66), (30, -66)),
    "point": ((-16, -36), (30, -62)),
    "run": ((-20, -44), (20, -56)),
}


def person(c, x, y, h, facing=1, pose="stand", expr="smile", kind="lea", cap=None, talk=False):
    """A chibi figure standing with its feet at (x, y), `h` pixels tall."""
    st = STYLES[kind]
    u = h / 100
    f = facing
    fx = f if f else 1
    wear_cap = st["cap"] if cap is None else cap

    # legs
    if pose == "run":
        feet = [(x - fx * 16 * u, y - 8 * u), (x + fx * 14 * u, y - 3 * u)]
    else:
        feet = [(x - 6 * u, y - 3 * u), (x + 6 * u, y - 3 * u)]
    hips = [(x - 5 * u, y - 32 * u), (x + 5 * u, y - 32 * u)]
    if pose == "run":
        hips = [(x - fx * 5 * u, y - 32 * u), (x + fx * 5 * u, y - 32 * u)]
    for hp, ft in zip(hips, feet):
        c.limb([hp, ft], st["legs"], 7 * u)
    for ft in feet:
        c.ellipse(ft[0] + fx * 2 * u, ft[1] + 1 * u, 6.5 * u, 3.8 * u, st["shoes"])

    # lower body
    if kind == "mum":
        c.poly([(x - 12 * u, y - 44 * u), (x + 12 * u, y - 44 * u),
                (x + 19 * u, y - 16 * u), (x - 19 * u, y - 16 * u)], st["bottom"])
    elif kind == "prof":
        c.poly([(x - 13 * u, y - 42 * u), (x + 13 * u, y - 42 * u),
                (x + 15 * u, y - 24 * u), (x - 15 * u, y - 24 * u)], st["bottom"])
    else:
        c.poly([(x - 13 * u, y - 42 * u), (x + 13 * u, y - 42 * u),
                (x + 14 * u, y - 27 * u), (x - 14 * u, y - 27 * u)], st["bottom"])

    # torso
    c.rect(x - 13 * u, y - 64 * u, x + 13 * u, y - 38 * u, st["top"], r=6 * u)
    if kind == "lea":
        c.line([(x + fx * 2 * u, y - 62 * u), (x + fx * 2 * u, y - 40 * u)], INK, 1.0)
        c.rect(x - 13 * u, y - 44 * u, x + 13 * u, y - 38 * u, (250, 200, 60), r=2 * u)
    if kind == "mum":
        c.rect(x - 8 * u, y - 52 * u, x + 8 * u, y - 20 * u, WHITE, r=3 * u)
    if kind == "prof":
        # open white lab coat
        c.poly([(x - 14 * u, y - 64 * u), (x - 6 * u, y - 64 * u), (x - 4 * u, y - 20 * u),
                (x - 18 * u, y - 20 * u)], WHITE)
        c.poly([(x + 14 * u, y - 64 * u), (x + 6 * u, y - 64 * u), (x + 4 * u, y - 20 * u),
                (x + 18 * u, y - 20 * u)], WHITE)
        c.rect(x + 8 * u, y - 36 * u, x + 14 * u, y - 30 * u, WHITE)

    # arms
    hb, hf = HANDS.get(pose, HANDS["stand"])
    sleeve = WHITE if kind == "prof" else st["top"]
    for sx, (hx, hy) in ((-11, hb), (11, hf)):
        sh = (x + fx * sx * u, y - 60 * u)
        hand = (x + fx * hx * u, y + hy * u)
        c.limb([sh, hand], sleeve, 7 * u)
        c.circle(hand[0], hand[1], 4.2 * u, SKIN)

    # head and hair
    hx, hy = x, y - 82 * u
    hair = st["hair"]
    if kind == "lea":
        c.ellipse(hx - fx * 19 * u, hy + 6 * u, 7 * u, 11 * u, hair)  # ponytail
        c.ellipse(hx, hy + 1 * u, 19 * u, 18 * u, hair)
    elif kind == "mum":
        c.ellipse(hx, hy + 4 * u, 21 * u, 20 * u, hair)
        c.circle(hx, hy - 19 * u, 8 * u, hair)  # bun
    c.ellipse(hx, hy, 17 * u, 16 * u, SKIN)
    c.keep_free(hx, hy, 19.5 * u, 19 * u)
    if kind == "lea" and wear_cap:
        c.keep_free(hx, hy - 4 * u, 19 * u, 15 * u)
        c.keep_free(hx + f * 16 * u, hy - 4 * u, 11.5 * u, 4 * u)
    elif kind == "mum":
        c.keep_free(hx, hy - 19 * u, 8.5 * u, 8.5 * u)
    ex = hx + f * 4 * u
    if kind == "lea":
        if wear_cap:
            c.pieslice(hx, hy - 4 * u, 18.5 * u, 14 * u, 180, 360, (225, 45, 50))
            if f:
                c.ellipse(hx + f * 16 * u, hy - 4 * u, 11 * u, 3.5 * u, (190, 30, 40))
            else:
                c.ellipse(hx, hy - 3 * u, 15 * u, 4 * u, (190, 30, 40))
            c.circle(hx + f * 5 * u, hy - 11 * u, 4 * u, WHITE, INK, 1.0)
            c.circle(hx + f * 5 * u, hy - 11 * u, 1.6 * u, (225, 45, 50), None)
        else:
            c.chord(hx, hy - 3 * u, 18 * u, 15 * u, 180, 360, hair)
            c.poly([(hx - 8 * u, hy - 16 * u), (hx - 2 * u, hy - 23 * u), (hx + 1 * u, hy - 14 * u)],
                   hair, None)
    elif kind == "mum":
        c.chord(hx, hy - 2 * u, 18 * u, 14 * u, 180, 360, hair)
        c.pieslice(hx - fx * 2 * u, hy - 6 * u, 10 * u, 8 * u, 0, 180, hair, None)
    elif kind == "prof":
        c.ellipse(hx - 15 * u, hy - 3 * u, 6 * u, 8 * u, hair)
        c.ellipse(hx + 15 * u, hy - 3 * u, 6 * u, 8 * u, hair)
        c.chord(hx, hy - 6 * u, 16 * u, 11 * u, 190, 350, hair)

    # face
    eyes = [(ex - 6.5 * u, hy + 2 * u), (ex + 6.5 * u, hy + 2 * u)]
    for (px, py) in eyes:
        if expr in ("closed", "grin_closed"):
            c.arc(px, py + 1 * u, 3.2 * u, 2.8 * u, 200, 340, INK, 1.4)
        elif expr == "hurt":
            side = 1 if px < ex else -1
            c.line([(px - 3 * u * side, py - 3 * u), (px + 2 * u * side, py),
                    (px - 3 * u * side, py + 3 * u)], INK, 1.3)
        else:
            c.ellipse(px, py, 2.3 * u, 3.3 * u, INK, None)
            c.circle(px + 0.8 * u, py - 1.2 * u, 0.9 * u, WHITE, None)
    if kind == "prof":
        for (px, py) in eyes:
            c.circle(px, py, 4.6 * u, None, INK, 1.1)
        c.line([(eyes[0][0] + 4.6 * u, eyes[0][1]), (eyes[1][0] - 4.6 * u, eyes[1][1])], INK, 1.0)
    if expr in ("angry", "determined"):
        for (px, py), s in zip(eyes, (1, -1)):
            c.line([(px - 3.5 * u * s, py - 6.5 * u), (px + 3 * u * s, py - 4.5 * u)], INK, 1.4)
    if expr in ("sad",):
        for (px, py), s in zip(eyes, (1, -1)):
            c.line([(px - 3.5 * u * s, py - 5 * u), (px + 3 * u * s, py - 6.5 * u)], INK, 1.2)
    if expr not in ("sad",) and kind != "prof":
        c.ellipse(ex - 10 * u, hy + 7 * u, 2.8 * u, 1.6 * u, CHEEK, None)
        c.ellipse(ex + 10 * u, hy + 7 * u, 2.8 * u, 1.6 * u, CHEEK, None)
    my = hy + 9 * u
    if kind == "prof":
        c.ellipse(ex - 3 * u, my - 1 * u, 4 * u, 2 * u, hair, INK, 1.0)
        c.ellipse(ex + 3 * u, my - 1 * u, 4 * u, 2 * u, hair, INK, 1.0)
        my += 2.5 * u
    if talk or expr in ("shout", "surprised", "hurt", "grin", "grin_closed"):
        if expr in ("surprised",):
            c.ellipse(ex, my + 1 * u, 2.2 * u, 2.8 * u, (150, 40, 50), INK, 1.0)
        else:
            c.chord(ex, my - 1 * u, 4.5 * u, 4.5 * u, 0, 180, (170, 50, 60), INK, 1.0)
    elif expr == "sad":
        c.arc(ex, my + 3 * u, 3.5 * u, 2.5 * u, 200, 340, INK, 1.3)
    elif expr == "determined":
        c.line([(ex - 3 * u, my), (ex + 3 * u, my)], INK, 1.3)
    else:
        c.arc(ex, my - 2 * u, 3.5 * u, 3 * u, 20, 160, INK, 1.3)


def hand_pos(x, y, h, facing, pose, which="front"):
    u = h / 100
    fx = facing if facing else 1
    hb, hf = HANDS[pose]
    hx, hy = hf if which == "front" else hb
    return x + fx * hx * u, y + hy * u


VOLT_Y = (250, 212, 60)
VOLT_DARK = (215, 160, 40)
VOLT_CHEEK = (90, 165, 240)


def voltou(c, x, y, h, facing=1, expr="smile", arms="down"):
    """Voltou: a small round yellow electric mouse, feet at (x, y)."""
    u = h / 100
    f = facing
    fx = f if f else 1
    # curly tail ending in a spark
    tx = x - fx * 26 * u
    pts = [(x - fx * 18 * u, y - 22 * u), (tx, y - 30 * u), (tx - fx * 10 * u, y - 44 * u),
           (tx - fx * 4 * u, y - 56 * u), (tx + fx * 6 * u, y - 52 * u)]
    c.limb(pts, VOLT_DARK, 5 * u, 1.2)
    c.star(tx + fx * 7 * u, y - 58 * u, 10 * u, (255, 240, 120), 4, 0.38)
    # feet and body
    c.ellipse(x - 12 * u, y - 4 * u, 9 * u, 5 * u, VOLT_DARK)
    c.ellipse(x + 12 * u, y - 4 * u, 9 * u, 5 * u, VOLT_DARK)
    c.ellipse(x, y - 26 * u, 24 * u, 24 * u, VOLT_Y)
    c.ellipse(x + f * 3 * u, y - 22 * u, 13 * u, 14 * u, (255, 238, 150), None)
    # arms
    if arms == "up":
        for s in (-1, 1):
            c.ellipse(x + s * 24 * u, y - 44 * u, 6 * u, 9 * u, VOLT_Y)
    else:
        for s in (-1, 1):
            c.ellipse(x + s * 20 * u, y - 26 * u, 6 * u, 8 * u, VOLT_Y)
    # round ears
    for s in (-1, 1):
        c.circle(x + s * 22 * u, y - 86 * u, 13 * u, VOLT_Y)
        c.circle(x + s * 22 * u, y - 86 * u, 8 * u, (250, 170, 120), None)
    # head
    c.ellipse(x, y - 64 * u, 30 * u, 25 * u, VOLT_Y)
    c.keep_free(x, y - 64 * u, 31 * u, 26 * u)
    # little lightning tuft on the forehead
    c.poly([(x - 4 * u, y - 87 * u), (x + 3 * u, y - 98 * u), (x + 1 * u, y - 91 * u),
            (x + 7 * u, y - 93 * u), (x + 2 * u, y - 85 * u)], VOLT_Y, INK, 1.0)
    ex = x + f * 5 * u
    for s in (-1, 1):
        px, py = ex + s * 11 * u, y - 68 * u
        if expr in ("happy", "closed"):
            c.arc(px, py + 2 * u, 4.5 * u, 4 * u, 200, 340, INK, 1.6)
        elif expr == "scared":
            c.line([(px - 4 * u * s, py - 4 * u), (px + 3 * u * s, py), (px - 4 * u * s, py + 4 * u)],
                   INK, 1.4)
        else:
            c.ellipse(px, py, 4.5 * u, 6 * u, INK, None)
            c.circle(px + 1.5 * u, py - 2.5 * u, 1.8 * u, WHITE, None)
        c.circle(ex + s * 19 * u, y - 56 * u, 5 * u, VOLT_CHEEK, INK, 1.0)
    c.circle(ex, y - 61 * u, 1.6 * u, (120, 60, 40), None)
    if expr in ("happy", "shout", "scared"):
        c.chord(ex, y - 56 * u, 5 * u, 5 * u, 0, 180, (200, 70, 80), INK, 1.0)
    else:
        c.arc(ex - 2.5 * u, y - 57 * u, 2.5 * u, 2.5 * u, 10, 170, INK, 1.2)
        c.arc(ex + 2.5 * u, y - 57 * u, 2.5 * u, 2.5 * u, 10, 170, INK, 1.2)


def ball(c, cx, cy, r, opened=False, tilt=0.0):
    """Our red-and-white capture ball."""
    if opened:
        # lid swung up and back
        c.pieslice(cx - r * 0.3, cy - r * 0.9, r, r, 150, 330, (225, 45, 50))
        c.pieslice(cx, cy, r, r, 0, 180, WHITE)
        c.rect(cx - r, cy - r * 0.1, cx + r, cy + r * 0.1, INK, None)
        return
    a = math.degrees(tilt)
    c.pieslice(cx, cy, r, r, 180 + a, 360 + a, (225, 45, 50))
    c.pieslice(cx, cy, r, r, 0 + a, 180 + a, WHITE)
    ca, sa = math.cos(tilt), math.sin(tilt)
    c.line([(cx - r * ca, cy - r * sa), (cx + r * ca, cy + r * sa)], INK, max(1.4, r * 0.16))
    c.circle(cx, cy, r * 0.3, WHITE, INK, max(1.2, r * 0.1))
    c.circle(cx - r * 0.35, cy - r * 0.5, r * 0.16, (255, 150, 150), None)


def bird(c, x, y, s, facing=-1, wings="up", angry=True):
    """A big grumpy wild bird, centred on (x, y)."""
    u = s / 100
    f = facing
    body = (110, 90, 150)
    light = (190, 170, 210)
    # tail feathers
    c.poly([(x - f * 28 * u, y - 4 * u), (x - f * 58 * u, y - 16 * u), (x - f * 52 * u, y + 4 * u),
            (x - f * 60 * u, y + 14 * u), (x - f * 26 * u, y + 10 * u)], body)
    # back wing
    wy = -1 if wings == "up" else 1
    c.poly([(x - f * 10 * u, y - 6 * u), (x - f * 34 * u, y + wy * 56 * u), (x - f * 14 * u, y + wy * 48 * u),
            (x + f * 2 * u, y + wy * 60 * u), (x + f * 10 * u, y - 4 * u)], mix(body, INK, 0.25))
    # talons
    for dx in (-6, 6):
        c.line([(x + dx * u, y + 18 * u), (x + dx * u + f * 4 * u, y + 30 * u)], (240, 160, 40), 2.2)
        c.line([(x + dx * u + f * 4 * u, y + 30 * u), (x + dx * u + f * 10 * u, y + 32 * u)],
               (240, 160, 40), 1.8)
    c.ellipse(x, y + 2 * u, 32 * u, 22 * u, body)
    c.ellipse(x + f * 6 * u, y + 8 * u, 18 * u, 12 * u, light, None)
    # head with crest
    hx, hy = x + f * 30 * u, y - 18 * u
    c.poly([(hx - f * 6 * u, hy - 12 * u), (hx - f * 22 * u, hy - 34 * u), (hx - f * 4 * u, hy - 20 * u),
            (hx - f * 10 * u, hy - 38 * u), (hx + f * 4 * u, hy - 16 * u)], (230, 90, 60))
    c.circle(hx, hy, 17 * u, body)
    c.poly([(hx + f * 12 * u, hy - 4 * u), (hx + f * 36 * u, hy + 4 * u), (hx + f * 12 * u, hy + 10 * u)],
           (250, 180, 50))
    c.circle(hx + f * 5 * u, hy - 4 * u, 4.5 * u, WHITE, INK, 1.0)
    c.circle(hx + f * 6.5 * u, hy - 4 * u, 2.2 * u, INK, None)
    if angry:
        c.line([(hx - f * 3 * u, hy - 13 * u), (hx + f * 12 * u, hy - 7 * u)], INK, 2.2)
    # front wing
    c.poly([(x - f * 6 * u, y - 2 * u), (x - f * 26 * u, y + wy * 62 * u), (x - f * 4 * u, y + wy * 50 * u),
            (x + f * 12 * u, y + wy * 64 * u), (x + f * 18 * u, y + 2 * u)], body)


def sparkles(c, pts, col=(255, 240, 120)):
    for x, y, r in pts:
        c.star(x, y, r, col, 4, 0.3)


def blanket(c, x0, y0, x1, y1):
    c.rect(x0, y0, x1, y1, (90, 130, 220), INK, 1.4, r=6)
    for i in range(1, 5):
        xx = x0 + (x1 - x0) * i / 5
        c.line([(xx, y0 + 2), (xx, y1 - 2)], (140, 170, 240), 1.5)


# ---------------------------------------------------------------------------
# Page 1: the big morning
# ---------------------------------------------------------------------------
def p1_bedroom(c):
    c.rect(0, 0, c.w, c.h, (235, 228, 250), None)
    c.rect(0, c.h - 30, c.w, c.h, (205, 160, 110), None)
    c.line([(0, c.h - 30), (c.w, c.h - 30)], INK, 1.2)
    # window with morning sky
    wx0, wy0, wx1, wy1 = 220, 52, 318, 118
    c.rect(wx0, wy0, wx1, wy1, (170, 215, 250), INK, 1.6)
    c.vgradient(wy0 + 1, wy1 - 1, (255, 200, 150), (180, 220, 255), wx0 + 1, wx1 - 1)
    sun(c, 295, 96, 10)
    cloud(c, 245, 72, 0.6)
    c.rect(wx0, wy0, wx1, wy1, None, INK, 1.6)
    c.line([((wx0 + wx1) / 2, wy0), ((wx0 + wx1) / 2, wy1)], INK, 1.4)
    c.poly([(wx0 - 10, wy0 - 6), (wx0 + 8, wy0 - 6), (wx0 - 2, wy1 + 8), (wx0 - 14, wy1 + 8)],
           (240, 130, 140))
    c.poly([(wx1 - 8, wy0 - 6), (wx1 + 10, wy0 - 6), (wx1 + 14, wy1 + 8), (wx1 + 2, wy1 + 8)],
           (240, 130, 140))
    # bedside table with the cap on it
    c.rect(178, 112, 212, 142, (190, 130, 80))
    c.pieslice(195, 112, 11, 9, 180, 360, (225, 45, 50))
    c.ellipse(207, 111, 7, 2.5, (190, 30, 40))
    # bed
    c.rect(14, 98, 30, 146, (170, 110, 60))
    c.rect(20, 112, 172, 140, (250, 250, 250))
    c.ellipse(46, 108, 20, 9, WHITE)
    person(c, 70, 150, 96, facing=1, pose="arms_up", expr="grin_closed", cap=False)
    blanket(c, 40, 114, 174, 142)
    sparkles(c, [(32, 40, 6), (112, 30, 5)])
    c.caption("Un beau matin, au village de Bourg-Joli...", 4, 4, 125)
    c.balloon("Aujourd'hui, je vais avoir mon premier Pokémon !", 250, 30, tail=(110, 58), maxw=150)


def kitchen(c):
    c.rect(0, 0, c.w, c.h, (255, 240, 200), None)
    for i in range(0, int(c.w) + 20, 20):
        c.line([(i, 0), (i, c.h - 36)], (245, 225, 180), 2)
    c.rect(0, c.h - 36, c.w, c.h, (200, 150, 100), None)
    c.line([(0, c.h - 36), (c.w, c.h - 36)], INK, 1.2)


def p1_mum(c):
    kitchen(c)
    # cupboard
    c.rect(108, 60, 160, 124, (230, 180, 120))
    c.line([(134, 60), (134, 124)], INK, 1.2)
    c.rect(108, 40, 160, 60, (170, 220, 250))
    person(c, 58, 154, 98, facing=1, pose="point", expr="smile", kind="mum", talk=True)
    hx, hy = hand_pos(58, 154, 98, 1, "point")
    c.pieslice(hx + 4, hy - 1, 10, 8, 180, 360, (225, 45, 50))
    c.ellipse(hx + 14, hy - 2, 7, 2.5, (190, 30, 40))
    c.balloon("N'oublie pas ta casquette, Léa !", 110, 22, tail=(72, 56), maxw=110)


def p1_cap(c):
    kitchen(c)
    # front door
    c.rect(112, 40, 156, 124, (170, 110, 60))
    c.circle(149, 86, 2.5, (240, 200, 60), None)
    person(c, 70, 154, 96, facing=1, pose="wave", expr="grin")
    sparkles(c, [(40, 64, 6), (100, 70, 5)])
    c.balloon("Merci, maman !\nJ'y vais !", 80, 22, tail=(72, 50), maxw=130)


def p1_run(c):
    sky(c, c.h - 40)
    sun(c, 36, 30, 12)
    cloud(c, 160, 28, 0.9)
    cloud(c, 290, 40, 0.7)
    hills(c, c.h - 50)
    ground(c, c.h - 40)
    c.poly([(70, c.h - 40), (110, c.h - 40), (c.w + 10, c.h - 6), (c.w + 10, c.h + 4), (40, c.h + 4)],
           (230, 205, 150), None)
    house(c, 18, c.h - 40, 80, 56, door_open=True)
    # the lab far away at the end of the road
    lab_x, lab_y = 272, c.h - 42
    c.rect(lab_x, lab_y - 24, lab_x + 46, lab_y, (235, 240, 245), INK, 1.0)
    c.poly([(lab_x - 3, lab_y - 24), (lab_x + 49, lab_y - 24), (lab_x + 42, lab_y - 32),
            (lab_x + 4, lab_y - 32)], (70, 120, 200), INK, 1.0)
    tree(c, 248, c.h - 40, 46)
    tree(c, 330, c.h - 38, 40)
    speed_lines(c, 104, 140, [c.h - 78, c.h - 66, c.h - 54])
    for dx, r in ((0, 5), (-9, 4), (-16, 3)):
        c.circle(140 + dx, c.h - 24, r, (240, 235, 220), (150, 140, 120), 1.0)
    person(c, 170, c.h - 18, 88, facing=1, pose="run", expr="grin")
    c.balloon("Direction le labo du professeur Mirabelle !", 250, 28, tail=(188, 56), maxw=140)


# ---------------------------------------------------------------------------
# Page 2: at the lab
# ---------------------------------------------------------------------------
def p2_outside(c):
    sky(c, c.h - 30)
    cloud(c, 50, 60, 0.8)
    cloud(c, 300, 30, 0.9)
    ground(c, c.h - 30)
    lab(c, 110, c.h - 30, 150, 70)
    tree(c, 70, c.h - 30, 70)
    tree(c, 300, c.h - 30, 64)
    person(c, 236, c.h - 10, 62, facing=-1, pose="wave", expr="smile", talk=True)
    c.caption("Au laboratoire...", 4, 4)
    c.balloon("Bonjour ! Il y a quelqu'un ?", 80, 100, tail=(222, 92), maxw=110)


def lab_inside(c):
    c.rect(0, 0, c.w, c.h, (225, 235, 240), None)
    c.rect(0, c.h - 34, c.w, c.h, (180, 190, 200), None)
    c.line([(0, c.h - 34), (c.w, c.h - 34)], INK, 1.2)
    # shelves with books and a computer
    c.rect(c.w - 60, 52, c.w - 4, 120, (190, 140, 90))
    for row, yy in enumerate((56, 78, 100)):
        for i in range(5):
            col = [(220, 80, 70), (80, 140, 220), (250, 200, 60), (100, 180, 110), (170, 110, 200)][(i + row) % 5]
            c.rect(c.w - 56 + i * 10, yy, c.w - 48 + i * 10, yy + 18, col, INK, 0.8)


def p2_sorry(c):
    lab_inside(c)
    person(c, 62, c.h - 14, 88, facing=1, pose="stand", expr="sad", kind="prof", talk=True)
    c.balloon("Ah, Léa ! Je suis désolé... Il ne reste plus aucun Pokémon au labo !", 96, 28,
              tail=(66, 56), maxw=140)


def p2_sad(c):
    lab_inside(c)
    person(c, 80, c.h - 14, 100, facing=0, pose="stand", expr="sad")
    # little gloom cloud
    c.ellipse(30, 56, 14, 8, (150, 150, 170), INK, 1.0)
    c.ellipse(42, 52, 12, 9, (150, 150, 170), INK, 1.0)
    for dx in (26, 34, 42):
        c.line([(dx, 66), (dx - 2, 74)], (90, 140, 220), 1.4)
    c.balloon("Oh non... Moi qui voulais tant un Pokémon !", 84, 24, tail=(84, 60), maxw=140)


def p2_gift(c):
    lab_inside(c)
    # table between them
    c.rect(130, c.h - 70, 210, c.h - 60, (190, 140, 90))
    c.rect(136, c.h - 60, 142, c.h - 34, (160, 110, 70))
    c.rect(198, c.h - 60, 204, c.h - 34, (160, 110, 70))
    person(c, 82, c.h - 14, 106, facing=1, pose="hold", expr="smile", kind="prof", talk=True)
    hx, hy = hand_pos(82, c.h - 14, 106, 1, "hold")
    ball(c, hx + 6, hy - 8, 10)
    sparkles(c, [(hx + 6, hy - 28, 6), (hx + 22, hy - 16, 5)])
    person(c, 240, c.h - 14, 112, facing=-1, pose="arms_up", expr="grin")
    sparkles(c, [(200, 60, 6), (282, 70, 6), (268, 44, 4)])
    c.balloon("Mais prends cette Poké Ball, et va attraper ton propre Pokémon !", 80, 26,
              tail=(84, 62), maxw=135)
    c.balloon("Merci, professeur ! Je vais réussir !", 270, 26, tail=(246, 58), maxw=120)


# ---------------------------------------------------------------------------
# Page 3: into the tall grass
# ---------------------------------------------------------------------------
def p3_walk(c):
    sky(c, 80)
    cloud(c, 250, 30, 0.8)
    hills(c, 72)
    ground(c, 80)
    for x, h in ((20, 60), (44, 74), (300, 70), (326, 58)):
        pine(c, x, 84, h)
    c.poly([(90, c.h + 2), (140, 80), (160, 80), (150, c.h + 2)], (230, 205, 150), None)
    person(c, 180, 122, 66, facing=1, pose="stand", expr="smile", talk=True)
    tall_grass(c, 160, c.w, 126, 22, seed=3)
    tall_grass(c, 150, c.w, c.h + 2, 22, seed=4)
    c.caption("Un peu plus tard, près des hautes herbes...", 4, 4, 200)
    c.balloon("Il doit bien y avoir un Pokémon par ici...", 262, 38, tail=(194, 64), maxw=120)


def p3_rustle(c):
    sky(c, 90, (150, 205, 250), (210, 236, 255))
    ground(c, 90, (100, 185, 80))
    # two round yellow ears peeking out of the grass
    for dx in (-14, 14):
        c.circle(84 + dx, 86, 9, VOLT_Y)
        c.circle(84 + dx, 86, 5, (250, 170, 120), None)
    tall_grass(c, 0, c.w, 128, 50, seed=7)
    tall_grass(c, 0, c.w, c.h + 2, 44, seed=8)
    for s in (-1, 1):
        for i in range(3):
            c.line([(84 + s * (38 + i * 6), 84 + i * 10), (84 + s * (48 + i * 6), 80 + i * 10)], INK, 1.4)
    c.sfx("Frr... frr...", 84, 36, 18, (255, 200, 60))


def p3_what(c):
    sky(c, c.h, (180, 225, 250), (240, 250, 255))
    person(c, 108, c.h + 110, 210, facing=-1, pose="stand", expr="surprised")
    c.sfx("!", 152, 24, 26, (255, 80, 60))
    c.balloon("Qu'est-ce qui bouge là-dedans ?", 44, 22, tail=(60, 60), maxw=72)


def p3_meet(c):
    sky(c, 120)
    cloud(c, 80, 30, 0.8)
    pine(c, 300, 124, 80)
    pine(c, 330, 124, 66)
    hills(c, 112)
    ground(c, 120)
    person(c, 84, c.h - 16, 140, facing=1, pose="stand", expr="surprised")
    tall_grass(c, 150, c.w, c.h - 20, 36, seed=11)
    voltou(c, 236, c.h - 40, 96, facing=-1, expr="smile")
    sparkles(c, [(190, 90, 7), (290, 100, 6), (260, 72, 5)])
    tall_grass(c, 0, c.w, c.h + 2, 26, seed=12)
    c.balloon("Volt ?", 286, 60, tail=(262, 98), shape="oval")
    c.balloon("Un Pokémon sauvage ! Qu'il est mignon !", 120, 26, tail=(100, 56), maxw=130)


# ---------------------------------------------------------------------------
# Page 4: a tough little one
# ---------------------------------------------------------------------------
def p4_zap(c):
    burst_bg(c, 120, 110, (255, 250, 190), (255, 225, 90))
    voltou(c, 128, c.h - 14, 70, facing=-1, expr="closed", arms="up")
    for x, y, a in ((96, 74, -0.5), (150, 64, 0.5), (88, 118, -1.2), (70, 90, -0.9)):
        bolt(c, x, y, 0.9, a)
    person(c, 40, c.h - 8, 100, facing=1, pose="arms_up", expr="hurt")
    c.sfx("BZZZT !", 118, 52, 18, (255, 230, 60))
    c.balloon("Aïe ! Ça pique !", 48, 20, tail=(40, 40), maxw=90)


def p4_throw(c):
    sky(c, c.h - 30)
    ground(c, c.h - 30)
    person(c, 60, c.h - 12, 120, facing=1, pose="throw", expr="determined", talk=True)
    ball(c, 136, 40, 10)
    c.arc(100, 80, 40, 42, 230, 300, (120, 120, 120), 1.4)
    c.arc(100, 84, 46, 46, 235, 295, (120, 120, 120), 1.2)
    tall_grass(c, 0, c.w, c.h + 2, 18, seed=21)
    c.balloon("Poké Ball, vas-y !", 120, 118, tail=(90, 60), maxw=80, shape="shout")


def p4_wobble(c):
    sky(c, 70)
    ground(c, 70)
    tall_grass(c, 0, c.w, 84, 20, seed=31)
    ball(c, 84, 110, 18, tilt=-0.35)
    for s in (-1, 1):
        c.arc(84, 110, 30, 26, 180 + 20 if s < 0 else -20, 180 + 60 if s < 0 else 20,
              INK, 1.4)
        c.arc(84, 110, 36, 32, 180 + 25 if s < 0 else -25, 180 + 55 if s < 0 else 15,
              INK, 1.2)
    c.sfx("Toc... toc...", 84, 80, 14, (255, 255, 255))
    c.balloon("Allez... Allez...", 56, 22, tail=(4, 36), maxw=100)


def p4_escape(c):
    sky(c, 70)
    ground(c, 70)
    tall_grass(c, 0, c.w, 84, 20, seed=41)
    ball(c, 56, 122, 16, opened=True)
    for i in range(5):
        a = -math.pi / 2 + (i - 2) * 0.35
        c.line([(56 + 22 * math.cos(a), 112 + 22 * math.sin(a)),
                (56 + 32 * math.cos(a), 112 + 32 * math.sin(a))], (255, 200, 40), 2)
    voltou(c, 120, 112, 64, facing=1, expr="happy", arms="up")
    c.balloon("Volt volt !", 126, 28, tail=(124, 48), shape="oval")
    c.balloon("Oh non ! Il s'est échappé !", 48, 58, tail=(2, 70), maxw=80)


def p4_bird(c):
    sky(c, c.h - 44, (110, 170, 230), (200, 225, 250))
    cloud(c, 60, 30, 0.8)
    ground(c, c.h - 44)
    tree(c, 24, c.h - 44, 70)
    # shadow of the bird
    c.ellipse(200, c.h - 22, 40, 6, (90, 160, 70), None)
    bird(c, 262, 72, 88, facing=-1, wings="up")
    for i in range(3):
        c.line([(318, 86 + i * 9), (342, 72 + i * 9)], (80, 80, 100), 1.3)
    voltou(c, 176, c.h - 20, 58, facing=1, expr="scared")
    c.sfx("!!", 176, c.h - 96, 18, (255, 80, 60))
    person(c, 64, c.h - 12, 118, facing=1, pose="run", expr="shout")
    c.sfx("KRAAA !", 280, 18, 20, (250, 120, 60))
    c.balloon("Attention !", 96, 34, tail=(72, 64), maxw=90, shape="shout")


# ---------------------------------------------------------------------------
# Page 5: friends
# ---------------------------------------------------------------------------
def p5_shield(c):
    sky(c, c.h - 34)
    ground(c, c.h - 34)
    voltou(c, 84, c.h - 16, 50, facing=1, expr="scared")
    person(c, 156, c.h - 10, 108, facing=1, pose="shield", expr="angry", talk=True)
    bird(c, 280, 46, 60, facing=1, wings="down", angry=False)
    for i in range(3):
        c.line([(226 + i * 4, 64 + i * 8), (246 + i * 4, 60 + i * 8)], (80, 80, 100), 1.3)
    c.balloon("Kraa...", 300, 112, tail=(292, 76), shape="oval")
    c.balloon("Laisse-le tranquille !", 62, 30, tail=(134, 44), maxw=80, shape="shout")


def p5_ok(c):
    sky(c, 100)
    ground(c, 100)
    tall_grass(c, 0, c.w, 108, 14, seed=51)
    person(c, 52, c.h + 46, 150, facing=1, pose="stand", expr="smile", talk=True)
    voltou(c, 130, c.h - 10, 62, facing=-1, expr="smile")
    c.balloon("Tu n'as rien ? Ouf !", 52, 20, tail=(56, 48), maxw=90)
    c.balloon("Volt... ?", 128, 58, tail=(132, 74), shape="oval")


def p5_offer(c):
    sky(c, 100)
    ground(c, 100)
    tall_grass(c, 0, c.w, 108, 14, seed=52)
    person(c, 56, c.h - 8, 100, facing=1, pose="hold", expr="smile", talk=True)
    hx, hy = hand_pos(56, c.h - 8, 100, 1, "hold")
    ball(c, hx + 6, hy - 6, 9)
    voltou(c, 132, c.h - 8, 56, facing=-1, expr="happy", arms="up")
    c.balloon("Tu veux venir avec moi ?", 70, 22, tail=(66, 60), maxw=120)
    c.balloon("Volt !", 136, 72, tail=(134, 86), shape="oval")


def p5_click(c):
    burst_bg(c, c.w / 2, 120, (255, 245, 215), (255, 225, 170))
    person(c, 76, c.h - 6, 150, facing=1, pose="wave", expr="grin_closed")
    hx, hy = hand_pos(76, c.h - 6, 150, 1, "wave")
    ball(c, hx + 2, hy - 12, 13)
    sparkles(c, [(hx - 18, hy - 24, 7), (hx + 20, hy - 28, 8), (hx + 22, hy + 6, 6), (hx - 16, hy + 10, 5)])
    c.sfx("Clic !", 124, 140, 16, (255, 255, 255))
    c.balloon("Youpi ! Bienvenue dans l'équipe !", 70, 24, tail=(66, 58), maxw=120)


def p5_sunset(c):
    c.vgradient(0, c.h - 50, (250, 150, 110), (255, 220, 150))
    sun(c, 130, c.h - 56, 22, (255, 190, 90))
    hills(c, c.h - 56, (120, 170, 110))
    ground(c, c.h - 50, (110, 170, 90))
    house(c, 130, c.h - 50, 44, 34)
    pine(c, 16, c.h - 48, 60, (50, 110, 70))
    c.poly([(60, c.h + 2), (140, c.h - 50), (156, c.h - 50), (110, c.h + 2)], (220, 190, 140), None)
    person(c, 66, c.h - 30, 120, facing=1, pose="wave", expr="grin")
    # Voltou rides on the shoulder
    voltou(c, 36, c.h - 30 - 120 * 0.6 + 4, 32, facing=1, expr="happy", arms="up")
    c.balloon("Mon premier Pokémon : Voltou !", 120, 24, tail=(86, 74), maxw=110)
    c.caption("Fin de l'épisode 1", c.w - 6, c.h - 6, 150, fill=(255, 225, 110), anchor="br")


# ---------------------------------------------------------------------------
# Page layout
# ---------------------------------------------------------------------------
PAGES = {
    1: dict(title="Episode 1 : Mon premier Pokémon",
            rows=[(170, [p1_bedroom]), (160, [p1_mum, p1_cap]), (146, [p1_run])]),
    2: dict(rows=[(150, [p2_outside]), (175, [p2_sorry, p2_sad]), (195, [p2_gift])]),
    3: dict(rows=[(140, [p3_walk]), (170, [p3_rustle, p3_what]), (210, [p3_meet])]),
    4: dict(rows=[(160, [p4_zap, p4_throw]), (150, [p4_wobble, p4_escape]), (210, [p4_bird])]),
    5: dict(rows=[(140, [p5_shield]), (160, [p5_ok, p5_offer]), (220, [p5_click, p5_sunset])],
            split={2: 0.45}),
}
TITLE_H = 38
PROBLEMS = []


def draw_title(page, w, text):
    x0, y0, x1, y1 = MARGIN, MARGIN, w - MARGIN, MARGIN + TITLE_H
    page.rect(x0, y0, x1, y1, (255, 214, 60), INK, 2, r=6)
    page.star(x0 + 16, y0 + TITLE_H / 2, 9, (225, 45, 50), 5, 0.45)
    page.star(x1 - 16, y0 + TITLE_H / 2, 9, (225, 45, 50), 5, 0.45)
    page.sfx(text, w / 2, y0 + TITLE_H / 2 + 1, 16, (255, 255, 255))


def render_page(num):
    layout = PAGES[num]
    w = PAGE_W[num]
    page = Pane(w, PAGE_H)
    y = MARGIN
    if "title" in layout:
        draw_title(page, w, layout["title"])
        y += TITLE_H + GUTTER
    inner = w - 2 * MARGIN
    for r, (h, panels) in enumerate(layout["rows"]):
        n = len(panels)
        avail = inner - GUTTER * (n - 1)
        if n == 2 and r in layout.get("split", {}):
            widths = [int(round(avail * layout["split"][r]))]
        else:
            widths = [avail // n + (1 if i < avail % n else 0) for i in range(n - 1)]
        widths.append(avail - sum(widths))
        x = MARGIN
        for fn, pw in zip(panels, widths):
            pane = Pane(pw, h)
            fn(pane)
            for problem in pane.problems:
                print("page %d, %s: %s" % (num, fn.__name__, problem), file=sys.stderr)
                PROBLEMS.append(problem)
            page.im.paste(pane.im, (x * S, y * S))
            page.rect(x, y, x + pw, y + h, None, INK, 2)
            x += pw + GUTTER
        y += h + GUTTER
    assert y - GUTTER == PAGE_H - MARGIN, (num, y)
    return page.im.resize((w, PAGE_H), Image.LANCZOS)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(here, "..", "assets", "comic"))
    os.makedirs(out, exist_ok=True)
    for num in sorted(PAGES):
        im = render_page(num).convert("RGB")
        path = os.path.join(out, "page%d.jpg" % num)
        im.save(path, "JPEG", quality=88, progressive=False, optimize=False)
        print(path, im.size)
    if PROBLEMS:
        sys.exit("balloons in the way of heads: move them in the panels above")


if __name__ == "__main__":
    main()
