"""The reverb's still pictures: the background, the two pages, the meters' scale and the about screen."""

import math

import style
from art.canvas import BLACK, WHITE, Canvas, Font, faded, horizontal, inset, mixed, vertical

WIDTH, HEIGHT = 630, 565
UPPER_ROW, LOWER_ROW = 169, 363
TITLE_HEIGHT = 26
TAB_BOX = (163, 169, 626, 196)
PAGE_BOX = (163, 196, 626, 359)
GRAPH_BOX = (61, 53, 568, 165)
INPUT_METERS_BOX = (13, 69, 46, 161)
OUTPUT_METERS_BOX = (583, 69, 616, 161)
SHAPE_GROUP_BOX = (39, 19, 61, 149)
LF_TYPE_GROUP_BOX = (5, 101, 22, 160)
HF_TYPE_GROUP_BOX = (439, 101, 456, 160)

FADER_HEIGHT = 131
HANDLE_HEIGHT = 21
SHAPE_NAMES = ["Wide", "Square", "Narrow", "Narrower"]
BAND_PITCH = 92

# Title, accent and box of each group outside the pages.
GROUPS = [
    ("INPUT", style.INPUT, (0, UPPER_ROW, 160, LOWER_ROW - 2)),
    ("", style.PANEL, (162, UPPER_ROW, WIDTH, LOWER_ROW - 2)),
    ("ROUTING", style.ROUTING, (0, LOWER_ROW, 160, HEIGHT)),
    ("REVERB TAIL", style.TAIL, (162, LOWER_ROW, 517, HEIGHT)),
    ("OUTPUT", style.OUTPUT, (519, LOWER_ROW, WIDTH, HEIGHT)),
]

# The left edge and label of each fader, row by row.
INPUT_FADERS = [(24, "Gain"), (73, "Separation"), (122, "LF RollOff")]
EARLY_FADERS = [
    (110, "Position"),
    (159, "Size"),
    (208, "Width"),
    (257, "Taper"),
    (306, "FeedAlong"),
    (355, "Feedback"),
    (425, "RollOff"),
]
LOWER_FADERS = [
    (11, "Comp\nDelay"),
    (73, "Early\nMix"),
    (122, "Tail\nInput"),
    (184, "Reverb\nTime"),
    (233, "Overall\nSize"),
    (282, "Dispersion"),
    (331, "Phase\nDiff"),
    (380, "Phase\nMod"),
    (429, "Late\nRollOff"),
    (478, "Diversity"),
    (539, "Reverb\nMix"),
    (601, "Wet/Dry"),
]
# A fader's value field starts 12 pixels to the left of it, but for these.
FIELD_LEFTS = {"Feedback": 356, "Comp\nDelay": 12, "Wet/Dry": 576}


def draw_label(canvas, text, x, y):
    """A label of one or more lines, the last of them centred on row y."""
    for index, line in enumerate(reversed(text.split("\n"))):
        canvas.engrave(line, x, y - 11 * index, style.LABEL_FONT, style.LABEL)


def draw_faders(canvas, faders, top):
    """A fader darkens all that lies behind it, marker column included, so each runs in a black well."""
    for left, label in faders:
        draw_label(canvas, label, left + 8, top - 8)
        foot = top + FADER_HEIGHT + 1
        field = FIELD_LEFTS.get(label, left - 12)
        canvas.recess((left - 8, top - 1, left + 23, foot + 1), BLACK, 2)
        canvas.recess((field - 1, foot, field + 42, foot + 12), BLACK, 2)
        canvas.fill((left + 8, top + 4, left + 12, top + FADER_HEIGHT - 4), (84, 92, 110), 2)
        for tick in range(11):
            y = top + HANDLE_HEIGHT // 2 + tick * (FADER_HEIGHT - HANDLE_HEIGHT) // 10
            length, shade = (5, WHITE) if tick % 5 == 0 else (3, style.DIM)
            canvas.fill((left + 6 - length, y, left + 6, y + 1), shade)
            canvas.fill((left + 14, y, left + 14 + length, y + 1), shade)


