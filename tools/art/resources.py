"""Writes images, and the resource script that embeds them, into the folder named on the command line."""

import struct
import sys
from pathlib import Path

SCRIPT_NAME = "Artwork.rc"


def _bmp_bytes(canvas):
    """The canvas over black as a 24-bit Windows bitmap: rows bottom first, each padded to four bytes."""
    canvas.surface.flush()
    data, stride = canvas.surface.get_data(), canvas.surface.get_stride()
    pixels = bytearray()
    for y in reversed(range(canvas.height)):
        row = bytearray(data[y * stride : y * stride + 4 * canvas.width])
        del row[3::4]
        pixels += row + bytes(-len(row) % 4)
    info = struct.pack("<IiiHHII16x", 40, canvas.width, canvas.height, 1, 24, 0, len(pixels))
    offset = 14 + len(info)
    return struct.pack("<2sI4xI", b"BM", offset + len(pixels), offset) + info + pixels


class Resources:
    """Collects numbered images; the script is written when the `with` block ends without an error."""

    def __init__(self):
        if len(sys.argv) != 2:
            sys.exit(f"usage: {sys.argv[0]} OUTPUT_FOLDER")
        self._folder = Path(sys.argv[1]).resolve()
        self._folder.mkdir(parents=True, exist_ok=True)
        self._lines = []

    def __enter__(self):
        return self

    def __exit__(self, error_type, *_):
        if error_type is None:
            (self._folder / SCRIPT_NAME).write_text("".join(self._lines), encoding="utf-8")

    def png(self, number, name, canvas):
        canvas.surface.write_to_png(str(self._entry(number, "PNG", f"{name}.png")))

    def bitmap(self, number, name, canvas):
        """For opaque images only."""
        self._entry(number, "BITMAP", f"{name}.bmp").write_bytes(_bmp_bytes(canvas))

    def _entry(self, number, kind, file_name):
        self._lines.append(f'{number} {kind} "{file_name}"\n')
        return self._folder / file_name
