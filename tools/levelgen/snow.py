#!/usr/bin/env python3
"""Writes assets/scenes/LEVEL25..36.json (Zorvane snow levels, shown as 1-12).

Usage: tools/levelgen/snow.py [N ...]   (no arguments: all twelve levels)

The snow's own pieces are ice blocks, which slide on almost anything (a nudge sends one gliding
out from under what it holds up), and snowy planks. Levels 25, 27 and 28 have holes of open water
in the ice: a bottle that falls in ends the level at once, and the warning over them points at
them for the first ten seconds.
"""
import sys
import gen
from gen import GROUND as G
from worlds import SNOW, W, make


def scenery(v, sprite, x, scale=1.0, flip=False):
    """A snow prop standing on the floor behind the build (a snowy pine, a snowman, an igloo)."""
    gen.L.prop(v, sprite, x, scale, flip)


def icicles(v, x, y, width=1.0):
    """Icicles hanging from the top edge of a rock at height y, drawn over its face."""
    v.objs.append({"name": v.name("icicles"), "position": [round(x, 3), round(y, 3)], "scale": [width, 1],
                   "components": [{"type": "SpriteRenderer", "sprite": "prop_icicles", "sortingOrder": 3}]})


def l25(v):  # soft shots tip the pair onto the snow; a hard one throws them on into the hole
    v.ice(-1.5, G); v.snowplank(-1.5, G + 1, 1.6)
    v.bottle(-1.9, G + 1.25); v.bottle(-1.1, G + 1.25)
    scenery(v, "prop_snowman", -3.6, 0.8); scenery(v, "prop_snowpine", 6.2, 0.8)
def l26(v):  # a pair high on a crag beside the slingshot: shoot up at them
    v.rock(-3.0, G, (1, 2.8), sprite="stone"); icicles(v, -3.0, G + 2.8)
    v.bottle(-3.25, G + 2.8); v.bottle(-2.75, G + 2.8)
    scenery(v, "prop_snowpine", 0.5, 0.9); scenery(v, "prop_igloo", 4.5, 0.9)
def l27(v):  # two holes behind the bottles: knock them down, not far
    v.ice(0.6, G); v.snowplank(0.6, G + 1, 1.6); v.bottle(0.2, G + 1.25); v.bottle(1.0, G + 1.25)
    scenery(v, "prop_snowpine", -2.5, 0.7); scenery(v, "prop_snowman", 9.2, 0.8)
def l28(v):  # a pair on a crag at the edge of a hole: knock them off this side of it
    v.rock(2.5, G, (1, 2), sprite="stone"); v.snowplank(2.5, G + 2, 1.2)
    v.bottle(2.2, G + 2.25); v.bottle(2.8, G + 2.25)
    scenery(v, "prop_igloo", -1.0, 0.8); scenery(v, "prop_snowpine", 9.0, 0.9)
def l29(v):  # a tall ice tower on a rock behind a snow wall: over the wall, into the slippery stack
    v.rock(4.5, G, (0.6, 3.0), sprite="stone"); icicles(v, 4.5, G + 3.0, 0.6)
    v.rock(8.0, G, (1, 1), sprite="stone")
    v.ice(8.0, G + 1); v.ice(8.0, G + 2); v.ice(8.0, G + 3)
    v.snowplank(8.0, G + 4, 1.8); v.bottle(7.4, G + 4.25); v.bottle(8.6, G + 4.25)
    scenery(v, "prop_snowpine", 1.0, 0.8); scenery(v, "prop_snowman", 10.8, 0.8)
def l30(v):  # a stone shelter with the pair on ice behind it, and one bottle on ice at the
    # slingshot's feet: a ball for each
    v.rock(3.0, G, (1, 2.2), sprite="stone"); icicles(v, 3.0, G + 2.2)
    v.ice(5.0, G); v.ice(6.4, G); v.snowplank(5.7, G + 1, 2.2)
    v.bottle(5.2, G + 1.25); v.bottle(6.2, G + 1.25)
    v.ice(-3.2, G); v.bottle(-3.2, G + 1)
    scenery(v, "prop_snowman", 0.2, 0.8); scenery(v, "prop_snowpine", 8.6, 0.9)
def l31(v):  # a tray on ice near, a pair high on a far crag: one ball cannot reach both
    v.ice(-1.2, G); v.ice(0.2, G); v.snowplank(-0.5, G + 1, 2.0)
    v.bottle(-1.0, G + 1.25); v.bottle(0.0, G + 1.25)
    v.rock(10.0, G, (1.2, 3.0), sprite="stone"); icicles(v, 10.0, G + 3.0, 1.2); v.ice(10.0, G + 3.0)
    v.snowplank(10.0, G + 4.0, 1.4); v.bottle(9.65, G + 4.25); v.bottle(10.35, G + 4.25)
    scenery(v, "prop_snowpine", 3.0, 0.9); scenery(v, "prop_snowman", 6.5, 0.8)
def l32(v):  # two shelves far apart: one ball cannot reach both
    v.ice(0.5, G); v.snowplank(0.5, G + 1, 1.6); v.bottle(0.5, G + 1.25)
    v.rock(9.0, G, (1, 3), sprite="stone"); icicles(v, 9.0, G + 3.0); v.ice(9.0, G + 3); v.bottle(9.0, G + 4)
    scenery(v, "prop_igloo", 4.5, 0.9); scenery(v, "prop_snowpine", -2.5, 0.8)
