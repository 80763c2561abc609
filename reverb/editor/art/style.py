"""The reverb's colours and lettering: graphite panels, and one accent colour for each group of controls."""

from art.canvas import Font

PANEL = (40, 45, 56)
HEAD = (24, 27, 35)
KEY = (74, 81, 97)
SILVER = (206, 212, 222)
LABEL = (222, 227, 236)
DIM = (140, 150, 168)
INK = (12, 14, 18)

# Halfway between the graph's black curve and its pale labels, so that both stand out.
GRAPH_GROUND = (90, 102, 124)
# The editor writes the version on the about screen in boxes of this colour.
ABOUT_GROUND = (8, 24, 82)

INPUT = (84, 224, 208)
EARLY = (255, 214, 92)
TAIL = (120, 184, 255)
ROUTING = (160, 228, 110)
OUTPUT = (255, 146, 112)

# The hues of the graph's five curves, lightened for a dark panel.
BANDS = [
    ("LF", (104, 132, 255)),
    ("LMF", (64, 196, 88)),
    ("MF", (244, 84, 76)),
    ("HMF", (236, 164, 52)),
    ("HF", (250, 244, 80)),
]

TITLE_FONT = Font("Roboto", 11, bold=True, tracking=1.2)
LABEL_FONT = Font("Roboto Condensed", 10.5)
SMALL_FONT = Font("Roboto Condensed", 9.5)
TINY_FONT = Font("Roboto Condensed", 8, bold=True)
