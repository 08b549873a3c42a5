"""The pictures of the main window's commands, for scripts/make_toolbar_icons.py.

A small vocabulary of shapes (a pattern piece, a needle and its stitches, a
seam, scissors, the avatar, a pin, a tape ...) and, for every icon file of
the form, the composition that shows what its command does. Everything is
drawn on the 24 by 24 grid of a tool button: the picture keeps to the box
(3, 3)-(21, 17) above the window-colour stripe; a small badge in the
bottom-right corner tells the command's kind (add, edit, view ...) where
several commands share one subject.

A composition takes a Pen, whose ink is the state's ink and whose mark is
the second colour (the window's colour, or the ink where the tile itself has
that colour), and returns the shapes.
"""

import math

from make_ui_images import Circle, Path, Rect, arc, circular_arrow, double_chevron, straight_arrow


class Pen:
    def __init__(self, ink, mark, tile):
        self.ink, self.mark, self.tile = ink, mark, tile


# --- Geometry. ---

def bezier(*points, steps=16):
    """Points along a quadratic or cubic Bezier curve."""
    out = []
    for i in range(steps + 1):
        t = i / steps
        pts = list(points)
        while len(pts) > 1:
            pts = [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t) for a, b in zip(pts, pts[1:])]
        out.append(pts[0])
    return out


def wave(x0, x1, y, amplitude, periods, steps=32):
    return [(x0 + (x1 - x0) * i / steps, y + amplitude * math.sin(2 * math.pi * periods * i / steps))
            for i in range(steps + 1)]


def dashes(points, dash=1.6, gap=1.3):
    """The pieces of a dashed polyline, as point lists."""
    out, current, drawn, on = [], [points[0]], 0.0, True
    for a, b in zip(points, points[1:]):
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        at = 0.0
        while at < length:
            left = (dash if on else gap) - drawn
            step = min(left, length - at)
            at += step
            drawn += step
            p = (a[0] + (b[0] - a[0]) * at / length, a[1] + (b[1] - a[1]) * at / length)
            if on:
                current.append(p)
            if drawn >= (dash if on else gap) - 1e-9:
                if on and len(current) > 1:
                    out.append(current)
                on, drawn, current = not on, 0.0, [p]
    if on and len(current) > 1:
        out.append(current)
    return out


# --- The vocabulary. ---

def stroke(points, colour, width=1.2, closed=False):
    return Path(points, closed=closed, stroke=colour, width=width)


def dashed(points, colour, width=1.0, dash=1.6, gap=1.3):
    return [stroke(part, colour, width) for part in dashes(points, dash, gap)]


def dot(x, y, colour, r=1.1):
    return Circle(x, y, r, fill=colour)


def handle(x, y, colour, half=1.1):
    """A square grip on an outline's point."""
    return Rect(x - half, y - half, 2 * half, 2 * half, fill=colour)


PIECE = [(0, 0.15), (0.3, 0), (0.5, 0.12), (0.7, 0), (1, 0.15), (0.92, 1), (0.08, 1)]


def piece_points(x, y, w, h):
    """A flat pattern piece (the front of a shirt body): shoulders, neck and a straight hem."""
    return [(x + px * w, y + py * h) for px, py in PIECE]


def piece(x, y, w, h, colour, width=1.2, fill=None, opacity=1.0):
    return Path(piece_points(x, y, w, h), closed=True, stroke=colour, width=width, fill=fill, opacity=opacity)


SHIRT = [(0.3, 0), (0.5, 0.1), (0.7, 0), (1, 0.22), (0.9, 0.42), (0.8, 0.36), (0.8, 1), (0.2, 1), (0.2, 0.36),
         (0.1, 0.42), (0, 0.22)]


def shirt_points(x, y, w, h):
    return [(x + px * w, y + py * h) for px, py in SHIRT]


def shirt(x, y, w, h, colour, width=1.2, fill=None, opacity=1.0):
    """A garment as the 3D window shows it: a shirt with sleeves."""
    return Path(shirt_points(x, y, w, h), closed=True, stroke=colour, width=width, fill=fill, opacity=opacity)


def avatar_points(cx, top, h):
    """The body below the head of a standing figure, h high from the top of the head."""
    u = h / 14
    return [(cx - 1.2 * u, top + 3.4 * u), (cx - 3.6 * u, top + 4.2 * u), (cx - 4.2 * u, top + 9.5 * u),
            (cx - 3.0 * u, top + 9.5 * u), (cx - 2.6 * u, top + 6.2 * u), (cx - 2.4 * u, top + 14 * u),
            (cx + 2.4 * u, top + 14 * u), (cx + 2.6 * u, top + 6.2 * u), (cx + 3.0 * u, top + 9.5 * u),
            (cx + 4.2 * u, top + 9.5 * u), (cx + 3.6 * u, top + 4.2 * u), (cx + 1.2 * u, top + 3.4 * u)]


def avatar(cx, top, h, colour, width=1.1, fill=None, opacity=1.0):
    """A mannequin: head and body."""
    u = h / 14
    return [Circle(cx, top + 1.5 * u, 1.5 * u, stroke=colour, width=width, fill=fill, opacity=opacity),
            Path(avatar_points(cx, top, h), closed=True, stroke=colour, width=width, fill=fill, opacity=opacity)]


