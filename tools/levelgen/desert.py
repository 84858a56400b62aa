#!/usr/bin/env python3
"""Writes assets/scenes/LEVEL13..24.json and LEVEL213..224.json (Zorvane desert levels, shown as 1-24).

Usage: tools/levelgen/desert.py [N ...]   (no arguments: all twenty-four levels)

The desert's own pieces are heavy sandstone (blocks and slabs that a ball hardly moves) and clay
pots, which shatter half a second after the ball hits them: a build standing on pots falls when
its pot is hit, one on sandstone stays put and its bottles must be hit themselves.

Each level is won in its own part of the pull space (direction x strength): the openers by
three bands that meet only two at a time (the rollers and flat shots under a low lintel, the
arcs through a window at head height and those through one at knee height); after them each
build sits at its own distance and height (windows high in towers and far houses, stumps in the
shade of walls that only a lob reaches), so that no one pull wins more than two desert levels
(`record.py --map D` shows which levels each pull wins). From level 213 on most levels have two builds one ball
cannot both reach, and give the four balls that three stars then need.
"""
import sys
import gen
from gen import GROUND as G
from worlds import DESERT, W, make


def thorns(v, x, width):
    """A bed of spiny cacti on the floor: balls, bottles and blocks that fall in are gone."""
    o = v.bramble(x, width)
    o["overrides"][""]["children"][0]["components"][0]["sprite"] = "thorns_desert"
    return o


def table(v, x, yb, pots=3, spacing=1.0):
    """A sandstone slab on a row of pots with one bottle in its middle: any pot hit brings it down."""
    for k in range(pots): v.pot(x + (k - (pots - 1) / 2) * spacing, yb)
    v.slab(x, yb + 0.98, round((pots - 1) * spacing + 0.8, 3)); v.bottle(x, yb + 1.28)


def scenery(v, props):
    """Desert props standing on the floor behind the build: (sprite, x[, scale[, flip]])."""
    for p in props:
        name, x = p[0], p[1]
        scale = p[2] if len(p) > 2 else 1.0
        flip = p[3] if len(p) > 3 else False
        v.objs.append({"name": v.name(name), "position": [round(x, 3), G - 0.05], "scale": scale,
                       "components": [gen.sprite(name, 4, layer="Background", flipX=flip)]})


def backdrop(v, pieces, tint=(1.0, 0.86, 0.7, 0.42)):
    """Walls and towers of sandstone behind the build, pale and half clear, as a fort further off:
    pictures only, nothing collides with them. Each piece is (x, width, height) on the floor."""
    for x, width, height in pieces:
        v.objs.append({"name": v.name("backdrop"), "position": [round(x, 3), round(G + height / 2, 3)],
                       "components": [gen.sprite("sandstone", 3, layer="Background", drawMode=1,
                                                 size=[width, height], color=list(tint))]})


# ---- the first block (shown 1-12): pots as weak points, sandstone as shelter ----
def house(v, x, wlo, whi, **kw):
    """The shed of the forest built in sandstone: a ball must fly in through its window (wlo to
    whi above the floor) to knock the bottle off the post at the window's foot."""
    first = len(v.objs)
    bottle = v.hut(x, wlo, whi, **kw)
    for o in v.objs[first:]:
        if o["name"].startswith("stone"):
            o["name"] = o["name"].replace("stone", "rock", 1)
            size = o["components"][1]["size"]
            o["components"][0].update({"sprite": "sandstone", "drawMode": 1, "size": list(size)})
    return bottle


# The openers are won by three bands of pulls that meet only two at a time: rollers and flat
# shots under the low lintel (13), the arcs through a window at head height (14) and the
# lower, flatter arcs through a window at knee height (15).
def l13(v):  # a pot in a sandstone house with a low door: a soft pull rolls in, a lob lands on the roof
    v.rock(0.0, G + 1.2, (0.4, 1.4)); v.rock(3.0, G, (0.4, 2.6)); v.rock(1.5, G + 2.6, (3.4, 0.4))
    v.pot(0.8, G); v.bottle(0.8, G + 0.98)
def l14(v):  # the watchman's window at head height
    house(v, -2.0, 1.4, 2.9)