def l33(v):  # a turning snowy plank sweeps in front of the bottles; one more stands far off
    v.turning(v.snowplank(3.2, G + 1.9, 3.0), 80, hub="hub_snow")  # sweeps clear of the table (reach 1.5)
    v.ice(5.5, G); v.ice(6.9, G); v.snowplank(6.2, G + 1, 2.2)
    v.bottle(5.7, G + 1.25); v.bottle(6.7, G + 1.25)
    v.rock(11.0, G, (1, 2), sprite="stone"); icicles(v, 11.0, G + 2.0); v.bottle(11.0, G + 2)
    scenery(v, "prop_snowman", 0.5, 0.8); scenery(v, "prop_snowpine", 13.5, 0.9)
def l34(v):  # a shelf gliding up and down, and a bottle far behind it
    v.moving(v.snowplank(0.5, G + 0.5, 2.4), 0, 2.4, 0.8, "MoveUpandDown")
    v.bottle(-0.1, G + 0.75); v.bottle(1.1, G + 0.75)
    v.rock(9.5, G, (1, 2), sprite="stone"); icicles(v, 9.5, G + 2.0); v.ice(9.5, G + 2); v.bottle(9.5, G + 3)
    scenery(v, "prop_snowpine", 4.0, 0.9); scenery(v, "prop_igloo", 12.5, 0.8)
def l35(v):  # a plank bridge between two posts of stone, and a pair on ice high on the far crag
    v.rock(1.8, G, (0.6, 1.5), sprite="stone"); v.rock(4.2, G, (0.6, 1.5), sprite="stone")
    icicles(v, 1.8, G + 1.5, 0.6); icicles(v, 4.2, G + 1.5, 0.6)
    v.snowplank(3.0, G + 1.5, 3.2); v.bottle(2.4, G + 1.75); v.bottle(3.6, G + 1.75)
    v.rock(9.0, G, (1.2, 3.0), sprite="stone"); icicles(v, 9.0, G + 3.0, 1.2); v.ice(9.0, G + 3.0)
    v.snowplank(9.0, G + 4.0, 1.4); v.bottle(8.65, G + 4.25); v.bottle(9.35, G + 4.25)
    scenery(v, "prop_snowman", 0.0, 0.8); scenery(v, "prop_igloo", 6.4, 0.8); scenery(v, "prop_snowpine", 11.5, 0.9)
def l36(v):  # the last climb: three stands, each further and higher, the last one on ice high
    # on a crag
    v.ice(-2.0, G); v.snowplank(-2.0, G + 1, 1.4); v.bottle(-2.35, G + 1.25); v.bottle(-1.65, G + 1.25)
    v.rock(4.5, G, (1, 2.4), sprite="stone"); icicles(v, 4.5, G + 2.4); v.snowplank(4.5, G + 2.4, 1.4)
    v.bottle(4.15, G + 2.65); v.bottle(4.85, G + 2.65)
    v.rock(11.0, G, (1.4, 3.4), sprite="stone"); icicles(v, 10.65, G + 3.4, 0.7); icicles(v, 11.35, G + 3.4, 0.7)
    v.ice(11.0, G + 3.4)
    v.snowplank(11.0, G + 4.4, 1.8); v.bottle(10.5, G + 4.65); v.bottle(11.5, G + 4.65)
    scenery(v, "prop_snowman", 1.2, 0.8); scenery(v, "prop_snowpine", 7.8, 0.9); scenery(v, "prop_igloo", 14.0, 0.8)
    scenery(v, "prop_snowpine", 16.0, 0.7)


WIDE = {"x": 1.5, "size": 5.5}
FIT = "fit"  # the camera that shows the whole build (gen.camera_for)
# level: (target, balls, build, camera, pools (left, right), warning (x, y[, font size]))
LEVELS = {
    25: (2, 3, l25, None, [(1.0, 4.0)], (1.0, 1.0)),
    26: (2, 3, l26, None, [], None),
    27: (2, 3, l27, WIDE, [(2.0, 4.2), (5.8, 8.0)], (5.0, 1.4, 46)),
    28: (2, 3, l28, WIDE, [(4.4, 7.6)], (4.4, 1.4)),
    29: (2, 3, l29, WIDE, [], None),
    30: (3, 4, l30, None, [], None),
    31: (3, 4, l31, FIT, [], None),
    32: (2, 4, l32, FIT, [], None),
    33: (3, 4, l33, FIT, [], None),
    34: (3, 4, l34, FIT, [], None),
    35: (4, 4, l35, FIT, [], None),
    36: (6, 4, l36, FIT, [], None),
}
# Sketches still being tuned: written only when named on the command line, and not shipped.
DRAFTS = {}

if __name__ == "__main__":
    for n in [int(a) for a in sys.argv[1:]] or list(LEVELS):
        t, b, f, cam, pools, warn = LEVELS.get(n) or DRAFTS[n]
        if cam == FIT:
            probe = W(); f(probe)
            cam = gen.camera_for(probe.extent, probe.top, b)
        make(n, t, b, f, SNOW, cam, pools, warn)
