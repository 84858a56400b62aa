#!/usr/bin/env python3
"""Writes the forest's closing levels, assets/scenes/LEVEL139..150.json (shown as 39-50).

Usage: tools/levelgen/forest_late.py [N ...]   (no arguments: every finished level, not DRAFTS)

The hardest of the forest: most builds stand apart so that one ball cannot clear them all (three
stars then need the balls the extra shots take: two left over), and the others hide in the
corners of the sky where only a steep lob or a weak drop gets in. Level 150 is the finale.
"""
import os, sys
import gen
from gen import GROUND as G, kinematic_plank, wall, forest_level, TUTORIAL


def l139(v):  # a crate behind a low wall near, a slow lift high and far: a shot for each
    wall(v, 0.3, 1.0)
    v.box(1.6, G); v.bottle(1.6, G + 1.0)
    v.stone(13.5, G, (1.0, 1.6))
    p = kinematic_plank("lift", 13.5, G + 2.2, 2.4)
    v.mover("MoveUpandDown", p, (13.5, G + 3.2), 0.4)
    v.bottle(13.0, G + 2.325); v.bottle(14.0, G + 2.325)
def l140(v):  # crates drop in turn between a bench near and a far stand
    v.box(1.4, G); v.box(3.0, G); v.plank(2.2, G + 1.0, 2.4)
    v.bottle(1.8, G + 1.25); v.bottle(2.6, G + 1.25)
    v.hanging_boxes([(7.5, G + 4.5), (7.5, G + 5.7), (7.5, G + 6.9)])
    v.stone(13.0, G, (0.8, 2.4)); v.plank(13.0, G + 2.4, 2.0)
    v.bottle(12.6, G + 2.65); v.bottle(13.4, G + 2.65)
def l141(v):  # a travelling gate before the far shelf, a can on a low stone near the sling
    v.stone(1.0, G, (0.6, 0.3)); v.can(1.0, G + 0.3)
    p = kinematic_plank("runner", 6.0, G + 1.6, 3.0, rot=90)
    v.mover("MovePlanks11", p, (8.0, G + 1.6), 0.6, c=(6.5, G + 1.6))
    v.box(11.0, G); v.box(13.0, G); v.plank(12.0, G + 1.0, 3.0)
    v.bottle(11.8, G + 1.25); v.bottle(12.8, G + 1.25)
def l142(v):  # shields on both sides of a high ledge
    v.stone(8.0, G, (0.6, 2.6)); v.plank(8.0, G + 2.6, 3.2)
    v.shield(6.6, G + 2.725, (0.3, 1.4), 60)
    v.bottle(7.6, G + 2.85); v.bottle(8.4, G + 2.85)
    v.stone(14.0, G, (1.0, 0.8)); v.bottle(14.0, G + 0.8)
def l143(v):  # three stands, three heights
    v.stone(-1.0, G, (0.6, 3.0)); v.bottle(-1.0, G + 3.0)
    v.stone(6.0, G, (0.6, 1.6)); v.bottle(6.0, G + 1.6)
    v.stone(14.0, G, (0.6, 0.6)); v.bottle(14.0, G + 0.6)
def l144(v):  # a brick wall near, a lift far: break through to the first, catch the second
    for k in range(3): v.brick(2.5, G + 0.5 * k)
    v.bottle(2.5, G + 1.5)
    v.box(3.8, G); v.bottle(3.8, G + 1.0)
    v.stone(13.0, G, (1.4, 1.2))
    p = kinematic_plank("lift", 13.0, G + 1.6, 2.4)
    v.mover("MoveUpandDown", p, (13.0, G + 2.6), 0.5)
    v.bottle(12.5, G + 1.725); v.bottle(13.5, G + 1.725)
def l145(v):  # a plank bridge on a brick pier behind the brambles, and a far high perch
    v.bramble(5.0, 2.4)
    for k in range(3): v.brick(8.9, G + 0.5 * k)
    v.stone(10.9, G, (0.6, 1.5)); v.plank(9.9, G + 1.5, 2.6)
    v.bottle(9.4, G + 1.75); v.bottle(10.3, G + 1.75)
    v.stone(15.4, G, (0.3, 3.4)); v.plank(15.4, G + 3.4, 1.8)
    v.bottle(14.9, G + 3.65); v.bottle(15.9, G + 3.65)
def l146(v):  # a rocking seesaw guards the low shelf; a tall stand far behind
    v.seesaw(2.5, G, 3.0, threshold=70)
    v.box(5.5, G); v.box(7.5, G); v.plank(6.5, G + 1, 3.0)
    v.bottle(6.0, G + 1.25); v.bottle(7.0, G + 1.25)
    v.stone(14.5, G, (0.8, 3.4)); v.bottle(14.5, G + 3.4)
def l147(v):  # the fort: a window over a worn-down shield, crates inside, a lookout on the roof
    v.stone(10.5, G + 2.5, (4.4, 0.4)); v.stone(12.5, G, (0.4, 2.5))
    v.shield(8.5, G, (0.4, 1.0), 60)
    v.box(9.8, G); v.bottle(9.8, G + 1.0)
    v.box(11.2, G); v.bottle(11.2, G + 1.0)
    v.stone(12.0, G + 2.9, (0.6, 0.8)); v.bottle(12.0, G + 3.7)
