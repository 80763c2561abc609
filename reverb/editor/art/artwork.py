"""The reverb's artwork, under the resource numbers that the editor loads (reverb/editor/Images.h)."""

import controls
import panels
import style
from art.resources import Resources


def add_panels(resources):
    background = panels.background()
    early_page = panels.early_page(background)
    eq_page = panels.eq_page(background)
    resources.png(1, "background", background)
    resources.png(3, "early-page", early_page)
    resources.png(4, "eq-page", eq_page)
    resources.png(21, "tabs", controls.tabs())
    resources.bitmap(50, "shape-group", panels.part(early_page, panels.SHAPE_GROUP_BOX))
    resources.bitmap(51, "hf-type-group", panels.part(eq_page, panels.HF_TYPE_GROUP_BOX))
    resources.bitmap(52, "lf-type-group", panels.part(eq_page, panels.LF_TYPE_GROUP_BOX))
    resources.bitmap(165, "input-meters", panels.part(background, panels.INPUT_METERS_BOX))
    resources.bitmap(166, "output-meters", panels.part(background, panels.OUTPUT_METERS_BOX))
    resources.png(200, "about", panels.about())


def add_buttons(resources):
    resources.png(5, "switch", controls.switch())
    resources.png(6, "shape-wide", controls.shape_button(8, 4))
    resources.png(7, "shape-square", controls.shape_button(6, 6))
    resources.png(8, "shape-narrow", controls.shape_button(4, 7))
    resources.png(9, "shape-narrower", controls.shape_button(3, 9))
    resources.png(15, "band-switch", controls.band_switch())
    resources.png(16, "low-roll", controls.type_button(controls.roll))
    resources.png(17, "high-roll", controls.type_button(controls.roll, mirrored=True))
    resources.png(18, "low-shelf", controls.type_button(controls.shelf))
    resources.png(19, "high-shelf", controls.type_button(controls.shelf, mirrored=True))
    resources.png(20, "bump", controls.type_button(controls.bump))
    resources.png(203, "bar-button", controls.bar_button(41))
    resources.png(204, "next-button", controls.bar_button(14, "+"))
    resources.png(205, "previous-button", controls.bar_button(14, "-"))
    resources.png(2035, "compare-button", controls.bar_button(35))


def add_faders_and_meters(resources):
    resources.png(2, "fader-handle", controls.fader_handle())
    resources.bitmap(23, "tail-track", controls.fader_track(style.TAIL))
    resources.bitmap(24, "early-track", controls.fader_track(style.EARLY))
    resources.bitmap(25, "routing-track", controls.fader_track(style.ROUTING))
    resources.bitmap(26, "output-track", controls.fader_track(style.OUTPUT))
    resources.bitmap(27, "input-track", controls.fader_track(style.INPUT))
    resources.png(30, "graph-handles", controls.graph_handles())
    resources.bitmap(163, "meter-lit", controls.meter_strip(lit=True))
    resources.bitmap(164, "meter-unlit", controls.meter_strip(lit=False))
    resources.bitmap(175, "clip-lit", controls.clip_light(lit=True))
    resources.bitmap(176, "clip-unlit", controls.clip_light(lit=False))


def add_spares(resources):
    """The set of resources has these numbers as well, though the present layout draws none of them."""
    for number, (name, colour) in enumerate(style.BANDS, start=10):
        resources.png(number, f"{name.lower()}-switch", controls.band_switch(colour))
    resources.png(22, "plain-switch", controls.band_switch(style.SILVER))
    resources.bitmap(28, "plain-track", controls.fader_track(style.SILVER))


def main():
    with Resources() as resources:
        add_panels(resources)
        add_buttons(resources)
        add_faders_and_meters(resources)
        add_spares(resources)


if __name__ == "__main__":
    main()