def draw_group(canvas, title, accent, box):
    left, top, right, bottom = box
    canvas.fill(box, vertical(top, bottom, mixed(style.PANEL, WHITE, 0.04), mixed(style.PANEL, BLACK, 0.14)))
    canvas.fill((left, top, right, top + 1), faded(WHITE, 0.14))
    if title:
        height = TITLE_HEIGHT if top == UPPER_ROW else TITLE_HEIGHT - 7
        glow = vertical(top, top + height, faded(accent, 0.17), faded(accent, 0.05))
        canvas.fill((left, top, right, top + height), glow)
        canvas.fill((left, top + height, right, top + height + 1), faded(accent, 0.8))
        canvas.engrave(title, (left + right) / 2, top + height / 2, style.TITLE_FONT, accent)


def draw_decay(canvas, left, middle, count, pitch, height, colour):
    """The reverb's emblem: an impulse and its dying echoes."""
    for index in range(count):
        level = math.exp(-2.6 * index / count)
        reach = height / 2 * level * (1 if index % 2 == 0 else 0.62)
        x = left + index * pitch
        canvas.line([(x, middle - reach), (x, middle + reach)], faded(colour, 0.35 + 0.65 * level), pitch / 2)


def draw_head(canvas):
    canvas.fill((0, 0, WIDTH, UPPER_ROW - 2), vertical(24, UPPER_ROW, mixed(style.HEAD, WHITE, 0.05), style.HEAD))
    canvas.recess((0, 0, WIDTH, 24), vertical(0, 24, (84, 92, 109), (50, 56, 69)))
    canvas.fill((0, 23, WIDTH, 24), BLACK)

    canvas.key((5, 29, 57, 46), style.KEY)
    canvas.text("Options", 10, 37, style.SMALL_FONT, WHITE, align=0)
    canvas.polygon([(45, 36), (53, 36), (49, 40)], WHITE)

    draw_decay(canvas, 199, 38, 8, 4, 16, style.TAIL)
    canvas.engrave("VALMERE", 238, 38, Font("Roboto", 17, bold=True, tracking=2.5), WHITE, align=0)
    canvas.engrave("REVERB", 342, 38, Font("Roboto Light", 17, tracking=2.5), style.TAIL, align=0)
    canvas.engrave("QUILLON", WIDTH - 10, 38, style.SMALL_FONT._replace(tracking=1.5), style.DIM, align=1)

    canvas.recess(inset(GRAPH_BOX, -1), BLACK, 2)
    canvas.fill(GRAPH_BOX, style.GRAPH_GROUND)
    canvas.inner_shadow(GRAPH_BOX, 0, 5, 0.4)
    # Two pixels are a decibel. On the other page the early-reflection picture covers these marks.
    for gain, mark in ((10, "+10"), (0, "0 dB"), (-10, "\N{MINUS SIGN}10")):
        y = (GRAPH_BOX[1] + GRAPH_BOX[3]) / 2 - 2 * gain - 5
        canvas.text(mark, GRAPH_BOX[0] + 10, y, style.SMALL_FONT, style.LABEL, align=0)
    draw_meter_scale(canvas, "IN", INPUT_METERS_BOX)
    draw_meter_scale(canvas, "OUT", OUTPUT_METERS_BOX)


def draw_meter_scale(canvas, title, box):
    """The figures are decibels below full scale, each beside the segment that lights above it."""
    left, top, right, _ = box
    middle = (left + right) / 2
    canvas.engrave(title, middle, top - 11, style.TITLE_FONT, style.LABEL)
    canvas.recess(inset(box, -3), BLACK, 3)
    for mark, segment in (("2", 0), ("10", 4), ("20", 9), ("32", 13), ("45", 16), ("60", 19)):
        canvas.text(mark, middle, top + 13.5 + 4 * segment, style.TINY_FONT, style.DIM)


def background():
    canvas = Canvas(WIDTH, HEIGHT)
    canvas.fill(canvas.box, style.INK)
    draw_head(canvas)
    for group in GROUPS:
        draw_group(canvas, *group)
    canvas.fill((TAB_BOX[0] - 1, TAB_BOX[1], WIDTH, TAB_BOX[3]), style.INK)
    draw_faders(canvas, INPUT_FADERS, 214)
    draw_faders(canvas, LOWER_FADERS, 412)
    draw_label(canvas, "Track", 49, 441)
    draw_label(canvas, "Wet\nOnly", 581, 459)
    return canvas