def needle(tip, tail, colour, width=1.1):
    """A sewing needle from its point to its eye."""
    dx, dy = tail[0] - tip[0], tail[1] - tip[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    eye = (tail[0] - ux * 1.4, tail[1] - uy * 1.4)
    return [stroke([tip, (tail[0] - ux * 2.6, tail[1] - uy * 2.6)], colour, width),
            Path([(eye[0] - uy * 0.9 + ux * 1.4, eye[1] + ux * 0.9 + uy * 1.4),
                  (eye[0] + uy * 0.9 + ux * 1.4, eye[1] - ux * 0.9 + uy * 1.4),
                  (eye[0] + uy * 0.9 - ux * 1.4, eye[1] - ux * 0.9 - uy * 1.4),
                  (eye[0] - uy * 0.9 - ux * 1.4, eye[1] + ux * 0.9 - uy * 1.4)], closed=True, stroke=colour,
                 width=width * 0.8)]


def seam_pair(a, b, colour, mark, curved=False):
    """Two edges of two pieces and the seam that joins them (dashed rungs)."""
    if curved:
        left = bezier((a, 4), (a - 3, 10), (a, 16))
        right = bezier((b, 4), (b + 3, 10), (b, 16))
    else:
        left = [(a, 4), (a, 16)]
        right = [(b, 4), (b, 16)]
    shapes = [stroke(left, colour, 1.4), stroke(right, colour, 1.4)]
    for y in (6, 10, 14):
        xa = a - (3 * (1 - ((y - 10) / 6) ** 2) * 0.75 if curved else 0)
        xb = b + (3 * (1 - ((y - 10) / 6) ** 2) * 0.75 if curved else 0)
        shapes += dashed([(xa + 1.3, y), (xb - 1.3, y)], mark, 1.0, 1.2, 0.9)
    return shapes


def stitches(points, colour, width=1.2):
    return dashed(points, colour, width, 1.6, 1.2)


def scissors(cx, cy, colour, s=1.0):
    """Open scissors, blades to the right."""
    return [Circle(cx - 3 * s, cy - 2.2 * s, 1.5 * s, stroke=colour, width=1.0),
            Circle(cx - 3 * s, cy + 2.2 * s, 1.5 * s, stroke=colour, width=1.0),
            stroke([(cx - 1.8 * s, cy - 1.4 * s), (cx + 4 * s, cy + 2.4 * s)], colour, 1.1),
            stroke([(cx - 1.8 * s, cy + 1.4 * s), (cx + 4 * s, cy - 2.4 * s)], colour, 1.1)]


def pin(x, y, colour, s=1.0):
    """A pin stuck in at (x, y), its head up and to the right."""
    head = (x + 3.2 * s, y - 4.4 * s)
    return [stroke([(x, y), head], colour, 1.1), Circle(head[0], head[1], 1.6 * s, fill=colour)]


def camera(cx, cy, colour, s=1.0):
    return [Rect(cx - 5 * s, cy - 3 * s, 10 * s, 7 * s, radius=1.2 * s, stroke=colour, width=1.1),
            Path([(cx - 2 * s, cy - 3 * s), (cx - 1 * s, cy - 4.6 * s), (cx + 1.6 * s, cy - 4.6 * s),
                  (cx + 2.6 * s, cy - 3 * s)], stroke=colour, width=1.1),
            Circle(cx, cy + 0.5 * s, 2 * s, stroke=colour, width=1.1)]


def eye(cx, cy, colour, s=1.0):
    upper = bezier((cx - 4 * s, cy), (cx, cy - 4 * s), (cx + 4 * s, cy))
    lower = bezier((cx + 4 * s, cy), (cx, cy + 4 * s), (cx - 4 * s, cy))
    return [Path(upper + lower[1:], closed=True, stroke=colour, width=1.0),
            Circle(cx, cy, 1.3 * s, fill=colour)]


def grid(x, y, w, h, n, m, colour, width=0.8):
    shapes = [Rect(x, y, w, h, stroke=colour, width=width)]
    shapes += [stroke([(x + w * i / n, y), (x + w * i / n, y + h)], colour, width) for i in range(1, n)]
    shapes += [stroke([(x, y + h * j / m), (x + w, y + h * j / m)], colour, width) for j in range(1, m)]
    return shapes


def mesh(x, y, w, h, n, colour, width=0.7):
    """A triangle mesh: a grid with one diagonal in every cell."""
    shapes = grid(x, y, w, h, n, n, colour, width)
    for i in range(n):
        for j in range(n):
            shapes.append(stroke([(x + w * i / n, y + h * (j + 1) / n), (x + w * (i + 1) / n, y + h * j / n)],
                                 colour, width))
    return shapes


def arrow(tail, head, colour, width=1.2, barb=2.6):
    return straight_arrow(tail, head, colour, width, barb)


def double_arrow(a, b, colour, width=1.1, barb=2.2):
    return arrow(a, b, colour, width, barb) + arrow(b, a, colour, width, barb)[1:]


def rotate_arc(cx, cy, r, colour, start=120, end=-150, width=1.2):
    return circular_arrow(cx, cy, r, start, end, colour, width)


def zipper(x, y0, y1, colour, mark):
    shapes = [stroke([(x, y0), (x, y1)], colour, 0.8)]
    y = y0 + 0.8
    side = -1
    while y < y1 - 3.5:
        shapes.append(stroke([(x, y), (x + side * 2.2, y)], colour, 1.1))
        y += 1.4
        side = -side
    shapes.append(Rect(x - 2.0, y1 - 4.2, 4.0, 4.2, radius=1.0, fill=mark))
    return shapes


def button(cx, cy, colour, r=4.0, fill=None):
    shapes = [Circle(cx, cy, r, stroke=colour, width=1.1, fill=fill)]
    for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        shapes.append(Circle(cx + dx * r * 0.3, cy + dy * r * 0.3, r * 0.13 + 0.25, fill=colour))
    return shapes


def swatch(x, y, w, h, colour, mark, n=3):
    """A square of fabric with a woven check."""
    shapes = [Rect(x, y, w, h, stroke=colour, width=1.0)]
    cw, ch = w / n, h / n
    for i in range(n):
        for j in range(n):
            if (i + j) % 2 == 0:
                shapes.append(Rect(x + i * cw, y + j * ch, cw, ch, fill=mark, opacity=0.8))
    return shapes


def tape(points, colour, mark, width=2.6):
    """A measuring tape along a line: a band with ticks."""
    shapes = [stroke(points, mark, width)]
    for part in dashes(points, 0.5, 1.4):
        shapes.append(stroke(part, colour, width * 0.55))
    return shapes


def ruler(a, b, colour, width=1.1):
    """A dimension line: the span with end ticks."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * 1.8, dx / length * 1.8
    return [stroke([a, b], colour, width),
            stroke([(a[0] - nx, a[1] - ny), (a[0] + nx, a[1] + ny)], colour, width),
            stroke([(b[0] - nx, b[1] - ny), (b[0] + nx, b[1] + ny)], colour, width)]


def notch(x, y, colour):
    """A notch cut into a horizontal edge at (x, y)."""
    return [Path([(x - 1.6, y), (x, y + 2.6), (x + 1.6, y)], closed=True, fill=colour)]


def label_tag(x, y, w, h, colour, fill=None):
    """An annotation's label: a tag with a hole and two rules of writing."""
    return [Path([(x, y), (x + w - 2.5, y), (x + w, y + h / 2), (x + w - 2.5, y + h), (x, y + h)], closed=True,
                 stroke=colour, width=1.1, fill=fill),
            Circle(x + w - 2.6, y + h / 2, 0.7, fill=colour),
            stroke([(x + 1.6, y + h / 2 - 1.2), (x + w - 5, y + h / 2 - 1.2)], colour, 0.8),
            stroke([(x + 1.6, y + h / 2 + 1.2), (x + w - 6.5, y + h / 2 + 1.2)], colour, 0.8)]


def cursor(x, y, colour, tile, s=1.0):
    """The selection arrow, its point at (x, y), cut out of what lies below."""
    points = [(0, 0), (0, 7), (1.8, 5.4), (3.1, 8), (4.2, 7.5), (3, 5), (5.2, 5)]
    outline = [(x + px * s, y + py * s) for px, py in points]
    return [Path(outline, closed=True, fill=colour, stroke=tile, width=1.0)]


def pencil_at(tip, colour, tile, length=8.0):
    """A pencil lying at 45 degrees with its point at tip."""
    ux, uy = 1 / math.sqrt(2), -1 / math.sqrt(2)
    vx, vy = -uy, ux

    def at(along, across):
        return (tip[0] + ux * along + vx * across, tip[1] + uy * along + vy * across)
    half = 1.4
    body = [tip, at(2.2, half), at(length, half), at(length, -half), at(2.2, -half)]
    return [Path(body, closed=True, fill=colour, stroke=tile, width=0.8)]


def plus_badge(cx, cy, colour, tile):
    return [Circle(cx, cy, 3.2, fill=tile),
            stroke([(cx - 2.2, cy), (cx + 2.2, cy)], colour, 1.4),
            stroke([(cx, cy - 2.2), (cx, cy + 2.2)], colour, 1.4)]


def check_badge(cx, cy, colour, tile):
    return [Circle(cx, cy, 3.2, fill=tile), stroke([(cx - 2.2, cy), (cx - 0.6, cy + 1.8), (cx + 2.4, cy - 1.8)],
                                                   colour, 1.4)]


def eye_badge(cx, cy, colour, tile):
    return [Rect(cx - 4.6, cy - 2.8, 9.2, 5.6, radius=2.5, fill=tile)] + eye(cx, cy, colour, 1.0)


def cursor_badge(cx, cy, colour, tile):
    return cursor(cx - 1.5, cy - 3.6, colour, tile, 1.0)


def lock(cx, cy, colour, tile):
    return [Rect(cx - 3.2, cy - 3.6, 6.4, 7.2, fill=tile),
            Path(arc(cx, cy - 0.8, 1.8, 0, 180, 10), stroke=colour, width=1.1),
            Rect(cx - 2.6, cy - 0.8, 5.2, 4, radius=0.6, fill=colour)]


def iron(x, y, colour, fill=None):
    """A pressing iron, its sole at y."""
    return [Path([(x, y), (x + 11, y), (x + 11, y - 3), (x + 8, y - 6), (x + 2.5, y - 6), (x, y - 2.5)],
                 closed=True, stroke=colour, width=1.1, fill=fill),
            stroke([(x + 4, y - 6), (x + 4, y - 8), (x + 9.5, y - 8), (x + 9.5, y - 4.5)], colour, 1.1)]


def page(x, y, w, h, colour):
    fold = 3
    return [Path([(x, y), (x + w - fold, y), (x + w, y + fold), (x + w, y + h), (x, y + h)], closed=True,
                 stroke=colour, width=1.1),
            stroke([(x + w - fold, y), (x + w - fold, y + fold), (x + w, y + fold)], colour, 1.0)]


def folder(x, y, w, h, colour):
    return [Path([(x, y + 2), (x, y), (x + 4, y), (x + 5.2, y + 1.4), (x + w, y + 1.4), (x + w, y + h),
                  (x, y + h)], closed=True, stroke=colour, width=1.1),
            stroke([(x, y + 3.2), (x + w, y + 3.2)], colour, 1.0)]


def picture(x, y, w, h, colour, mark):
    """An image: a frame with a hill and a sun."""
    return [Rect(x, y, w, h, stroke=colour, width=1.1),
            Path([(x + 0.8, y + h - 0.8), (x + w * 0.4, y + h * 0.45), (x + w * 0.6, y + h * 0.7),
                  (x + w * 0.75, y + h * 0.55), (x + w - 0.8, y + h - 0.8)], closed=True, fill=mark),
            Circle(x + w * 0.72, y + h * 0.28, 1.1, fill=mark)]


def curved_undo(cx, cy, colour, mirror=False):
    sign = -1 if mirror else 1
    points = [(cx + sign * (p[0] - cx), p[1]) for p in bezier((cx + 5, cy + 5), (cx + 6, cy - 3), (cx - 4, cy - 3))]
    head = points[-1]
    return [stroke(points, colour, 1.4),
            stroke([(head[0] + sign * 2.4, head[1] - 2.6), head, (head[0] + sign * 2.4, head[1] + 2.6)], colour, 1.4)]


def flat_shirt(p, fill=None, opacity=1.0):
    return shirt(4, 3.5, 16, 13.5, p.ink, 1.1, fill, opacity)


def std_piece(p, fill=None, opacity=1.0, width=1.2):
    return piece(4.5, 3.5, 15, 13, p.ink, width, fill, opacity)


def std_avatar(p, fill=None, opacity=1.0):
    return avatar(12, 3, 14, p.ink, 1.1, fill, opacity)


def side_avatar(p, cx=8.5):
    return avatar(cx, 3, 14, p.ink, 1.0)


# Badge corner.
BX, BY = 17.5, 13.5


def add(p):
    return plus_badge(BX, BY, p.mark, p.tile)


def edit(p):
    return cursor_badge(BX, BY, p.ink, p.tile)


def view(p):
    return eye_badge(BX - 0.3, BY + 0.6, p.mark, p.tile)


def done(p):
    return check_badge(BX, BY, p.mark, p.tile)


# --- Compositions by the file's name (without its state ending). ---

def sim_drape(p):
    """Cloth falling over the avatar's shoulders, as the simulation drapes it."""
    body = [(5, 17), (5.5, 10), (8, 8), (10.2, 7.4), (13.8, 7.4), (16, 8), (18.5, 10), (19, 17)]
    cloth = [(4.2, 14.5), (4.8, 9.6), (7.8, 7.2), (10, 6.6), (12, 8), (14, 6.6), (16.2, 7.2), (19.2, 9.6),
             (19.8, 14.5)]
    hem = wave(19.8, 4.2, 14.5, 0.9, 2.5, 20)
    return [Circle(12, 4.6, 2.2, stroke=p.ink, width=1.1), stroke(body, p.ink, 1.0),
            Path(cloth + hem[1:], closed=True, fill=p.mark, opacity=0.75, stroke=p.mark, width=0.8),
            stroke([(8.5, 9), (8, 14)], p.ink, 0.8), stroke([(15.5, 9), (16, 14)], p.ink, 0.8)]


def play_triangle(cx, cy, colour, s=1.0):
    return [Path([(cx - 2.5 * s, cy - 3 * s), (cx + 3.2 * s, cy), (cx - 2.5 * s, cy + 3 * s)], closed=True,
                 fill=colour)]


def pieces_pair(p):
    return [piece(3.5, 5, 7, 9, p.ink, 1.0), piece(13.5, 5, 7, 9, p.ink, 1.0)]


def sewing(p):
    return seam_pair(6, 14, p.ink, p.mark) + needle((14, 16), (20, 4), p.ink)


def free_sewing(p):
    return seam_pair(6, 14, p.ink, p.mark, curved=True) + needle((14.5, 16), (20.5, 4), p.ink)


def one_to_n(p, curved):
    left = bezier((5, 4), (2.5, 10), (5, 16)) if curved else [(5, 4), (5, 16)]
    shapes = [stroke(left, p.ink, 1.4),
              stroke([(14, 3.5), (14, 9)], p.ink, 1.4), stroke([(14, 11), (14, 16.5)], p.ink, 1.4)]
    for y, ty in ((5, 4.5), (8, 8), (12, 12), (15, 15.5)):
        shapes += dashed([(6.4 if not curved else 5.4, y), (12.6, ty)], p.mark, 1.0, 1.2, 0.9)
    shapes += needle((15.5, 16), (20.5, 5), p.ink)
    return shapes


def stitch_line(p, curved=False):
    if curved:
        edge = bezier((4, 15), (9, 2), (20, 8))
        line_ = bezier((6.5, 16), (10.5, 5.5), (20, 11))
    else:
        edge = [(4, 6), (20, 6)]
        line_ = [(4, 9.5), (20, 9.5)]
    return [stroke(edge, p.ink, 1.4)] + stitches(line_, p.mark, 1.3)


def stitch(p):
    return stitch_line(p) + needle((13, 14.5), (19.5, 16.5), p.ink)


def measure_avatar(p, what):
    shapes = side_avatar(p, 7.5)
    if what == "linear":
        shapes += ruler((13.5, 4), (13.5, 16), p.mark)
    elif what == "surface":
        shapes += [stroke(bezier((13, 5), (17, 10), (13, 16)), p.mark, 1.2),
                   dot(13, 5, p.mark), dot(13, 16, p.mark)]
    elif what == "circum":
        shapes = avatar(12, 3, 14, p.ink, 1.0)
        shapes += [Path([(12 + 6 * math.cos(t / 12 * 2 * math.pi), 10 + 1.8 * math.sin(t / 12 * 2 * math.pi))
                         for t in range(13)], stroke=p.mark, width=1.3)]
    elif what == "circum_surface":
        shapes = avatar(12, 3, 14, p.ink, 1.0)
        shapes += [Path([(12 + 6 * math.cos(t / 24 * 2 * math.pi),
                          10 + 1.8 * math.sin(t / 24 * 2 * math.pi) + 0.7 * math.sin(t / 24 * 8 * math.pi))
                         for t in range(25)], stroke=p.mark, width=1.2)]
    elif what == "height":
        shapes += ruler((14, 3), (14, 17), p.mark) + [stroke([(16, 3), (19, 3)], p.mark, 0.9),
                                                       stroke([(16, 17), (19, 17)], p.mark, 0.9)]
    return shapes


def lasso(cx, cy, colour):
    loop = [(cx + 6 * math.cos(t / 20 * 2 * math.pi) * (1 + 0.15 * math.sin(t / 20 * 6 * math.pi)),
             cy + 4.2 * math.sin(t / 20 * 2 * math.pi)) for t in range(21)]
    return dashed(loop, colour, 1.0) + [stroke(bezier((cx - 3, cy + 4), (cx - 4, cy + 6), (cx - 1.5, cy + 7)),
                                               colour, 1.0)]


def dense_mesh(p, n):
    return [Path(shirt_points(4, 3.5, 16, 13.5), closed=True, stroke=p.ink, width=1.1)] + mesh(
        8, 7.5, 8, 8, n, p.mark, 0.6)


def puckers(x0, x1, y, colour, amplitude=1.2, periods=4):
    return stroke(wave(x0, x1, y, amplitude, periods), colour, 1.2)


def pleats(p):
    zig = [(4, 14), (7, 6), (10, 14), (13, 6), (16, 14), (19, 6)]
    return [stroke(zig, p.ink, 1.2), stroke([(4, 16), (20, 16)], p.ink, 1.0),
            Path([(7, 6), (10, 14), (13, 6)], closed=True, fill=p.mark, opacity=0.6)]


def tack(cx, cy, colour, half=1.8):
    return [stroke([(cx - half, cy - half), (cx + half, cy + half)], colour, 1.3),
            stroke([(cx - half, cy + half), (cx + half, cy - half)], colour, 1.3)]


def two_layers(p):
    return [stroke([(4, 7), (20, 7)], p.ink, 1.3), stroke([(4, 13), (20, 13)], p.ink, 1.3)]


def line_tack(p):
    shapes = [stroke([(4, 6), (20, 6)], p.ink, 1.3), stroke([(4, 14), (20, 14)], p.ink, 1.3),
              stroke([(5, 10), (19, 10)], p.mark, 1.0)]
    for x in (6.5, 12, 17.5):
        shapes += tack(x, 10, p.mark, 1.5)
    return shapes


def piping(p):
    edge = bezier((4, 16), (6, 5), (20, 5))
    return [stroke(edge, p.ink, 3.4), stroke(edge, p.tile, 1.6), stroke(bezier((6, 17), (8, 8), (20, 8)), p.mark,
                                                                        1.0)]


def binding(p):
    return [stroke([(4, 10), (17, 10)], p.ink, 1.4),
            Path([(20, 6.5), (8, 6.5), (8, 13.5), (20, 13.5)], stroke=p.mark, width=1.6),
            stroke([(8, 6.5), (8, 13.5)], p.mark, 1.6)]


def chalk(p):
    return [std_piece(p, width=1.0)] + dashed(bezier((6, 14), (10, 5), (18, 9)), p.mark, 1.3)


def cut_line(p):
    return [std_piece(p, width=1.0)] + dashed([(12, 4), (12, 17)], p.mark, 1.3, 1.8, 1.2)


def avatar_line(p):
    return std_avatar(p) + dashed([(6.5, 8), (12, 10.5), (17.5, 8)], p.mark, 1.3, 1.5, 1.0)


def grading(p):
    return [piece(9, 8.5, 6, 5, p.mark, 0.9), piece(6.8, 6, 10.4, 8.5, p.ink, 0.9), piece(4.5, 3.5, 15, 13, p.ink,
                                                                                           1.0)]


def zip_shape(p):
    return zipper(12, 3, 17, p.ink, p.mark)


def garment_tape(p, kind):
    shapes = [flat_shirt(p)]
    if kind == "linear":
        shapes += ruler((6, 8), (18, 8), p.mark)
    elif kind == "round":
        shapes += [Path([(12 + 5 * math.cos(t / 16 * 2 * math.pi), 12.5 + 1.5 * math.sin(t / 16 * 2 * math.pi))
                         for t in range(17)], stroke=p.mark, width=1.3)]
    return shapes


def symbol_star(cx, cy, r, colour):
    points = []
    for i in range(10):
        radius = r if i % 2 == 0 else r * 0.45
        angle = math.pi / 2 + i * math.pi / 5
        points.append((cx + radius * math.cos(angle), cy - radius * math.sin(angle)))
    return Path(points, closed=True, fill=colour)


def clip_to_box(points, x0, y0, x1, y1):
    """A convex polygon cut to the box (Sutherland-Hodgman)."""
    def cut(points, inside, meet):
        out = []
        for a, b in zip(points, points[1:] + points[:1]):
            if inside(b):
                if not inside(a):
                    out.append(meet(a, b))
                out.append(b)
            elif inside(a):
                out.append(meet(a, b))
        return out

    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)
    for inside, meet in ((lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                         (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))):
        points = cut(points, inside, meet)
        if not points:
            break
    return points


