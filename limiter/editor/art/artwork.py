"""The limiter's artwork: a petrol enamel panel between aluminium rails, with fluted knobs and a backlit meter.

Everything is drawn in the editor's coordinates. The printed marks lie on the editor's hot spots and jump positions.
"""

import math

from art.canvas import BLACK, WHITE, Canvas, Font, faded, horizontal, inset, polar, radial, side_by_side, vertical
from art.resources import Resources

WIDTH, HEIGHT = 380, 413
RAIL_WIDTH = 24
HEAD_BOTTOM = 142
FOOT_TOP = 392

CREAM = (240, 234, 216)
AMBER = (255, 184, 76)
MIST = (150, 178, 184)
INK = (38, 32, 26)

NAME_FONT = Font("Roboto", 19, bold=True, tracking=0.5)
NUMBER_FONT = Font("Roboto Light", 30, tracking=3)
TITLE_FONT = Font("Roboto", 11, bold=True, tracking=2)
SMALL_FONT = Font("Roboto Medium", 10, tracking=1)
MARK_FONT = Font("Roboto Medium", 11)
METER_FONT = Font("Roboto Condensed", 10, bold=True)

TYPE_BOX, TYPE_CENTRE = (75, 150, 175, 250), (119, 204)
RECOVERY_BOX, RECOVERY_CENTRE = (218, 150, 308, 250), (263, 204)
HOLD_BOX, HOLD_CENTRE = (74, 276, 164, 376), (119, 326)
OUTPUT_BOX, OUTPUT_CENTRE = (218, 272, 308, 372), (263, 326)
KNOB_RADIUS = 29
MARK_RADIUS = 47

TYPE_MARKS = [("COMP", -35), ("LIMIT", 35)]
RECOVERY_SWEEP = (0, 75)
HOLD_SWEEP = (-130, 130)
OUTPUT_SWEEP = (-150, 150)

METER_WIDTH, METER_HEIGHT = 108, 124
METER_FACE = (5, 5, METER_WIDTH - 5, METER_HEIGHT - 5)
PIVOT = (28.5, 62.5)
SCALE_RADIUS = 48
# Where the needle stands (0 to 1) at 0, 2.5, 5 ... 20 dB of gain reduction; either type is within 0.8 dB of these.
METER_READINGS = [0.12, 0.17, 0.23, 0.30, 0.38, 0.48, 0.585, 0.69, 0.81]
DECIBELS_PER_READING = 2.5


def angles(sweep, count):
    start, end = sweep
    return [start + (end - start) * index / (count - 1) for index in range(count)]


def draw_screw(canvas, centre, angle):
    canvas.disc((centre[0], centre[1] + 1), 6, faded(WHITE, 0.45))
    canvas.disc(centre, 6, (30, 33, 36))
    canvas.spun_metal(centre, 5, (104, 108, 114), (214, 218, 222))
    for slot in (angle, angle + 90):
        canvas.spoke(centre, -2.6, 2.6, slot, (34, 36, 40), 1.3)


def draw_rails(canvas):
    for left in (0, WIDTH - RAIL_WIDTH):
        box = (left, 0, left + RAIL_WIDTH, HEIGHT)
        canvas.fill(box, vertical(0, HEIGHT, (186, 190, 194), (146, 151, 157), (170, 174, 179), (122, 127, 134)))
        canvas.fill(box, horizontal(box[0], box[2], faded(WHITE, 0.22), faded(WHITE, 0), faded(BLACK, 0.18)))
        canvas.outline(box, faded(BLACK, 0.55))
        canvas.outline(inset(box, 1), faded(WHITE, 0.3))
        for y in (22, HEIGHT - 22):
            draw_screw(canvas, (left + RAIL_WIDTH / 2, y), left + y)


def draw_plates(canvas):
    face = (RAIL_WIDTH, 0, WIDTH - RAIL_WIDTH, HEIGHT)
    left, _, right, _ = face
    canvas.fill(face, vertical(HEAD_BOTTOM, FOOT_TOP, (44, 88, 100), (26, 58, 69)))
    canvas.fill(face, radial((WIDTH / 2, HEAD_BOTTOM + 30), 0, 230, faded(WHITE, 0.07), faded(WHITE, 0)))
    for top, bottom in ((0, HEAD_BOTTOM), (FOOT_TOP, HEIGHT)):
        canvas.recess((left, top, right, bottom), vertical(top, bottom, (38, 43, 49), (20, 23, 27)))
    for y in (HEAD_BOTTOM - 1, FOOT_TOP):
        canvas.fill((left, y, right, y + 1), faded(AMBER, 0.75))
    canvas.recess((left + 22, 264, right - 22, 265), faded(BLACK, 0.4))
    canvas.inner_shadow(face, 0, 6, 0.45)


