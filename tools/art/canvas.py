"""A small vector canvas on cairo.

Boxes are (left, top, right, bottom) in pixels, as in the editors. Angles are degrees clockwise from straight up.
A paint is a colour (red, green, blue from 0 to 255, then an optional opacity from 0 to 1) or a gradient.
Light falls from above.
"""

import math
from typing import NamedTuple

import cairo

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


class Font(NamedTuple):
    """A face of Debian's fonts-roboto-unhinted at a size in pixels; `tracking` is extra space between letters."""

    family: str
    size: float
    bold: bool = False
    tracking: float = 0


def faded(colour, opacity):
    return (*colour[:3], opacity)


def mixed(colour, other, amount):
    return tuple(a + (b - a) * amount for a, b in zip(colour[:3], other[:3]))


def inset(box, amount):
    left, top, right, bottom = box
    return (left + amount, top + amount, right - amount, bottom - amount)


def moved(box, dx, dy):
    left, top, right, bottom = box
    return (left + dx, top + dy, right + dx, bottom + dy)


def polar(centre, radius, angle):
    return (centre[0] + radius * math.sin(math.radians(angle)), centre[1] - radius * math.cos(math.radians(angle)))


def _rgba(colour):
    return (*(channel / 255 for channel in colour[:3]), colour[3] if len(colour) > 3 else 1)


def _with_stops(gradient, colours):
    for index, colour in enumerate(colours):
        gradient.add_color_stop_rgba(index / (len(colours) - 1), *_rgba(colour))
    return gradient


def vertical(top, bottom, *colours):
    return _with_stops(cairo.LinearGradient(0, top, 0, bottom), colours)


def horizontal(left, right, *colours):
    return _with_stops(cairo.LinearGradient(left, 0, right, 0), colours)


def radial(centre, inner, outer, *colours):
    return _with_stops(cairo.RadialGradient(*centre, inner, *centre, outer), colours)


