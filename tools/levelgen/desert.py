#!/usr/bin/env python3
"""Writes assets/scenes/LEVEL13..24.json and LEVEL213..224.json (Zorvane desert levels, shown as 1-24).

Usage: tools/levelgen/desert.py [N ...]   (no arguments: all twenty-four levels)

The desert's own pieces are heavy sandstone (blocks and slabs that a ball hardly moves) and clay
pots, which shatter half a second after the ball hits them: a build standing on pots falls when
its pot is hit, one on sandstone stays put and its bottles must be hit themselves.
"""
import sys
from gen import GROUND as G
from worlds import DESERT, make


# ---- the first block (shown 1-12): pots as weak points, sandstone as shelter ----
def l13(v):  # a bottle on a pot: hit the pot and it falls
    v.pot(2.5, G); v.bottle(2.5, G + 0.98)
def l14(v):  # a tray on a pot: one pot holds two bottles
    v.pot(3.0, G); v.slab(3.0, G + 0.98, 1.6); v.bottle(2.5, G + 1.28); v.bottle(3.5, G + 1.28)
def l15(v):  # a column of two pots: either one brings the pair down
    v.pot(3.5, G); v.pot(3.5, G + 0.98); v.slab(3.5, G + 1.96, 1.6)
    v.bottle(3.0, G + 2.26); v.bottle(4.0, G + 2.26)
def l16(v):  # a sandstone wall in front: lob over it onto the pots behind
    v.rock(2.5, G, (1, 1))
    v.pot(4.5, G); v.pot(6.3, G); v.slab(5.4, G + 0.98, 2.6)
    v.bottle(4.9, G + 1.28); v.bottle(5.9, G + 1.28)
def l17(v):  # sandstone steps: the blocks do not give way, two of the bottles must be hit
    v.sandstone(3, G); v.sandstone(4, G); v.sandstone(4, G + 1); v.sandstone(5, G); v.sandstone(5, G + 1)
    v.sandstone(5, G + 2)
    v.bottle(3, G + 1); v.bottle(4, G + 2); v.bottle(5, G + 3)
def l18(v):  # a pot pyramid far away
    for x in (6.7, 7.5, 8.3): v.pot(x, G)
    v.slab(7.5, G + 0.98, 2.4)
    for x in (7.1, 7.9): v.pot(x, G + 1.28)
    v.slab(7.5, G + 2.26, 1.6)
    v.bottle(7.1, G + 2.56); v.bottle(7.9, G + 2.56)
def l19(v):  # a mesa: bottles on a high ledge, pushed off its back
    v.rock(5.5, G, (2, 2))
    v.bottle(4.9, G + 2); v.pot(5.6, G + 2); v.bottle(6.2, G + 2)
def l20(v):  # a bridge on sandstone: it does not give way, so each end's bottle must be hit off it
    v.pot(4.5, G); v.slab(4.5, G + 0.98, 4.0)
    v.bottle(2.8, G + 1.28); v.bottle(6.2, G + 1.28)
    v.sandstone(2.8, G); v.sandstone(6.2, G)
def l21(v):  # near and far: a low build and a high one, two of the three bottles
    v.pot(2.0, G); v.bottle(2.0, G + 0.98)
    v.rock(8.0, G, (1, 2)); v.pot(8.0, G + 2); v.slab(8.0, G + 2.98, 1.8)
    v.bottle(7.5, G + 3.28); v.bottle(8.5, G + 3.28)
def l22(v):  # a near table and a far one: the ball must go through the first
    v.pot(2.6, G); v.pot(3.8, G); v.slab(3.2, G + 0.98, 1.9); v.bottle(3.2, G + 1.28)
    v.pot(6.6, G); v.pot(7.8, G); v.slab(7.2, G + 0.98, 1.9); v.bottle(7.2, G + 1.28)
def l23(v):  # a crate tower on a pot behind a sandstone wall: break its foot or its top
    v.rock(6.0, G, (1, 2))
    v.pot(8.5, G); v.box(8.5, G + 0.98); v.box(8.5, G + 1.98); v.plank(8.5, G + 2.98, 1.6)
    v.bottle(8.0, G + 3.23); v.bottle(9.0, G + 3.23)
def l24(v):  # a window in the fort's wall: a shot through it, or a lob over it, breaks the pot behind
    v.rock(3.0, G, (1, 0.3)); v.rock(3.0, G + 2.0, (1, 1.0))
    v.pot(5.0, G); v.slab(5.0, G + 0.98, 1.6)
    v.bottle(4.6, G + 1.28); v.bottle(5.4, G + 1.28)

# ---- the second block (shown 13-24): two-shot builds and moving parts ----
def l213(v):  # two balls and no second chance: a pot on each side of a sandstone wall
    v.pot(2.5, G); v.bottle(2.5, G + 0.98)
    v.rock(5.0, G, (1, 3))
    v.pot(7.5, G); v.bottle(7.5, G + 0.98)