def draw_lettering(canvas):
    left, right = 81, WIDTH - 81
    canvas.engrave("KELDERWICK", left, 18, SMALL_FONT, MIST)
    canvas.engrave("RX40031", left, 60, NAME_FONT, CREAM)
    canvas.engrave("4821", left, 88, NUMBER_FONT, AMBER)
    canvas.engrave("STEREO", right, 18, SMALL_FONT, MIST)
    for y in range(46, 106, 9):
        canvas.recess((right - 36, y, right + 36, y + 4), (4, 5, 6), 2)
    canvas.engrave("COMPRESSOR  /  LIMITER", WIDTH / 2, 403, SMALL_FONT._replace(tracking=2), MIST)
    for title, (x, y), drop in (
        ("TYPE", TYPE_CENTRE, 46),
        ("RECOVERY", RECOVERY_CENTRE, 46),
        ("HOLD", HOLD_CENTRE, 55),
        ("OUTPUT", OUTPUT_CENTRE, 55),
    ):
        canvas.engrave(title, x, y + drop, TITLE_FONT, CREAM)


def draw_scale(canvas, centre, sweep, marks):
    """One tick for each mark; an empty mark is a minor tick."""
    for mark, angle in zip(marks, angles(sweep, len(marks))):
        if mark:
            canvas.spoke(centre, 33, 37, angle, CREAM, 1.6)
            canvas.engrave(mark, *polar(centre, MARK_RADIUS, angle), MARK_FONT, CREAM)
        else:
            canvas.spoke(centre, 33, 35.5, angle, MIST)


def signed(number):
    return f"{number:+}".replace("-", "\N{MINUS SIGN}") if number else "0"