def l15(v):  # the storeroom's window at knee height, its sill low
    house(v, -2.5, 0.8, 2.2)
def l16(v):  # a sandstone wall in front: lob over it onto the pots behind
    v.rock(2.5, G, (1, 2))
    v.pot(4.5, G); v.pot(6.3, G); v.slab(5.4, G + 0.98, 2.6)
    v.bottle(4.9, G + 1.28); v.bottle(5.9, G + 1.28)
def l17(v):  # sandstone steps on a rock: the blocks do not give way, two of the bottles must be hit
    v.rock(2, G, (3.2, 1))
    b = G + 1
    v.sandstone(1, b); v.sandstone(2, b); v.sandstone(2, b + 1); v.sandstone(3, b); v.sandstone(3, b + 1)
    v.sandstone(3, b + 2)
    v.bottle(1, b + 1); v.bottle(2, b + 2); v.bottle(3, b + 3)
def l18(v):  # the far tower's lookout: a long lob drops in through its high window
    house(v, 10.0, 3.8, 5.7, w=2.6)
def stump(v, wall_x, wall_h, x, h):
    """A sandstone wall and, in its shade, a bottle on a stump: only a lob that clears the wall
    and drops in before the stump reaches the bottle."""
    v.rock(wall_x, G, (0.6, wall_h)); v.rock(x, G, (0.4, h)); v.bottle(x, G + h)
def l19(v):  # the stump right behind the wall by the slingshot: a soft lob drops onto it
    stump(v, -1.9, 2.3, 1.1, 0.8)
def l20(v):  # the highest wall, the stump far in its shade: a longer, steeper lob
    stump(v, 0.0, 2.8, 4.0, 0.8)
def l21(v):  # the seesaw rocks before the wall, the stump close behind the wall and taller
    v.seesaw(-2.5, G, 2.0, threshold=50)
    stump(v, -0.4, 2.5, 2.2, 1.0)
def l22(v):  # the near tower's top window: only a steep arc gets in so close to the slingshot
    house(v, 4.5, 4.6, 6.6, w=2.6)
def l23(v):  # the far house's upper window, wide: a long arc through it
    house(v, 10.5, 2.3, 4.8, w=2.6)
def l24(v):  # the far fort: a long shot through the window in its wall knocks the bottle off the sill
    house(v, 10.5, 1.2, 3.0)

# ---- the second block (shown 13-24): two builds, moving parts ----
def l213(v):  # two balls and no second chance: a jar in front, a table far behind a high wall
    v.pot(0.0, G); v.bottle(0.0, G + 0.98)
    v.rock(4.0, G, (0.8, 3.4))
    for x in (9.0, 10.0, 11.0): v.pot(x, G)
    v.slab(10.0, G + 0.98, 2.8); v.bottle(10.0, G + 1.28)
def l214(v):  # a bottle on a post by the slingshot, and a ledge high on a cliff: a ball for each
    v.rock(-1.0, G, (0.4, 1.0)); v.bottle(-1.0, G + 1.0)
    v.rock(9.5, G, (2.0, 3.6)); v.rock(7.9, G + 3.2, (1.2, 0.4))
    v.pot(7.8, G + 3.6); v.bottle(7.8, G + 4.58); v.pot(8.8, G + 3.6); v.bottle(8.8, G + 4.58)
def l215(v):  # two towers with a cactus bed between them: one ball each
    v.rock(-1.5, G, (0.8, 1.2)); v.pot(-1.5, G + 1.2); v.bottle(-1.5, G + 2.18)
    thorns(v, 4.0, 5.0)
    v.rock(11.5, G, (1.6, 2.4))
    for x in (11.0, 12.0): v.pot(x, G + 2.4)
    v.slab(11.5, G + 3.38, 1.8); v.bottle(11.5, G + 3.68)
def l216(v):  # a jar in front, and a lift behind a wall
    v.pot(0.0, G); v.bottle(0.0, G + 0.98)
    v.rock(4.0, G, (0.6, 2.6))
    v.rock(8.0, G, (1.4, 0.6))
    lift = v.slab(8.0, G + 0.6, 1.6)
    v.moving(lift, 0, 2.8, 1.0, "MoveUpandDown")
    v.bottle(7.6, G + 0.9); v.bottle(8.4, G + 0.9)