def fit_bands(p, colours, diagonal=False):
    """A shirt filled with the bands of a map."""
    x0, y0, x1, y1 = 4, 3.5, 20, 17
    shapes = []
    for i, colour in enumerate(colours):
        if diagonal:
            w = (x1 - x0 + 8) / len(colours)
            band = [(x0 - 8 + i * w, y1), (x0 - 8 + (i + 1) * w, y1), (x0 + (i + 1) * w, y0), (x0 + i * w, y0)]
        else:
            h = (y1 - y0) / len(colours)
            band = [(x0, y0 + i * h), (x1, y0 + i * h), (x1, y0 + (i + 1) * h), (x0, y0 + (i + 1) * h)]
        shapes.append(Path(clip_to_box(band, x0, y0, x1, y1), closed=True, fill=colour, opacity=0.85))
    # The tile's colour over the bands outside the shirt, then its outline.
    outline = shirt_points(4, 3.5, 16, 13.5)
    cover = [(3.5, 3), (20.5, 3), (20.5, 17.5), (3.5, 17.5), (3.5, 3)] + outline[::-1] + [outline[-1]]
    return shapes + [Path(cover, closed=True, fill=p.tile), flat_shirt(p)]


MAP = ("#3D8FD9", "#5DB85D", "#E8D20C", "#E8500C")