def part(picture, box):
    """The piece of a picture that lies behind a container."""
    canvas = Canvas.covering(box)
    canvas.paste(picture, *picture.box[:2])
    return canvas


def blank_page(panel):
    left, top, right, bottom = PAGE_BOX
    canvas = Canvas(right - left, bottom - top)
    canvas.paste(panel, -left, -top)
    return canvas


def early_page(panel):
    canvas = blank_page(panel)
    draw_faders(canvas, EARLY_FADERS, 18)
    draw_label(canvas, "Shape", 50, 10)
    draw_label(canvas, "Phase", 393, 47)
    for index, name in enumerate(SHAPE_NAMES):
        canvas.engrave(name, 63, 31.5 + 35 * index, style.SMALL_FONT, style.LABEL, align=0)
    return canvas


def draw_knob(canvas, label, left, top, width, colour):
    """The body of a knob and a margin round its value field; the editor draws the pointer and the value."""
    centre = (left + width / 2, top + 19.5)
    canvas.engrave(label, centre[0], top - 6, style.SMALL_FONT, style.LABEL)
    canvas.round_shadow(centre, 17, 2, 4)
    canvas.fill((left - 1, top + 43, left + width + 1, top + 55), BLACK, 1.5)
    canvas.disc(centre, 19, style.INK)
    canvas.disc(centre, 18, vertical(top, top + 39, (104, 112, 130), (30, 34, 43)))
    canvas.disc(centre, 16.5, vertical(top, top + 39, (58, 64, 78), (36, 40, 50)))
    canvas.disc(centre, 7.5, style.INK)
    canvas.disc(centre, 6.5, vertical(top + 12, top + 27, mixed(colour, WHITE, 0.3), mixed(colour, BLACK, 0.4)))


def eq_page(panel):
    canvas = blank_page(panel)
    for index, (name, colour) in enumerate(style.BANDS):
        left = index * BAND_PITCH
        knob_width = 39 if index == 0 else 37
        plate = (left + 5, 6, left + 88, 22)
        canvas.fill(plate, vertical(6, 22, faded(colour, 0.26), faded(colour, 0.1)), 2)
        canvas.fill((left + 5, 21, left + 88, 22), colour)
        canvas.engrave(name, left + 47, 14, style.TITLE_FONT, mixed(colour, WHITE, 0.35))
        draw_knob(canvas, "Freq", left + 6, 38, knob_width, colour)
        draw_knob(canvas, "Q", left + 49, 38, knob_width, colour)
        draw_knob(canvas, "Gain", left + 27, 106, knob_width, colour)
        if index > 0:
            canvas.fill((left, 6, left + 1, 161), faded(BLACK, 0.45))
            canvas.fill((left + 1, 6, left + 2, 161), faded(WHITE, 0.07))
    for left, top, right, _ in (LF_TYPE_GROUP_BOX, HF_TYPE_GROUP_BOX):
        canvas.text("TYPE", (left + right) / 2, top - 4, style.TINY_FONT, style.LABEL)
    return canvas


def about():
    """Rows 160 to 200 stay empty for the version and the date of the build."""
    canvas = Canvas(340, 212)
    middle = canvas.width / 2
    canvas.fill(canvas.box, style.ABOUT_GROUND)
    canvas.fill((0, 0, canvas.width, 156), vertical(0, 156, (30, 62, 148), style.ABOUT_GROUND))
    draw_decay(canvas, middle - 92, 52, 24, 8, 60, style.TAIL)
    canvas.engrave("VALMERE", middle + 5, 108, Font("Roboto", 24, bold=True, tracking=3), WHITE, align=1)
    canvas.engrave("REVERB", middle + 17, 108, Font("Roboto Light", 24, tracking=3), style.TAIL, align=0)
    canvas.text("Early reflections, tail and five-band equaliser", middle, 136, Font("Roboto", 12), style.LABEL)
    rule = (50, 153, canvas.width - 50, 154)
    canvas.fill(rule, horizontal(rule[0], rule[2], faded(style.TAIL, 0), style.TAIL, faded(style.TAIL, 0)))
    canvas.outline(canvas.box, style.TAIL)
    return canvas