def l148(v):  # a low stand near the sling, the carrier far over the thorns
    wall(v, 0.8, 1.0)
    v.stone(2.6, G, (0.6, 0.6)); v.bottle(2.6, G + 0.6)
    v.bramble(11.0, 5.0)
    v.stone(7.5, G, (0.5, 2.4)); v.stone(14.5, G, (0.5, 2.4))
    v.carrier(8.1, G + 2.4, (13.9, 0), 1.0, 1.6)
    v.bottle(8.1, G + 2.65, name="bottle")
def l149(v):  # a low bench on bricks near the sling, a tower of vanishing crates on the thorns' edge far behind a wall
    wall(v, 0.0, 1.0)
    v.brick(1.4, G); v.brick(3.0, G); v.plank(2.2, G + 0.5, 2.4)
    v.bottle(1.8, G + 0.75); v.bottle(2.6, G + 0.75)
    wall(v, 6.0, 1.8)
    v.bramble(12.5, 3.0)
    v.stone(10.0, G, (1.2, 0.8))
    for k in range(3): v.box(10.0, G + 0.8 + k, vanish=True)
    v.plank(10.0, G + 3.8, 2.0)
    v.bottle(9.5, G + 4.05); v.bottle(10.5, G + 4.05)
def ledge(v, x0, x1, top, post_x, bottles):
    """A stone shelf from x0 to x1 (its top `top` above the floor) on one post, a bottle at each of
    `bottles`: a ball that runs along it sweeps them all off its open end, whatever the spot it
    comes in at, and they drop to the floor."""
    v.stone(post_x, G, (0.6, top - 0.4))
    v.stone((x0 + x1) / 2, G + top - 0.4, (x1 - x0, 0.4))
    for x in bottles: v.bottle(x, G + top)
def l150(v):  # the finale: the forest keep, three shelves behind ever higher walls and a shot for each
    # Each shelf is swept by its own shot and each wall stops the ball that swept the shelf before
    # it, so one shot's luck never decides the next one's bottles.
    ledge(v, -1.0, 2.0, 1.2, -0.5, (-0.4, 0.5, 1.4))  # before the gate: a flat shot
    v.stone(3.8, G, (0.6, 2.6))  # the gate wall
    ledge(v, 5.5, 8.5, 3.0, 5.9, (6.0, 6.9, 7.8))  # the yard: a shot just over the gate
    v.stone(10.0, G, (0.6, 5.0))  # the keep's wall
    ledge(v, 11.0, 14.5, 5.0, 11.4, (11.6, 12.5, 13.4))  # the rampart: a lob over the keep's wall
    # The keep's crate tower, which the last ball brings down once it has swept the rampart: its
    # fall is the show, not the score (no bottle stands on it).
    for k in range(4): v.box(16.8, G + k); v.box(17.8, G + k)
    v.plank(17.3, G + 4, 2.4)
    v.box(17.3, G + 4.25)

LEVELS = {
    # level: (target, balls, build, theme, props, wide)
    139: (3, 4, l139, "night", [("prop_lantern", 8), ("prop_pine", 18, 0.8)]),
    140: (3, 4, l140, "day", [("prop_tree", 16, 0.8), ("prop_flowers", 1)]),
    141: (3, 4, l141, "dawn", [("prop_stump", 3.5), ("prop_pine", 15.5, 0.8)]),
    142: (3, 4, l142, "dusk", [("prop_fence", 11), ("prop_tree", 17, 0.8)]),
    143: (3, 4, l143, "day", [("prop_bush", 2.5), ("prop_mushroom", 10)]),
    144: (3, 4, l144, "night", [("prop_lantern", 6.5), ("prop_pine", 12.5, 0.8)]),
    145: (3, 4, l145, "dusk", [("prop_flowers", 1.5), ("prop_tree", 17, 0.8)]),
    146: (3, 4, l146, "dawn", [("prop_stump", 10.5), ("prop_pine", 16, 0.8)]),
    147: (3, 4, l147, "night", [("prop_lantern", 4.5), ("prop_bush", 14)]),
    148: (2, 4, l148, "dusk", [("prop_pine", 5.0, 0.8), ("prop_fence", 19)]),
    149: (3, 4, l149, "dawn", [("prop_tree", 15.5, 0.8), ("prop_mushroom", -1)]),
    150: (7, 5, l150, "dusk", [("prop_lantern", 2.8), ("prop_lantern", 9.2), ("prop_pine", 20, 0.9), ("prop_fence", -2.5)]),
}

# Written only when named: the finale switches on the forest's report test, so it ships once every
# forest level keeps to the world's bounds (record.py --check N).
DRAFTS = set()

if __name__ == "__main__":
    gen.OUT = os.environ.get("LEVELGEN_OUT", gen.OUT)  # elsewhere than assets/scenes, to try a design out
    for n in [int(a) for a in sys.argv[1:]] or sorted(set(LEVELS) - DRAFTS):
        t, b, f, theme, props = LEVELS[n][:5]
        forest_level(n, t, b, f, theme, props, (), LEVELS[n][5] if len(LEVELS[n]) > 5 else None)