def l217(v):  # a table on a rock in front, and the fort's table behind a high wall
    v.rock(0.0, G, (2.6, 0.6)); table(v, 0.0, G + 0.6)
    v.rock(4.0, G, (0.8, 3.8))
    table(v, 10.0, G)
def l218(v):  # a jar by the slingshot; a sandstone bar turns slowly over the pot table: a lob must pass it
    v.pot(-3.0, G); v.bottle(-3.0, G + 0.98)
    v.rock(4.0, G, (0.4, 2.6))
    bar = v.slab(8.5, G + 4.2, 2.2)
    v.turning(bar, 30, hub="hub_desert")
    table(v, 8.5, G)
def l219(v):  # the caravan and the watchtower: one ball for each
    thorns(v, 4.0, 3.0)
    v.rock(2.0, G, (0.5, 1.4)); v.rock(6.0, G, (0.5, 1.4))
    v.carrier(2.5, G + 1.4, (5.5, 0), 0.7, 1.2)
    v.bottle(2.5, G + 1.65, name="bottle")
    v.rock(12.0, G, (1.0, 3.6)); v.pot(12.0, G + 3.6); v.bottle(12.0, G + 4.58)
def l220(v):  # a table near; crates drop in turn before the far one
    table(v, 0.0, G)
    v.hanging_boxes([(5.0, G + 3.0), (5.0, G + 4.2), (5.0, G + 5.4)])
    table(v, 9.5, G)
def l221(v):  # a bottle on a stump near, and the far spire: one pot on a needle of rock
    v.rock(1.0, G, (0.5, 1.4)); v.bottle(1.0, G + 1.4)
    v.rock(5.0, G, (0.8, 2.4))
    v.rock(12.5, G, (0.6, 4.2)); v.pot(12.5, G + 4.2); v.bottle(12.5, G + 5.18)
def l222(v):  # a jar in front and a table high on the far mesa: no ball reaches both
    v.pot(0.0, G); v.bottle(0.0, G + 0.98)
    v.rock(4.5, G, (0.8, 2.4))
    v.rock(13.0, G, (2.4, 3.0)); table(v, 13.0, G + 3.0, 2)
def l223(v):  # the long run: a jar by a pillar in front, and behind the wall a slow ramp under a roof
    # A lob lands on the roof, rolls down it to the tower, drops onto the gentle ramp below and rolls
    # back the whole way to the bottle at the foot of the chute: about eight seconds from the throw,
    # which only this level's longer flight limit lets the ball finish. The jar's pillar keeps its
    # bottle far enough from the far one that its breaking push cannot reach it.
    v.pot(0.0, G); v.bottle(0.0, G + 0.98); v.rock(1.6, G, (0.6, 2.6))
    v.rock(5.2, G, (0.8, 5.0))
    v.ramp(11.5, G + 4.55, 11.84, -4.4)  # the roof
    v.rock(19.0, G, (0.8, 7.5))  # the tower the ball drops down
    v.ramp(18.0, G + 2.4, 1.6, 32)  # turns the drop into a roll
    v.ramp(13.2, G + 1.68, 8.4, 1.8)  # the slow ramp back
    v.ramp(8.63, G + 0.65, 1.9, 40)  # the chute to the floor
    v.rock(7.2, G, (0.4, 0.1)); v.bottle(7.2, G + 0.1)
def l224(v):  # the desert's last fort: the gatehouse, its tower and lift, and the citadel on its mesa
    # Each bottle stands at the edge of a flat top a lob lands on anywhere: the ball rolls on and
    # knocks it down, into the pit by the tower or off the mesa. The tower stops a ball that has
    # passed the gatehouse from going on to the citadel, so every ball wins one bottle at most.
    v.rock(4.8, G, (4.4, 1.6)); v.rock(2.9, G + 1.6, (0.6, 0.6))
    v.rock(6.6, G + 1.6, (0.4, 0.1)); v.bottle(6.6, G + 1.7)
    v.rock(8.8, G, (0.8, 4.6)); v.rock(8.55, G + 4.6, (0.3, 0.35)); v.rock(9.05, G + 4.6, (0.3, 0.35))
    lift = v.slab(9.85, G + 0.4, 1.0)
    v.moving(lift, 0, 2.0, 0.6, "MoveUpandDown")
    v.pot(9.85, G + 0.7)
    v.rock(13.0, G, (5.0, 3.0)); v.rock(10.8, G + 3.0, (0.6, 0.6))
    v.rock(15.1, G + 3.0, (0.4, 0.1)); v.bottle(15.1, G + 3.1)
    backdrop(v, [(5.5, 9.0, 2.6), (3.0, 1.4, 4.2), (9.85, 1.3, 3.9), (11.6, 1.6, 5.6), (13.6, 4.0, 3.8),
                 (16.6, 1.4, 4.8)])