def bond(p):
    return [Rect(4, 6, 16, 3, stroke=p.ink, width=1.0), Rect(4, 11.5, 16, 3, stroke=p.ink, width=1.0)] + [
        dot(x, 10.2, p.mark, 0.8) for x in (6, 9, 12, 15, 18)]


def uv_grid(p, bent=False):
    shapes = grid(5, 4, 12, 12, 3, 3, p.ink, 0.9)
    if bent:
        shapes += [stroke([(9, 4), (10.5, 9.5), (9, 12), (9, 16)], p.mark, 1.1),
                   stroke([(5, 8), (10.5, 9.5), (17, 8)], p.mark, 1.1), handle(10.5, 9.5, p.mark)]
    return shapes


def viewport(p, panel):
    shapes = [Rect(4, 4.5, 16, 12, stroke=p.ink, width=1.2)]
    if panel:
        shapes += [Rect(4, 4.5, 5, 12, fill=p.ink, opacity=0.5)]
    else:
        shapes += [Rect(7.5, 7.5, 9, 6, fill=p.mark, opacity=0.7)]
    return shapes


PICTOGRAMS = {
    # Simulation.
    "ToolBar/Toolbar_3D_Simulation": lambda p: sim_drape(p) + play_triangle(BX, BY + 0.5, p.ink, 0.9),
    "ToolBar/Toolbar_3D_Simulation_Complete": lambda p: sim_drape(p) + done(p),
    "ToolBar/Toolbar_3D_Simulation_Nonlinear": lambda p: sim_drape(p) + [
        Rect(13, 10.5, 9, 6, radius=2, fill=p.tile), stroke(wave(14, 21, 13.5, 1.8, 1.0), p.ink, 1.3)],
    "ToolBar/Toolbar_3D_Replace_3D": lambda p: side_avatar(p, 7.5) + [piece(13, 5, 7, 8, p.mark, 1.0)] +
    rotate_arc(16.5, 9, 5.5, p.ink, 200, -20, 1.0),
    "ToolBar/Toolbar_3D_Replace_2D": lambda p: side_avatar(p, 7.5) + [
        dot(15, 6, p.mark), dot(18.5, 9, p.mark), dot(15, 12, p.mark), dot(18.5, 15, p.mark)],
    "ToolBar/Toolbar_2D_Sync": lambda p: pieces_pair(p) + double_arrow((8, 16.5), (16, 16.5), p.mark, 1.0, 1.8),
    "ToolBar/toolbar_2d_sync_02refresh": lambda p: [piece(7.5, 6.5, 9, 8, p.ink, 1.0)] + rotate_arc(
        12, 10.5, 7, p.mark, 110, -200, 1.2),
    # Pattern pieces.
    "ToolBar/Toolbar_2D_Pattern_Edit": lambda p: [std_piece(p)] + cursor(10.5, 7, p.mark, p.tile, 1.2),
    "ToolBar/Toolbar_2D_Pattern_Transform": lambda p: [piece(6.5, 6, 11, 9, p.ink, 1.0)] + dashed(
        [(4.5, 4), (19.5, 4), (19.5, 17), (4.5, 17), (4.5, 4)], p.mark, 0.8, 1.2, 1.0) + [
        handle(x, y, p.mark, 1.0) for x, y in ((4.5, 4), (19.5, 4), (19.5, 17), (4.5, 17))],
    "ToolBar/Toolbar_2D_Pattern_DotTransform": lambda p: [stroke([(5, 15), (12, 5), (19, 13)], p.ink, 1.1)] +
    dashed([(9, 3.5), (15, 3.5), (15, 7.5), (9, 7.5), (9, 3.5)], p.mark, 0.8, 1.0, 0.8) + [
        handle(12, 5, p.mark), handle(5, 15, p.ink, 0.9), handle(19, 13, p.ink, 0.9)],
    "ToolBar/Toolbar_2D_Shape_Polygon": lambda p: [
        stroke([(5, 16), (4, 8), (10, 4), (19, 6), (18, 16)], p.ink, 1.2, closed=True)] + [
        handle(x, y, p.mark) for x, y in ((5, 16), (4, 8), (10, 4), (19, 6), (18, 16))],
    "ToolBar/Toolbar_2D_Shape_Square": lambda p: [Rect(5, 5, 14, 11, stroke=p.ink, width=1.2)] + [
        handle(x, y, p.mark) for x, y in ((5, 5), (19, 5), (19, 16), (5, 16))],
    "ToolBar/Toolbar_2D_Shape_Circle": lambda p: [Circle(12, 10.5, 6.5, stroke=p.ink, width=1.2)] + [
        handle(x, y, p.mark) for x, y in ((12, 4), (18.5, 10.5), (12, 17), (5.5, 10.5))],
    "ToolBar/Toolbar_2D_Shape_Inner_Polygon": lambda p: [std_piece(p, width=1.0), stroke(
        [(9, 13), (8.5, 9), (12, 7), (15.5, 9), (15, 13)], p.mark, 1.2, closed=True)],
    "ToolBar/Toolbar_2D_Shape_Inner_Square": lambda p: [std_piece(p, width=1.0),
                                                        Rect(8.5, 7.5, 7, 6, stroke=p.mark, width=1.2)],
    "ToolBar/Toolbar_2D_Shape_Inner_Circle": lambda p: [std_piece(p, width=1.0),
                                                        Circle(12, 10.5, 3.5, stroke=p.mark, width=1.2)],
    "ToolBar/Toolbar_2D_Shape_Dart": lambda p: [stroke(
        [(5.1, 16.5), (5, 5), (8, 3.5), (12, 5), (16, 3.5), (19, 5), (18.9, 16.5), (14, 16.5), (12, 9), (10, 16.5),
         (5.1, 16.5)], p.ink, 1.2), Path([(10, 16.5), (12, 9), (14, 16.5)], closed=True, fill=p.mark, opacity=0.7)],
    "ToolBar/Toolbar_2D_Shape_Trace": lambda p: dashed(piece_points(4.5, 3.5, 15, 13) + [(4.5 + 0.0, 3.5 + 1.95)],
                                                       p.ink, 1.0) + [
        piece(7.5, 6.5, 9, 8, p.mark, 0.8, fill=p.mark, opacity=0.55)] + pencil_at((17, 14), p.ink, p.tile),
    "ToolBar/Toolbar_2D_Curve_Add": lambda p: [stroke([(4, 14), (20, 7)], p.ink, 1.2), handle(4, 14, p.ink),
                                               handle(20, 7, p.ink), dot(12, 10.5, p.mark, 1.5)] + plus_badge(
        11, 5, p.mark, p.tile),
    "ToolBar/Toolbar_2D_Curve_Edit": lambda p: [stroke(bezier((4, 16), (9, 2), (20, 15)), p.ink, 1.2),
                                                stroke([(4, 8), (17, 5)], p.mark, 0.9), handle(10.5, 6.5, p.mark),
                                                dot(4, 8, p.mark, 0.9), dot(17, 5, p.mark, 0.9)],
    "ToolBar/Toolbar_2D_Curve_Point": lambda p: [stroke(bezier((4, 16), (11, 0), (20, 16)), p.ink, 1.2),
                                                 dot(12, 8, p.mark, 1.8)] + double_arrow((7, 4), (17, 4), p.mark,
                                                                                        0.9, 1.8),
    "ToolBar/Toolbar_2D_Curve_RoundCorner": lambda p: [stroke([(5, 16), (5, 11)] + arc(11, 11, 6, 180, 90, 10) +
                                                              [(19, 5)], p.ink, 1.3)] + dashed(
        [(5, 11), (5, 5), (11, 5)], p.mark, 0.9, 1.0, 0.9),
    "ToolBar/Toolbar_2D_Sublayer": lambda p: [piece(8, 7, 12, 10, p.ink, 1.0, fill=p.tile),
                                              piece(4, 3.5, 12, 10, p.mark, 1.0, fill=p.tile)],
    "ToolBar/Toolbar_2D_Slash_And_Spread": lambda p: [
        stroke([(10.5, 4), (4, 5), (4.5, 16.5), (10.5, 16.5)], p.ink, 1.2),
        stroke([(13.5, 4), (20, 5), (19.5, 16.5), (13.5, 16.5)], p.ink, 1.2)] + dashed(
        [(10.5, 4), (10.5, 16.5)], p.mark, 1.0) + dashed([(13.5, 4), (13.5, 16.5)], p.mark, 1.0) + double_arrow(
        (8, 10.5), (16, 10.5), p.mark, 1.0, 1.6),
    "ToolBar/Toolbar_2D_Seam_Allowance": lambda p: [piece(7, 6, 10, 9, p.ink, 1.1)] + dashed(
        piece_points(4.5, 3.5, 15, 13.5) + [piece_points(4.5, 3.5, 15, 13.5)[0]], p.mark, 1.1, 1.4, 1.0),
    "ToolBar/Toolbar_2D_Notch_Edit": lambda p: [stroke([(4, 8), (20, 8)], p.ink, 1.3)] + notch(8, 8, p.mark) +
    notch(16, 8, p.mark) + [stroke([(4, 14), (20, 14)], p.ink, 0.8)],
    "ToolBar/Toolbar_2D_Pattern_Symbol": lambda p: [std_piece(p, width=1.0), symbol_star(12, 10.5, 4.2, p.mark)],
    "ToolBar/Toolbar_2D_Pattern_Symbol_Instruction": lambda p: [std_piece(p, width=1.0)] + arrow(
        (8, 13), (16, 8), p.mark, 1.3) + [dot(8, 13, p.mark, 1.2)],
    "ToolBar/Toolbar_2D_Grading_View": lambda p: grading(p) + view(p),
    "ToolBar/Toolbar_2D_Grading_Edit": lambda p: grading(p) + edit(p),
    "ToolBar/Toolbar_2D_Block_Show_Line": lambda p: [Rect(4, 4, 16, 12, stroke=p.ink, width=1.1)] + dashed(
        [(12, 4), (12, 16)], p.mark, 1.1) + dashed([(4, 10), (20, 10)], p.mark, 1.1),
    "ToolBar/Toolbar_2D_Block_Show_Block": lambda p: [Rect(4, 4, 7.5, 5.5, fill=p.mark), Rect(12.5, 4, 7.5, 5.5,
                                                                                          fill=p.ink),
                                                      Rect(4, 10.5, 7.5, 5.5, fill=p.ink),
                                                      Rect(12.5, 10.5, 7.5, 5.5, fill=p.mark)],
    # Sewing.
    "ToolBar/Toolbar_Common_Sewing_Normal": sewing,
    "ToolBar/Toolbar_Common_Sewing_Free": free_sewing,
    "ToolBar/Toolbar_Common_Sewing_Edit": lambda p: seam_pair(5, 13, p.ink, p.mark) + edit(p),
    "ToolBar/Toolbar_Common_Sewing_View": lambda p: seam_pair(5, 13, p.ink, p.mark) + view(p),
    "ToolBar/Toolbar_Common_Sewing_Check": lambda p: seam_pair(5, 13, p.ink, p.mark) + done(p),
    "ToolBar/Toolbar_Common_Sewing_MN_Normal": lambda p: one_to_n(p, False),
    "ToolBar/Toolbar_Common_Sewing_MN_Free": lambda p: one_to_n(p, True),
    "ToolBar/toolbar_common_sewing_04end": lambda p: [stroke([(4, 5), (4, 15), (20, 15)], p.ink, 1.3),
                                                      stroke([(20, 12), (7, 12), (7, 5)], p.mark, 1.1)] + stitches(
        [(9.5, 9.5), (20, 9.5)], p.ink, 1.0),
    # Stitches.
    "ToolBar/Toolbar_Common_Stitch_Normal": stitch,
    "ToolBar/Toolbar_Common_Stitch_Free": lambda p: stitch_line(p, True),
    "ToolBar/Toolbar_Common_Stitch_Edit": lambda p: stitch_line(p) + edit(p),
    "ToolBar/Toolbar_Common_Stitch_View": lambda p: stitch_line(p) + view(p),
    "ToolBar/Toolbar_Common_Stitch_Sewing": lambda p: [stroke([(5, 4), (5, 16)], p.ink, 1.4),
                                                       stroke([(15, 4), (15, 16)], p.ink, 1.4)] + stitches(
        [(8, 4), (8, 16)], p.mark) + stitches([(12, 4), (12, 16)], p.mark) + needle((17, 15), (20.5, 4), p.ink),
    # Fabric and prints.
    "ToolBar/Toolbar_Common_Texture_View": lambda p: swatch(4, 4, 11, 11, p.ink, p.mark) + view(p),
    "ToolBar/Toolbar_Common_Texture_Add": lambda p: picture(4, 4, 13, 10, p.ink, p.mark) + add(p),
    "ToolBar/Toolbar_Common_Texture_Transform": lambda p: picture(6, 6, 12, 9, p.ink, p.mark) + dashed(
        [(4, 4), (20, 4), (20, 17), (4, 17), (4, 4)], p.ink, 0.8, 1.2, 1.0) + [
        handle(x, y, p.mark, 1.0) for x, y in ((4, 4), (20, 4), (20, 17), (4, 17))],
    "ToolBar/Toolbar_Common_Texture_Snap": lambda p: swatch(4, 4, 9, 9, p.ink, p.mark) + [
        Rect(10, 8.5, 12, 9, radius=1.5, fill=p.tile)] + camera(16, 13, p.ink, 0.9),
    "ToolBar/Toolbar_UV_Snap": lambda p: uv_grid(p) + [Rect(10, 8.5, 12, 9, radius=1.5, fill=p.tile)] + camera(
        16, 13, p.mark, 0.9),
    "ToolBar/Toolbar_2D_UV_View": lambda p: uv_grid(p) + view(p),
    "ToolBar/Toolbar_2D_UV_Edit": lambda p: uv_grid(p, bent=True),
    "ToolBar/Toolbar_Common_Selvage": lambda p: [std_piece(p, width=1.0)] + double_arrow((12, 5.5), (12, 15.5),
                                                                                         p.mark, 1.2, 2.2),
    "ToolBar/Toolbar_Common_Steam": lambda p: [stroke([(4, 16), (20, 16)], p.ink, 1.3)] + [
        stroke([(x + 0.8 * math.sin(t / 3), 14 - t) for t in range(11)], p.mark, 1.1) for x in (7, 12, 17)],
    "ToolBar/Toolbar_2D_Annotation_Add": lambda p: label_tag(4, 5, 13, 8, p.ink) + add(p),
    "ToolBar/Toolbar_2D_Annotation_View": lambda p: label_tag(4, 5, 13, 8, p.ink) + view(p),
    "ToolBar/Toolbar_2D_Annotation_Edit": lambda p: label_tag(4, 4, 13, 8, p.ink) + double_arrow(
        (13, 15.5), (20, 15.5), p.mark, 1.0, 1.6) + double_arrow((16.5, 12), (16.5, 17.5), p.mark, 1.0, 1.6),
    # Pleats and puckering.
    "ToolBar/Toolbar_2D_Pleat_Fold": pleats,
    "ToolBar/Toolbar_2D_Pleat_Sewing": lambda p: pleats(p) + [Rect(13, 9, 9, 8.5, radius=2, fill=p.tile)] + needle(
        (14, 16.5), (21, 10), p.ink),
    "ToolBar/Toolbar_2D_Puckering_Edit": lambda p: [stroke([(4, 6), (20, 6)], p.ink, 1.2),
                                                    puckers(4, 20, 10, p.mark)] + edit(p),
    "ToolBar/Toolbar_2D_Puckering_Segment": lambda p: [stroke([(4, 6), (20, 6)], p.ink, 1.2),
                                                       puckers(4, 20, 10.5, p.mark), handle(4, 6, p.ink),
                                                       handle(20, 6, p.ink), puckers(4, 20, 15, p.mark)],
    "ToolBar/Toolbar_2D_Puckering_Seamline": lambda p: [stroke([(4, 5), (20, 5)], p.ink, 1.4)] + stitches(
        [(4, 8.5), (20, 8.5)], p.ink, 1.0) + [puckers(4, 20, 13, p.mark, 1.6, 3)],
    "ToolBar/Toolbar_2D_Puckering_View": lambda p: [puckers(4, 20, 6, p.ink), puckers(4, 13, 10.5, p.mark, 1.2, 2)] +
    view(p),
    # Sketches.
    "ToolBar/Toolbar_Spac_FreeFormPen": lambda p: [stroke(wave(4, 14, 13, 2.2, 1.5), p.mark, 1.2)] + pencil_at(
        (14, 13), p.ink, p.tile, 9),
    "ToolBar/Toolbar_Spac_PolyPen": lambda p: [stroke([(4, 15), (7, 8), (11, 12), (14, 13)], p.mark, 1.2),
                                               handle(7, 8, p.mark, 0.9), handle(11, 12, p.mark, 0.9)] + pencil_at(
        (14, 13), p.ink, p.tile, 9),
    "ToolBar/Toolbar_Spac_Comment": lambda p: [Path(
        [(4, 4), (20, 4), (20, 13), (10, 13), (6, 17), (7, 13), (4, 13)], closed=True, stroke=p.ink, width=1.1),
        dot(8, 8.5, p.mark, 1), dot(12, 8.5, p.mark, 1), dot(16, 8.5, p.mark, 1)],
    "ToolBar/Toolbar_Spac_Edit": lambda p: [stroke(wave(4, 16, 9, 3, 1.2), p.mark, 1.2)] + edit(p),
    # Measures on the avatar.
    "ToolBar/Toolbar_3D_Measure_Linear_Basic": lambda p: measure_avatar(p, "linear"),
    "ToolBar/Toolbar_3D_Measure_Linear_Surface": lambda p: measure_avatar(p, "surface"),
    "ToolBar/Toolbar_3D_Measure_Circum_Basic": lambda p: measure_avatar(p, "circum"),
    "ToolBar/Toolbar_3D_Measure_Circum_Surface": lambda p: measure_avatar(p, "circum_surface"),
    "ToolBar/Toolbar_3D_Measure_Linear_Height": lambda p: measure_avatar(p, "height"),
    "ToolBar/Toolbar_3D_Measure_Edit": lambda p: measure_avatar(p, "linear") + edit(p),
    "ToolBar/Toolbar_3D_Round_Garment_Measure": lambda p: garment_tape(p, "round"),
    "ToolBar/Toolbar_3D_Garment_Measure_Linear_Distance": lambda p: garment_tape(p, "linear"),
    "ToolBar/Toolbar_3D_Garment_Measure_Edit": lambda p: garment_tape(p, "linear") + edit(p),
    # Selecting, moving and pinning in 3D.
    "ToolBar/Toolbar_3D_Select_Move": lambda p: [piece(6, 5.5, 12, 10, p.ink, 1.0)] + double_arrow(
        (4, 10.5), (20, 10.5), p.mark, 1.1, 2) + double_arrow((12, 3), (12, 17.5), p.mark, 1.1, 2),
    "ToolBar/Toolbar_3D_Mesh_Select_Box": lambda p: mesh(7, 7, 9, 7, 2, p.ink) + dashed(
        [(4, 4), (19, 4), (19, 16.5), (4, 16.5), (4, 4)], p.mark, 1.0),
    "ToolBar/Toolbar_3D_Mesh_Pin_Box": lambda p: dashed([(4, 4), (15, 4), (15, 15), (4, 15), (4, 4)], p.mark,
                                                        1.0) + pin(9.5, 11, p.ink) + pin(14, 15, p.ink, 0.8),
    "ToolBar/Toolbar_3D_Mesh_Select_Lasso": lambda p: mesh(8, 7.5, 8, 5.5, 2, p.ink) + lasso(12, 10, p.mark),
    "ToolBar/Toolbar_3D_Mesh_Pin_Lasso": lambda p: lasso(11, 9.5, p.mark) + pin(10, 11.5, p.ink),
    "ToolBar/toolbar_3d_point_selection": lambda p: mesh(4, 4, 10, 10, 2, p.ink) + [dot(9, 9, p.mark, 1.6)] +
    cursor(11, 10, p.ink, p.tile, 1.1),
    "ToolBar/toolbar_3d_point_pinning": lambda p: mesh(4, 6, 10, 10, 2, p.ink) + [Circle(9, 11, 3, fill=p.tile)] +
    pin(9, 11, p.mark, 1.2),
    "ToolBar/toolbar_3d_04gluepattern": lambda p: two_layers(p) + [
        Path(bezier((12, 4), (9, 9), (12, 12)) + bezier((12, 12), (15, 9), (12, 4)), closed=True, fill=p.mark)],
    # Garment details.
    "ToolBar/Toolbar_3D_Press": lambda p: [stroke([(4, 17), (20, 17)], p.ink, 1.2)] + iron(6, 14, p.ink, p.mark),
    "ToolBar/Toolbar_3D_Fold": lambda p: [Path([(4, 16), (4, 5), (12, 5), (12, 16)], closed=True, stroke=p.ink,
                                               width=1.1),
                                          Path([(12, 5), (19, 8), (19, 17), (12, 16)], closed=True, stroke=p.mark,
                                               width=1.1, fill=p.mark, opacity=0.45)],
    "ToolBar/Toolbar_3D_Piping_Add": lambda p: piping(p) + add(p),
    "ToolBar/Toolbar_3D_Piping_Edit": lambda p: piping(p) + edit(p),
    "ToolBar/Toolbar_3D_Tack_Add": lambda p: two_layers(p) + tack(10, 10, p.mark, 2.2) + add(p),
    "ToolBar/Toolbar_3D_Tack_Avatar": lambda p: side_avatar(p, 7.5) + [stroke([(14, 4), (14, 16)], p.ink, 1.3)] +
    tack(11, 10, p.mark, 2.0),
    "ToolBar/Toolbar_3D_Tack_Edit": lambda p: two_layers(p) + tack(10, 10, p.mark, 2.2) + edit(p),
    "ToolBar/Toolbar_3D_Tack_Line_Add": lambda p: line_tack(p),
    "ToolBar/Toolbar_3D_Tack_Line_Avatar": lambda p: side_avatar(p, 7) + [stroke([(15, 4), (15, 16)], p.ink,
                                                                                 1.3)] + [
        stroke([(12.5, 5), (12.5, 15)], p.mark, 0.9)] + tack(12.5, 6.5, p.mark, 1.3) + tack(12.5, 13.5, p.mark, 1.3),
    "ToolBar/Toolbar_3D_Tack_Line_Edit": lambda p: line_tack(p) + edit(p),
    "ToolBar/Toolbar_3D_Button_Add": lambda p: button(10, 9.5, p.ink, 5) + add(p),
    "ToolBar/Toolbar_3D_Button_Hole": lambda p: [
        Rect(4.5, 8, 15, 5, radius=2.5, stroke=p.ink, width=1.2), stroke([(7.5, 10.5), (16.5, 10.5)], p.mark, 1.2),
        stroke([(6.5, 6.5), (6.5, 14.5)], p.ink, 1.0), stroke([(17.5, 6.5), (17.5, 14.5)], p.ink, 1.0)],
    "ToolBar/Toolbar_3D_Button_Lock": lambda p: button(10, 9.5, p.ink, 5) + lock(BX, BY, p.mark, p.tile),
    "ToolBar/Toolbar_3D_Button_Edit": lambda p: button(10, 9.5, p.ink, 5) + edit(p),
    "ToolBar/Toolbar_3D_Baseline_Add": lambda p: chalk(p) + add(p),
    "ToolBar/Toolbar_3D_Bseline_Edit": lambda p: chalk(p) + edit(p),
    "ToolBar/Toolbar_3D_SeamTape": lambda p: [stroke([(4, 5), (20, 5)], p.ink, 1.2), stroke([(4, 15), (20, 15)],
                                                                                              p.ink, 1.2),
                                              Rect(4, 8, 16, 4, fill=p.mark, opacity=0.8)] + stitches(
        [(4, 10), (20, 10)], p.ink, 0.9),
    "ToolBar/Toolbar_3D_Tape_Linear": lambda p: side_avatar(p, 7.5) + tape([(13.5, 4), (13.5, 16.5)], p.tile,
                                                                           p.mark),
    "ToolBar/Toolbar_3D_Tape_Circum": lambda p: avatar(12, 3, 14, p.ink, 1.0) + tape(
        [(12 + 7 * math.cos(t / 16 * math.pi), 10 + 2 * math.sin(t / 16 * math.pi)) for t in range(17)], p.tile,
        p.mark),
    "ToolBar/Toolbar_3D_Tape_Edit": lambda p: side_avatar(p, 7.5) + tape([(13.5, 4), (13.5, 11)], p.tile, p.mark) +
    edit(p),
    "ToolBar/Toolbar_3D_Tape_Avatar": lambda p: side_avatar(p, 7) + [stroke([(13, 4), (13, 16.5)], p.mark, 1.2)] +
    pin(13, 7, p.ink, 0.8) + pin(13, 14, p.ink, 0.8),
    "ToolBar/Toolbar_3D_Zipper_Add": zip_shape,
    "ToolBar/Toolbar_3D_Binding_Add": lambda p: binding(p) + add(p),
    "ToolBar/Toolbar_3D_Binding_Edit": lambda p: binding(p) + edit(p),
    # Resolution of the garment.
    "ToolBar/Toolbar_3D_Garment_Hi": lambda p: dense_mesh(p, 4),
    "ToolBar/Toolbar_3D_Garment_Res": lambda p: dense_mesh(p, 1),
    "ToolBar/Toolbar_3D_Garment_Custom": lambda p: dense_mesh(p, 2) + [
        Rect(13, 10, 9, 7.5, radius=2, fill=p.tile), stroke([(14, 13.5), (21, 13.5)], p.ink, 1.0),
        Circle(17.5, 13.5, 1.6, fill=p.mark)],
    # Cut lines.
    "ToolBar/Toolbar_3D_Cut_Line_Draw": lambda p: cut_line(p) + [Rect(12.5, 9, 9.5, 8.5, radius=2, fill=p.tile)] +
    scissors(17, 13, p.ink, 0.8),
    "ToolBar/Toolbar_3D_Cut_Line_Edit": lambda p: cut_line(p) + edit(p),
    "ToolBar/Toolbar_3D_Line_Avatar_Add": lambda p: avatar_line(p) + pencil_at((15, 14), p.ink, p.tile, 7),
    "ToolBar/Toolbar_3D_Line_Avatar_Edit": lambda p: avatar_line(p) + edit(p),
    "ToolBar/Toolbar_3D_Line_Avatar_Flattening": lambda p: avatar(6.5, 3, 13, p.ink, 1.0) + arrow(
        (10.5, 10), (14.5, 10), p.mark, 1.1, 1.8) + [piece(15, 6, 6, 8, p.mark, 1.1)],
    # Animation.
    "ToolBar/Toolbar_3D_Motion_Play": lambda p: side_avatar(p, 8) + play_triangle(17, 10, p.mark, 1.2),
    "ToolBar/Toolbar_3D_Motion_Stop": lambda p: side_avatar(p, 8) + [Rect(13.5, 7, 6.5, 6.5, fill=p.mark)],
    "ToolBar/toolbar_3d_avt_02morph": lambda p: avatar(6.5, 6, 10, p.ink, 1.0) + arrow((10, 11), (13.5, 11), p.mark,
                                                                                      1.0, 1.6) + avatar(
        17, 3, 14, p.mark, 1.1),
    # Menus and panels.
    "TitleBar/titlebar_menu_new": lambda p: page(6, 3.5, 11, 14, p.ink) + add(p),
    "TitleBar/titlebar_menu_print": lambda p: [Rect(7, 3.5, 10, 5, stroke=p.ink, width=1.0),
                                               Rect(4, 8, 16, 6.5, radius=1.2, stroke=p.ink, width=1.1),
                                               Rect(7, 12, 10, 5, fill=p.tile, stroke=p.ink, width=1.0),
                                               dot(17.5, 10, p.mark, 0.8)],
    "TitleBar/titlebar_btn_undo_over": lambda p: curved_undo(12, 10, p.ink),
    "TitleBar/titlebar_btn_redo_over": lambda p: curved_undo(12, 10, p.ink, mirror=True),
    "cut": lambda p: scissors(11, 10.5, p.ink, 1.3),
    "TitleBar/titlebar_menu_copy": lambda p: [Rect(4.5, 3.5, 9.5, 11, radius=1, stroke=p.ink, width=1.0),
                                              Rect(9.5, 7, 9.5, 11, radius=1, fill=p.tile, stroke=p.ink, width=1.1)],
    "TitleBar/titlebar_menu_past": lambda p: [Rect(5, 5, 14, 13, radius=1.2, stroke=p.ink, width=1.1),
                                              Rect(9, 3.5, 6, 3, radius=0.8, fill=p.ink),
                                              Rect(10, 9, 7.5, 8, fill=p.tile, stroke=p.mark, width=1.0)],
    "Icon/icon_transform_pattern": lambda p: [piece(4.5, 6, 11, 10, p.ink, 1.0)] + arrow(
        (10, 11), (19.5, 11), "#E8500C", 1.1, 1.8) + arrow((10, 11), (10, 2.5), "#5DB85D", 1.1, 1.8) + arrow(
        (10, 11), (15.5, 16.5), "#3D8FD9", 1.1, 1.8),
    "Icon/open01": lambda p: folder(4, 5, 16, 12, p.ink) + arrow((12, 15), (12, 8), p.mark, 1.2, 2),
    "Icon/save01": lambda p: folder(4, 5, 16, 12, p.ink) + arrow((12, 8), (12, 15.5), p.mark, 1.2, 2),
    "IconIn3D/CLT_00AllView_On": lambda p: [flat_shirt(p)] + view(p),
    "IconIn3D/AVT_00AllView_On": lambda p: side_avatar(p, 9) + view(p),
    # The map panel's button: the map with the arrow of its list of maps.
    "IconIn3D/CLT_14Fit_StressMap_Delegate_Off": lambda p: fit_bands(p, MAP) + [
        Rect(15, 12.5, 7, 5.5, radius=1.5, fill=p.tile), Path([(16.3, 14), (20.7, 14), (18.5, 16.6)], closed=True,
                                                               fill=p.ink)],
    "IconIn3D/1View": lambda p: viewport(p, False),
    "IconIn3D/1ViewPanel": lambda p: viewport(p, True),
    "High Quality Render/pop_btn_txt_update": lambda p: rotate_arc(12, 10.5, 6, p.ink, 100, -140, 1.3) +
    rotate_arc(12, 10.5, 6, p.mark, -80, -320, 1.3),
    "High Quality Render/pop_btn_txt_imgsave": lambda p: picture(4, 3.5, 12, 9.5, p.ink, p.mark) + [
        Rect(12, 10, 10, 8, radius=2, fill=p.tile)] + arrow((17, 10.5), (17, 16.5), p.ink, 1.3, 2.2),
    # The 3D window's display toggles.
    "IconIn3D/CLT_01View": lambda p: [flat_shirt(p, fill=p.mark, opacity=0.35)],
    "IconIn3D/CLT_02Pressure": lambda p: [flat_shirt(p)] + [dot(x, y, p.mark, 0.9) for x, y in (
        (9, 8), (12, 8), (15, 8), (10.5, 11), (13.5, 11), (9, 14), (12, 14), (15, 14))],
    "IconIn3D/CLT_04Sim": lambda p: [flat_shirt(p)] + stitches([(12, 5.5), (12, 16.5)], p.mark, 1.1),
    "IconIn3D/CLT_03Pin": lambda p: [flat_shirt(p)] + pin(11, 13, p.mark, 1.1),
    "IconIn3D/AVT_01View": lambda p: std_avatar(p, fill=p.mark, opacity=0.35),
    "IconIn3D/AVT_03Points": lambda p: std_avatar(p) + [dot(x, y, p.mark, 1.1) for x, y in (
        (4.5, 6), (19.5, 6), (4.5, 13), (19.5, 13))],
    "IconIn3D/AVT_02Arrangement": lambda p: std_avatar(p) + [Rect(3, 5, 3, 9, stroke=p.mark, width=1.0),
                                                             Rect(18, 5, 3, 9, stroke=p.mark, width=1.0)],
    "IconIn3D/CLT_14Fit_StressMap": lambda p: fit_bands(p, MAP),
    "IconIn3D/CLT_15Fit_StrainMap": lambda p: fit_bands(p, MAP[:3], diagonal=True),
    # Where the garment is tight or loose: spots in the map's colours.
    "IconIn3D/CLT_13Fit_InfoMap": lambda p: [flat_shirt(p)] + [
        Circle(x, y, 1.5, fill=colour) for x, y, colour in ((10, 8, MAP[3]), (14, 8.5, MAP[2]), (10.5, 12.5, MAP[1]),
                                                            (14, 13.5, MAP[0]))],
    "IconIn3D/CLT_05Thread": lambda p: [stroke([(5, 4), (5, 16)], p.ink, 1.3), stroke([(19, 4), (19, 16)], p.ink,
                                                                                        1.3),
                                        stroke([(6, 10), (7.5, 7), (9.5, 13), (11.5, 7), (13.5, 13), (15.5, 7),
                                                (17, 10), (18, 10)], p.mark, 1.1)],
    "IconIn3D/AVT_04XRay": lambda p: avatar(12, 3, 14, p.ink, 0.8)[:1] + dashed(
        avatar_points(12, 3, 14) + [avatar_points(12, 3, 14)[0]], p.ink, 0.9, 1.2, 0.9) + [
        stroke([(12, 7), (12, 14)], p.mark, 1.2), stroke([(9.5, 8), (14.5, 8)], p.mark, 1.1),
        stroke([(10, 14), (14, 14)], p.mark, 1.1)],
    "IconIn3D/AVT_05Length": lambda p: side_avatar(p, 7.5) + ruler((15, 3), (15, 17), p.mark) + [
        stroke([(15, y), (17, y)], p.mark, 0.8) for y in (6.5, 10, 13.5)],
    "IconIn3D/ACC_03Piping": lambda p: piping(p),
    "IconIn3D/AVT_06Tape": lambda p: std_avatar(p) + tape([(4, 10), (20, 10)], p.tile, p.mark, 2.4),
    "IconIn3D/CLT_063DLine": lambda p: [flat_shirt(p)] + [stroke([(6, 14), (10, 8), (14, 11), (18, 6)], p.mark,
                                                                 1.2)] + [
        handle(x, y, p.mark, 0.9) for x, y in ((6, 14), (10, 8), (14, 11), (18, 6))],
    "IconIn3D/ACC_02Button": lambda p: button(12, 10, p.ink, 6, fill=p.mark),
    "IconIn3D/CLT_07InteriorEdge": lambda p: [flat_shirt(p), stroke([(8, 9), (12, 13), (16, 9)], p.mark, 1.2)],
    "IconIn3D/ACC_04Bond": bond,
    "IconIn3D/CLT_08Pukering": lambda p: [flat_shirt(p), puckers(7.5, 16.5, 11, p.mark, 1.2, 3),
                                          puckers(7.5, 16.5, 14.5, p.mark, 1.0, 3)],
    "IconIn3D/CLT_093DLine": lambda p: [flat_shirt(p)] + dashed([(12, 4.5), (12, 17)], p.mark, 1.3),
    "IconIn3D/CLT_09GarmentMeasure": lambda p: garment_tape(p, "round") + ruler((6, 8), (18, 8), p.mark),
    "IconIn3D/CLT_12Line_Avatar": lambda p: avatar_line(p),
    # The rendering styles.
    "IconIn3D/CLT_Group_01Thick": lambda p: [shirt(5.5, 4.5, 15, 12.5, p.mark, 1.0, fill=p.mark, opacity=0.5),
                                             shirt(3.5, 3, 15, 12.5, p.ink, 1.1, fill=p.tile)],
    "IconIn3D/CLT_Group_02Texture": lambda p: [flat_shirt(p)] + [
        stroke([(x, 8), (x, 16.5)], p.mark, 1.2) for x in (9, 12, 15)] + [stroke([(7.5, 11), (16.5, 11)], p.ink,
                                                                                 0.8)],
    "IconIn3D/CLT_Group_03Monochrom": lambda p: [flat_shirt(p, fill=p.ink)],
    "IconIn3D/CLT_Group_04Mesh": lambda p: dense_mesh(p, 2),
    "IconIn3D/AVT_Group_01Texture": lambda p: std_avatar(p) + [stroke([(8.5, y), (15.5, y)], p.mark, 1.1) for y in
                                                               (9, 12, 15)],
    "IconIn3D/AVT_Group_02Monochrome": lambda p: std_avatar(p, fill=p.ink),
    "IconIn3D/AVT_Group_03Mesh": lambda p: std_avatar(p) + [stroke([(9.8, y), (14.2, y)], p.mark, 0.8) for y in (
        8, 11, 14)] + [stroke([(12, 6.5), (12, 16.5)], p.mark, 0.8)],
    "IconIn3D/CLT_Group_07Transparent": lambda p: side_avatar(p, 12) + [flat_shirt(p, fill=p.mark, opacity=0.4)],
    # The transport.
    "Animation/ani_btn_left_double": lambda p: double_chevron(12, 10.5, 4, "left", p.ink, 1.5),
    "Animation/ani_btn_right_double": lambda p: double_chevron(12, 10.5, 4, "right", p.ink, 1.5),
    "Animation/ani_btn_re": lambda p: circular_arrow(12, 10.5, 4.5, 90, -200, p.ink, 1.4),
    "Animation/ani_btn_play": lambda p: play_triangle(12.5, 10.5, p.ink, 1.4),
    "Animation/ani_02rec": lambda p: [Circle(12, 10.5, 4.5, fill="#E8500C")],
    "Animation/ani_02rec_stop": lambda p: [Circle(12, 10.5, 6, stroke="#E8500C", width=1.2),
                                           Rect(9.5, 8, 5, 5, fill=p.ink)],
}