def background():
    canvas = Canvas(WIDTH, HEIGHT)
    draw_plates(canvas)
    draw_rails(canvas)
    draw_lettering(canvas)
    draw_scale(canvas, RECOVERY_CENTRE, RECOVERY_SWEEP, "123456")
    draw_scale(canvas, HOLD_CENTRE, HOLD_SWEEP, ["" if n % 10 else signed(n // 10) for n in range(-10, 11)])
    draw_scale(canvas, OUTPUT_CENTRE, OUTPUT_SWEEP, ["" if n % 2 else signed(n) for n in range(-10, 11)])
    canvas.engrave("dB", *polar(OUTPUT_CENTRE, 40, 180), MARK_FONT, MIST)
    return canvas


def draw_skirt(canvas, centre):
    top, bottom = centre[1] - KNOB_RADIUS, centre[1] + KNOB_RADIUS
    canvas.round_shadow(centre, KNOB_RADIUS - 1, 4, 7)
    canvas.disc(centre, KNOB_RADIUS, (6, 7, 8))
    canvas.disc(centre, KNOB_RADIUS - 1, vertical(top, bottom, (66, 70, 76), (16, 17, 20)))
    canvas.arc(centre, KNOB_RADIUS - 1.5, vertical(top, centre[1], faded(WHITE, 0.35), faded(WHITE, 0)))


def draw_grip(canvas, centre, outline):
    """The raised part of a knob, given as the points of its outline."""
    top, bottom = centre[1] - KNOB_RADIUS, centre[1] + KNOB_RADIUS
    for drop in range(1, 5):
        canvas.polygon([(x, y + drop) for x, y in outline], faded(BLACK, 0.25))
    canvas.polygon(outline, vertical(top, bottom, (92, 97, 106), (30, 32, 37)))
    canvas.line(outline + outline[:1], vertical(top, bottom, (150, 156, 165), (52, 55, 60), (8, 9, 10)))


def fluted_knob(box, centre, angle):
    """A knob for a continuous value."""
    canvas = Canvas.covering(box)
    draw_skirt(canvas, centre)
    flutes = 12
    radii = [21.8 + 1.1 * math.cos(math.radians(flutes * turn)) for turn in range(360)]
    draw_grip(canvas, centre, [polar(centre, radius, angle + turn) for turn, radius in enumerate(radii)])
    canvas.disc(centre, 16, (8, 9, 10))
    canvas.spun_metal(centre, 15, (138, 143, 150), (240, 242, 245))
    canvas.spoke(centre, 5, 13.5, angle, (24, 26, 30), 2)
    canvas.spoke(centre, 17.5, KNOB_RADIUS - 2, angle, AMBER, 2.6)
    return canvas


def pointer_knob(box, centre, angle):
    """A bar knob for a switch with fixed positions."""
    canvas = Canvas.covering(box)
    draw_skirt(canvas, centre)
    half = [(28.5, 5), (27, 9), (12, 70), (12, 100), (26, 161), (27, 166), (27, 174)]
    corners = half + [(radius, -turn) for radius, turn in reversed(half)]
    draw_grip(canvas, centre, [polar(centre, radius, angle + turn) for radius, turn in corners])
    canvas.disc(centre, 7.5, (8, 9, 10))
    canvas.spun_metal(centre, 6.5, (138, 143, 150), (240, 242, 245))
    canvas.spoke(centre, 10.5, KNOB_RADIUS - 2.5, angle, AMBER, 2.6)
    return canvas


def type_switch(chosen):
    canvas = pointer_knob(TYPE_BOX, TYPE_CENTRE, TYPE_MARKS[chosen][1])
    for index, (mark, angle) in enumerate(TYPE_MARKS):
        colour = AMBER if index == chosen else CREAM
        canvas.spoke(TYPE_CENTRE, 33, 37, angle, colour, 1.6)
        x, y = polar(TYPE_CENTRE, MARK_RADIUS, angle)
        canvas.engrave(mark, x, y - 2, MARK_FONT, colour)
    return canvas


def needle_angle(value):
    return 135 - 90 * value


def meter():
    canvas = Canvas(METER_WIDTH, METER_HEIGHT)
    canvas.fill(METER_FACE, radial((58, 62), 10, 85, (255, 247, 218), (250, 228, 170), (226, 184, 110)))
    canvas.arc(PIVOT, SCALE_RADIUS - 2, (200, 62, 36), 4, needle_angle(1), needle_angle(METER_READINGS[-1]))
    canvas.arc(PIVOT, SCALE_RADIUS, INK, 1.2, needle_angle(1), needle_angle(0))
    for index, reading in enumerate(METER_READINGS):
        angle = needle_angle(reading)
        if index % 2:
            canvas.spoke(PIVOT, SCALE_RADIUS, SCALE_RADIUS + 3, angle, INK, 0.9)
        else:
            canvas.spoke(PIVOT, SCALE_RADIUS, SCALE_RADIUS + 6, angle, INK, 1.3)
            mark = f"{index * DECIBELS_PER_READING:.0f}"
            canvas.text(mark, *polar(PIVOT, SCALE_RADIUS + 14, angle), METER_FONT, INK)
    canvas.text("GAIN REDUCTION", METER_WIDTH / 2, 16, METER_FONT, INK)
    canvas.text("dB", PIVOT[0], 101, NAME_FONT._replace(size=14), INK)
    return canvas


def meter_overlay():
    """What lies in front of the needle: its hub, the glass and the bezel."""
    canvas = Canvas(METER_WIDTH, METER_HEIGHT)
    canvas.round_shadow(PIVOT, 8, 2, 4, 0.45)
    canvas.disc(PIVOT, 9, vertical(PIVOT[1] - 9, PIVOT[1] + 9, (74, 72, 70), (14, 13, 12)))
    canvas.spun_metal(PIVOT, 3.5, (150, 120, 64), (255, 232, 170))
    left, top, right, _ = METER_FACE
    glare = vertical(top, 70, faded(WHITE, 0.14), faded(WHITE, 0.05))
    canvas.polygon([(left, top), (right, top), (right, 26), (left, 70)], glare)
    canvas.inner_shadow(METER_FACE, 4, 7, 0.5)
    canvas.outline(canvas.box, (6, 7, 8), 9, 6)
    chrome = vertical(0, METER_HEIGHT, (222, 226, 230), (96, 101, 108), (150, 155, 162))
    canvas.outline(inset(canvas.box, 1), chrome, 8, 3)
    return canvas


def main():
    with Resources() as resources:
        resources.png(128, "background-4821", background())
        resources.png(130, "type-button-4821", side_by_side([type_switch(0), type_switch(1)]))
        resources.png(140, "gain-reduction-meter", meter())
        resources.png(141, "gain-reduction-meter-overlay", meter_overlay())
        for number, angle in enumerate(angles(OUTPUT_SWEEP, 61), 1):
            frame = fluted_knob(OUTPUT_BOX, OUTPUT_CENTRE, angle)
            resources.png(1100 + number, f"output-gain-knob-{number:02}", frame)
        for number, angle in enumerate(angles(RECOVERY_SWEEP, 6), 1):
            resources.png(1200 + number, f"recovery-knob-{number}", pointer_knob(RECOVERY_BOX, RECOVERY_CENTRE, angle))
        for number, angle in enumerate(angles(HOLD_SWEEP, 53), 1):
            resources.png(1300 + number, f"hold-knob-{number:02}", fluted_knob(HOLD_BOX, HOLD_CENTRE, angle))


if __name__ == "__main__":
    main()