class Canvas:
    """An image that starts transparent. `origin` is the position of its top-left pixel in drawing coordinates."""

    def __init__(self, width, height, origin=(0, 0)):
        self.width = width
        self.height = height
        self.box = moved((0, 0, width, height), *origin)
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
        self._context = cairo.Context(self.surface)
        self._context.translate(-origin[0], -origin[1])
        self._context.set_line_join(cairo.LINE_JOIN_ROUND)
        options = cairo.FontOptions()
        options.set_antialias(cairo.ANTIALIAS_GRAY)
        options.set_hint_style(cairo.HINT_STYLE_SLIGHT)
        self._context.set_font_options(options)

    @classmethod
    def covering(cls, box):
        """A canvas for one part of a larger picture, drawn in the larger picture's coordinates."""
        left, top, right, bottom = box
        return cls(right - left, bottom - top, (left, top))

    def fill(self, box, paint, radius=0):
        self._rounded_path(box, radius)
        self._use(paint).fill()

    def outline(self, box, paint, radius=0, width=1):
        """Strokes just inside the box."""
        self._rounded_path(inset(box, width / 2), max(radius - width / 2, 0))
        self._stroke(paint, width)

    def disc(self, centre, radius, paint):
        self._context.arc(*centre, radius, 0, math.tau)
        self._use(paint).fill()

    def arc(self, centre, radius, paint, width=1, start=0, end=360):
        self._context.arc(*centre, radius, math.radians(start - 90), math.radians(end - 90))
        self._stroke(paint, width)

    def line(self, points, paint, width=1, cap=cairo.LINE_CAP_ROUND):
        self._polygon_path(points)
        self._stroke(paint, width, cap)

    def spoke(self, centre, inner, outer, angle, paint, width=1):
        self.line([polar(centre, inner, angle), polar(centre, outer, angle)], paint, width)

    def polygon(self, points, paint):
        self._polygon_path(points)
        self._use(paint).fill()

    def paste(self, other, x, y):
        self._context.set_source_surface(other.surface, x, y)
        self._context.paint()

    def text(self, text, x, y, font, paint, align=0.5):
        """Letters whose capitals are centred on row y; `align` 0 starts them at x, 0.5 centres them, 1 ends them."""
        context = self._use(paint)
        weight = cairo.FONT_WEIGHT_BOLD if font.bold else cairo.FONT_WEIGHT_NORMAL
        context.select_font_face(font.family, cairo.FONT_SLANT_NORMAL, weight)
        context.set_font_size(font.size)
        advances = [context.text_extents(letter).x_advance + font.tracking for letter in text]
        pen = round(x - align * (sum(advances) - font.tracking))
        baseline = round(y - context.text_extents("H").y_bearing / 2)
        for letter, advance in zip(text, advances):
            context.move_to(pen, baseline)
            context.show_text(letter)
            pen += advance
        context.new_path()

    def engrave(self, text, x, y, font, paint, align=0.5):
        """`text` with a shadow that lifts it off a dark panel."""
        self.text(text, x, y + 1, font, faded(BLACK, 0.55), align)
        self.text(text, x, y, font, paint, align)

    def recess(self, box, paint, radius=0):
        """A hollow in the panel, whose lower lip catches the light."""
        self.fill(moved(box, 0, 1), faded(WHITE, 0.13), radius)
        self.fill(box, paint, radius)

    def inner_shadow(self, box, radius, depth, opacity):
        for step in range(depth):
            shade = opacity * (1 - step / depth) ** 2
            paint = vertical(box[1], box[3], faded(BLACK, shade), faded(BLACK, shade * 0.45))
            self.outline(inset(box, step), paint, max(radius - step, 0))

    def key(self, box, colour, radius=2, pressed=False):
        """A key cap with a dark rim: convex at rest, concave while it is pressed."""
        face = inset(box, 1)
        light, dark = mixed(colour, WHITE, 0.16), mixed(colour, BLACK, 0.22)
        shades = (mixed(colour, BLACK, 0.45), dark) if pressed else (light, dark)
        self.fill(box, faded(BLACK, 0.85), radius + 1)
        self.fill(face, vertical(face[1], face[3], *shades), radius)
        edge = faded(BLACK, 0.4) if pressed else faded(WHITE, 0.3)
        self.outline(face, vertical(face[1], face[1] + 4, edge, faded(edge, 0)), radius)

    def round_shadow(self, centre, radius, drop, blur, opacity=0.6):
        below = (centre[0], centre[1] + drop)
        shades = (faded(BLACK, opacity), faded(BLACK, opacity * 0.4), faded(BLACK, 0))
        self.disc(below, radius + blur, radial(below, radius - blur, radius + blur, *shades))

    def spun_metal(self, centre, radius, dark, light):
        """A lathe-turned disc: two bright sectors face each other."""
        step = 4
        self.disc(centre, radius, dark)
        for angle in range(0, 360, step):
            shine = (0.5 + 0.5 * math.cos(math.radians(2 * (angle + 35)))) ** 1.5
            wedge = [centre, polar(centre, radius, angle), polar(centre, radius, angle + 2 * step)]
            self.polygon(wedge, mixed(dark, light, shine))
        rim = vertical(centre[1] - radius, centre[1] + radius, faded(WHITE, 0.9), faded(BLACK, 0.5))
        self.arc(centre, radius - 0.4, rim)

    def _use(self, paint):
        if isinstance(paint, cairo.Pattern):
            self._context.set_source(paint)
        else:
            self._context.set_source_rgba(*_rgba(paint))
        return self._context

    def _stroke(self, paint, width, cap=cairo.LINE_CAP_BUTT):
        self._context.set_line_width(width)
        self._context.set_line_cap(cap)
        self._use(paint).stroke()

    def _polygon_path(self, points):
        for point in points:
            self._context.line_to(*point)

    def _rounded_path(self, box, radius):
        left, top, right, bottom = inset(box, radius)
        for quarter, corner in enumerate([(right, bottom), (left, bottom), (left, top), (right, top)]):
            self._context.arc(*corner, radius, quarter * math.pi / 2, (quarter + 1) * math.pi / 2)
        self._context.close_path()


def stacked(frames):
    """A film strip with its frames one below the other."""
    strip = Canvas(frames[0].width, frames[0].height * len(frames))
    for index, frame in enumerate(frames):
        strip.paste(frame, 0, index * frame.height)
    return strip


def side_by_side(frames):
    """A film strip with its frames from left to right."""
    strip = Canvas(frames[0].width * len(frames), frames[0].height)
    for index, frame in enumerate(frames):
        strip.paste(frame, index * frame.width, 0)
    return strip