# level: (target, balls, build, props). DRAFTS are sketches still being tuned: written only when
# named on the command line, and not shipped.
LEVELS = {
    13: (1, 3, l13, [("prop_cactus", 4.6), ("prop_rocks", 8)]),
    14: (1, 3, l14, [("prop_barrel_cactus", 0.5), ("prop_ruin", 5)]),
    15: (1, 3, l15, [("prop_cactus", 1.5, 0.9), ("prop_rocks", 6)]),
    16: (2, 3, l16, [("prop_ruin", 1.0), ("prop_barrel_cactus", 8)]),
    17: (2, 3, l17, [("prop_cactus", 3), ("prop_rocks", 13)]),
    18: (1, 3, l18, [("prop_rocks", 1.5), ("prop_cactus", 7.5, 0.9, True)]),
    19: (1, 3, l19, [("prop_barrel_cactus", 4), ("prop_ruin", 7)]),
    20: (1, 3, l20, [("prop_cactus", 6.5), ("prop_rocks", 2)]),
    21: (1, 3, l21, [("prop_ruin", 5.5), ("prop_barrel_cactus", 0.8)]),
    22: (1, 3, l22, [("prop_cactus", 8), ("prop_rocks", 1.5)]),
    23: (1, 3, l23, [("prop_ruin", 7.5), ("prop_barrel_cactus", 1)]),
    24: (1, 3, l24, [("prop_rocks", 7.5), ("prop_cactus", 0.5, 0.9)]),
    213: (2, 2, l213, [("prop_cactus", 5), ("prop_barrel_cactus", 13)]),
    214: (3, 4, l214, [("prop_ruin", 3), ("prop_barrel_cactus", 12)]),
    215: (2, 4, l215, [("prop_cactus", 8.5), ("prop_rocks", -2)]),
    216: (3, 4, l216, [("prop_barrel_cactus", 1.5), ("prop_ruin", 11)]),
    217: (2, 4, l217, [("prop_rocks", 4), ("prop_cactus", 12)]),
    218: (2, 4, l218, [("prop_ruin", 0.5), ("prop_barrel_cactus", 10)]),
    219: (2, 4, l219, [("prop_cactus", 9), ("prop_rocks", 15)]),
    220: (2, 4, l220, [("prop_barrel_cactus", 5), ("prop_ruin", 13)]),
    221: (2, 4, l221, [("prop_cactus", 9), ("prop_rocks", 1)]),
    222: (2, 4, l222, [("prop_ruin", 2), ("prop_barrel_cactus", 8.5), ("prop_cactus", 14)]),
    223: (2, 4, l223, [("prop_rocks", 21.0), ("prop_barrel_cactus", 3.3)]),
    224: (2, 4, l224, [("prop_ruin", -2.5, 0.8), ("prop_barrel_cactus", 0.6), ("prop_cactus", 17.6, 0.9), ("prop_rocks", 19.0)]),
}
DRAFTS = {}


def desert_level(num, target, balls, build, props):
    """Writes a desert level: its camera shows the whole build and the waiting balls."""
    probe = W(); build(probe)
    def with_props(v):
        build(v)
        scenery(v, props)
    make(num, target, balls, with_props, DESERT, gen.camera_for(probe.extent, probe.top, balls))


if __name__ == "__main__":
    for n in [int(a) for a in sys.argv[1:]] or list(LEVELS):
        desert_level(n, *(LEVELS.get(n) or DRAFTS[n]))
