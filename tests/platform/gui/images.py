"""The same small picture in both kinds of resource: red at the top left, half-transparent blue at the bottom right."""

from art.canvas import Canvas
from art.resources import Resources

picture = Canvas(3, 2)
picture.fill((0, 0, 1, 1), (255, 0, 0))
picture.fill((2, 1, 3, 2), (0, 0, 255, 0.5))

with Resources() as resources:
    resources.png(1, "picture", picture)
    resources.bitmap(2, "picture", picture)
