"""The reverb's moving parts. A button's film strip holds four frames: off, off pressed, on, on pressed."""

import math

import panels
import style
from art.canvas import BLACK, WHITE, Canvas, faded, horizontal, inset, mixed, stacked, vertical

STATES = [(on, pressed) for on in (False, True) for pressed in (False, True)]
BAR_BUTTON_HEIGHT = 14
METER_SEGMENTS = 20
GREEN, YELLOW, RED = (70, 226, 120), (255, 214, 64), (255, 58, 48)


def button(width, height, accent, draw_symbol, margin=0):
    """A key that lights up in its accent colour. `draw_symbol` is given the canvas, its centre and the ink."""
    frames = []
    for on, pressed in STATES:
        canvas = Canvas(width, height)
        canvas.key(inset(canvas.box, margin), accent if on else style.KEY, pressed=pressed)
        draw_symbol(canvas, width / 2, height / 2 + pressed, style.INK if on else style.LABEL)
        frames.append(canvas)
    return stacked(frames)


def switch():
    def power_symbol(canvas, x, y, ink):
        canvas.arc((x, y + 0.5), 4.5, ink, 1.5, 35, 325)
        canvas.line([(x, y - 4.5), (x, y - 0.5)], ink, 1.8)

    return button(22, 22, style.EARLY, power_symbol, margin=1)


def band_switch(accent=style.EARLY):
    return button(15, 17, accent, lambda canvas, x, y, ink: canvas.text("IN", x, y, style.SMALL_FONT, ink))


def shape_button(half_width, half_depth):
    """The floor plan of a room."""

    def room(canvas, x, y, ink):
        top = math.floor(y)
        box = (x - half_width, top - half_depth, x + half_width, top + half_depth + 1)
        canvas.fill(box, faded(ink, 0.2))
        canvas.outline(box, ink)

    return button(22, 25, style.EARLY, room)


def type_button(response, mirrored=False):
    """`response` gives the height of a filter's curve, in pixels, from -1 (left) to 1 (right)."""

    def curve(canvas, x, y, ink):
        side = -1 if mirrored else 1
        canvas.line([(x + side * step / 2, y - response(step / 10)) for step in range(-10, 11)], ink, 1.4)

    return button(17, 15, style.EARLY, curve)


def shelf(x):
    return -2.5 * math.tanh(4 * x)


def roll(x):
    return 2.5 - 5.5 * min(x, 0) ** 2


def bump(x):
    return -2.5 + 5.5 * math.exp(-7 * x * x)


def bar_button(width, symbol=""):
    """A light key of the preset bar, on which the editor writes in black."""
    frames = []
    for on, pressed in STATES:
        canvas = Canvas(width, BAR_BUTTON_HEIGHT)
        colour = mixed(style.TAIL, WHITE, 0.45) if on else style.SILVER
        canvas.key(inset(canvas.box, -0.5), mixed(colour, WHITE, 0.5) if pressed else colour, pressed=pressed)
        x, y = width // 2, BAR_BUTTON_HEIGHT // 2 + pressed
        if symbol:
            canvas.fill((x - 4, y - 1, x + 4, y + 1), style.INK)
        if symbol == "+":
            canvas.fill((x - 1, y - 4, x + 1, y + 4), style.INK)
        frames.append(canvas)
    return stacked(frames)


def tabs():
    """Off shows the early reflections, on the equaliser; the chosen tab runs into the page below it."""
    left, top, right, bottom = panels.TAB_BOX
    middle = (left + right) // 2
    frames = []
    for on, pressed in STATES:
        canvas = Canvas.covering(panels.TAB_BOX)
        canvas.fill(canvas.box, style.INK)
        for title, chosen, start, end in (
            ("EARLY REFLECTIONS", not on, left, middle - 1),
            ("EQUALISER", on, middle + 1, right),
        ):
            if chosen:
                canvas.fill((start, top, end, bottom), mixed(style.PANEL, WHITE, 0.02))
                glow = vertical(top, bottom, faded(style.EARLY, 0.36 if pressed else 0.2), faded(style.EARLY, 0))
                canvas.fill((start, top, end, bottom), glow)
                canvas.fill((start, top, end, top + 2), style.EARLY)
            else:
                canvas.key((start, top + 2, end, bottom - 1), mixed(style.KEY, BLACK, 0.3))
            colour = style.EARLY if chosen else mixed(style.DIM, WHITE, 0.35)
            canvas.engrave(title, (start + end) / 2, top + 14 + (chosen and pressed), style.TITLE_FONT, colour)
        frames.append(canvas)
    return stacked(frames)


def fader_handle():
    canvas = Canvas(20, panels.HANDLE_HEIGHT)
    middle = canvas.height // 2
    canvas.fill(canvas.box, style.INK, 3)
    face = inset(canvas.box, 1)
    shades = [(250, 251, 253), (150, 157, 170), (188, 194, 205), (226, 230, 237), (108, 115, 129)]
    canvas.fill(face, vertical(face[1], face[3], *shades), 2)
    for y in (middle - 6, middle - 3, middle + 3, middle + 6):
        canvas.fill((4, y, 16, y + 1), faded(BLACK, 0.2))
    canvas.fill((1, middle, 19, middle + 1), style.INK)
    canvas.fill((1, middle + 1, 19, middle + 2), faded(WHITE, 0.6))
    return canvas


def fader_track(accent):
    """The light in a fader's slot. It starts one pixel into the handle's column and shows at half strength."""
    canvas = Canvas(14, panels.FADER_HEIGHT)
    canvas.fill(canvas.box, horizontal(4, 14, BLACK, mixed(accent, BLACK, 0.3), BLACK))
    canvas.fill((7, 0, 11, canvas.height), accent)
    return canvas


def graph_handles():
    """One square for each of the graph's seven handle slots; the outer two have no band."""
    frames = [Canvas(9, 9) for _ in range(len(style.BANDS) + 2)]
    for canvas, (_, colour) in zip(frames[1:], style.BANDS):
        canvas.disc((4.5, 4.5), 4.5, style.INK)
        canvas.disc((4.5, 4.5), 3.6, vertical(1, 8, mixed(colour, WHITE, 0.55), colour))
    return stacked(frames)


def lamp(canvas, box, colour, lit):
    if lit:
        canvas.fill(box, horizontal(box[0], box[2], colour, mixed(colour, WHITE, 0.35), colour))
    else:
        canvas.fill(box, mixed(colour, BLACK, 0.8))


def meter_strip(lit):
    canvas = Canvas(10, 4 * METER_SEGMENTS + 1)
    for segment in range(METER_SEGMENTS):
        colour = style.OUTPUT if segment < 1 else YELLOW if segment < 5 else GREEN
        lamp(canvas, (0, 1 + 4 * segment, 10, 4 + 4 * segment), colour, lit)
    return canvas


def clip_light(lit):
    canvas = Canvas(10, 5)
    lamp(canvas, canvas.box, RED, lit)
    return canvas