def l214(v):  # a slab riding up and down between two sandstone posts, a pot and bottle on it
    v.sandstone(3.0, G); v.sandstone(7.0, G)
    v.bottle(3.0, G + 1); v.bottle(7.0, G + 1)
    lift = v.slab(5.0, G + 0.3, 2.0)
    v.moving(lift, 0, 1.8, 0.7, "MoveUpandDown")
    v.pot(5.0, G + 0.6); v.bottle(5.0, G + 1.58)
def l215(v):  # three pot tables in a row
    for i, x in enumerate((2.5, 5.5, 8.5)):
        v.pot(x - 0.7, G); v.pot(x + 0.7, G); v.slab(x, G + 0.98, 2.2); v.bottle(x, G + 1.28)
def l216(v):  # a sandstone tower with a pot for a foot
    v.pot(4.6, G); v.sandstone(5.4, G); v.slab(5.0, G + 1.0, 1.8)
    v.sandstone(5.0, G + 1.3); v.slab(5.0, G + 2.3, 1.8)
    v.bottle(4.5, G + 2.6); v.bottle(5.5, G + 2.6)
def l217(v):  # bottles behind a high sandstone wall, a pot on top of it
    v.rock(4.0, G, (1, 3)); v.pot(4.0, G + 3)
    v.pot(6.0, G); v.bottle(6.0, G + 0.98); v.brick(7.2, G); v.bottle(7.2, G + 0.5)
def l218(v):  # two mesas
    v.rock(3.5, G, (2, 2)); v.bottle(3.1, G + 2.0); v.bottle(3.9, G + 2.0)
    v.rock(8.0, G, (2, 3)); v.bottle(7.6, G + 3.0); v.bottle(8.4, G + 3.0)
def l219(v):  # stacked tables of pots, three storeys
    x = 5.0
    for k in range(3):
        yb = G + k * 1.28
        v.pot(x - 0.8, yb); v.pot(x + 0.8, yb); v.slab(x, yb + 0.98, 2.4)
    v.bottle(4.6, G + 3 * 1.28); v.bottle(5.4, G + 3 * 1.28)
def l220(v):  # a long bridge of slabs on pots
    for x in (2.0, 4.6, 7.2): v.pot(x, G)
    v.slab(3.3, G + 0.98, 2.8); v.slab(5.9, G + 0.98, 2.8)
    for x in (2.6, 4.0, 5.3, 6.6): v.bottle(x, G + 1.28)
def l221(v):  # a sandstone ring around bottles on a pot
    v.rock(3.5, G, (1, 2)); v.rock(6.5, G, (1, 2)); v.slab(5.0, G + 2.0, 3.8)
    v.pot(5.0, G); v.bottle(5.0, G + 0.98)
    v.sandstone(5.0, G + 2.3); v.bottle(5.0, G + 3.3)
def l222(v):  # three heights
    v.pot(2.5, G); v.bottle(2.5, G + 0.98)
    v.rock(5.5, G, (1, 2)); v.bottle(5.5, G + 2.0)
    v.rock(8.5, G, (1, 3)); v.bottle(8.5, G + 3)
def l223(v):  # the long roll: the ball runs down a long sandstone ramp into the bottles at its foot
    v.rock(1.0, G, (1, 3))
    v.ramp(4.0, G + 1.75, 6.0, -28)
    v.pot(7.6, G); v.bottle(7.6, G + 0.98); v.brick(8.6, G); v.bottle(8.6, G + 0.5)
def l224(v):  # the desert's last fort
    v.rock(2.5, G, (1, 3)); v.rock(9.5, G, (1, 3))
    for x in (4.0, 6.0, 8.0):
        v.pot(x - 0.55, G); v.pot(x + 0.55, G); v.slab(x, G + 0.98, 1.9); v.bottle(x, G + 1.28)
    v.slab(6.0, G + 3.0, 7.6); v.pot(6.0, G + 3.3); v.bottle(6.0, G + 4.28)


WIDE = {"x": 1.5, "size": 5.5}
# level: (target, balls, build, camera). DRAFTS are sketches still being tuned: written only when
# named on the command line, and not shipped.
LEVELS = {
    13: (1, 3, l13, None), 14: (2, 3, l14, None), 15: (2, 3, l15, None), 16: (2, 3, l16, None),
    17: (2, 3, l17, None), 18: (2, 3, l18, WIDE), 19: (2, 3, l19, None), 20: (2, 3, l20, None),
    21: (2, 3, l21, WIDE), 22: (2, 3, l22, WIDE), 23: (2, 3, l23, WIDE), 24: (1, 3, l24, None),
}
DRAFTS = {
    213: (2, 2, l213, WIDE), 214: (3, 3, l214, None), 215: (3, 4, l215, WIDE), 216: (2, 3, l216, None),
    217: (3, 4, l217, WIDE), 218: (4, 4, l218, WIDE), 219: (2, 3, l219, None), 220: (4, 4, l220, None),
    221: (2, 4, l221, None), 222: (3, 4, l222, WIDE), 223: (3, 3, l223, WIDE), 224: (4, 4, l224, WIDE),
}

if __name__ == "__main__":
    for n in [int(a) for a in sys.argv[1:]] or list(LEVELS):
        t, b, f, cam = LEVELS.get(n) or DRAFTS[n]
        make(n, t, b, f, DESERT, cam)
