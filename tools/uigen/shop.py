#!/usr/bin/env python3
"""Writes the shop screen template assets/prefabs/shop_canvas.json.

The committed JSON is what the game loads; this script is a maintainer's tool for changing the
screen's layout or its rows of skins at once. Run it from anywhere:

    tools/uigen/shop.py && build/zorvane check-scenes assets/prefabs/shop_canvas.json
"""
import json
import pathlib

from ui import button, image, obj, rt, stretch
from ui import text as ui_text

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "prefabs" / "shop_canvas.json"

BALLS = [f"ball_{i}" for i in range(6)]
# The can row's first skin is the look each level gives its bottles and cans; the others dress
# every target alike.
CANS = [None] + [f"can_{i}" for i in range(1, 6)]
SLINGS = list(range(4))


def label(getter, size, color="#ffffff", align="MiddleCenter", text_=""):
    return [ui_text(text_, size, color=color, align=align, min_size=18), {"type": "LocalizedLabel", "getter": getter}]


def call(target, component, method):
    return button(target, component, method)


def item(row, index, x, kind, prefix, picture):
    path = f"panel/{row}/item{index}"
    return obj(f"item{index}", (x, 0), [
        rt((180, 180)), image("item_frame", sliced=True), call(path, "ItemScript", "Select"),
        {"type": "ItemScript", "nameOfItem": prefix, kind: True, "watchVideoBtn": f"{path}/badge",
         "tickGameObject": f"{path}/tick"},
    ], [picture, obj("badge", (52, -52), [rt((72, 72)), image("ad_badge", raycast=False)]),
        obj("tick", (58, 58), [rt((64, 64)), image("tick", raycast=False)], active=False)])


def ball_picture(i):
    return obj("picture", (0, 4), [rt((124, 124)), image(BALLS[i], raycast=False)])


def can_picture(i):
    if CANS[i]:
        return obj("picture", (0, 4), [rt((78, 125)), image(CANS[i], raycast=False)])
    # The scene's own look: a bottle beside a can.
    return obj("picture", (0, 4), [rt((150, 130))], [
        obj("bottle", (-26, 0), [rt((40, 116)), image("bottle", raycast=False)]),
        obj("can", (24, -18), [rt((50, 80)), image("can", raycast=False)]),
    ])


def sling_picture(i):
    return obj("picture", (0, -6), [rt((120, 150))], [
        obj("trunk", (0, -30), [rt((24, 76)), image(f"sling_trunk_{i}", raycast=False)]),
        obj("left", (-18, 36), [rt((36, 64)), image(f"sling_left_{i}", raycast=False)]),
        obj("right", (18, 36), [rt((36, 64)), image(f"sling_right_{i}", raycast=False)]),
    ])


# The panel's cream inside reaches 840 either side of its middle; the label column (340 wide: the
# longest names, "スリングショット" and "Lance-pierres", still fit near full size) and the six
# frames (180 wide, 200 apart) stand in it with 70 to spare on each side.
def row(name, y, getter, kind, prefix, count, picture):
    xs = [-320 + 200 * i for i in range(count)]
    return [
        obj(f"{name}Label", (-600, y), [rt((340, 90))] + label(getter, 48, color="#3b2314", align="MiddleLeft")),
        obj(name, (0, y), [rt((1200, 200))], [item(name, i, xs[i], kind, prefix, picture(i)) for i in range(count)]),
    ]


def dialogue(name, children):
    return obj(name, (0, 0), [stretch()], [
        obj("dim", (0, 0), [stretch(), image(color=[0.08, 0.05, 0.03, 0.55])]),
        obj("box", (0, 0), [rt((760, 440)), image("panel", sliced=True)], children),
    ], active=False)


def ok_button(y):
    return obj("ok", (0, y), [rt((300, 110)), image("btn_wide", sliced=True), call(".", "ShopScript", "closeDialogues")],
               [obj("icon", (0, 6), [rt((84, 84)), image("tick", raycast=False)])])


def shop():
    panel = obj("panel", (0, -30), [rt((1760, 940)), image("panel", sliced=True)], [
        obj("ribbon", (0, 450), [rt((640, 150)), image("ribbon", sliced=True)],
            [obj("title", (0, 8), [rt((440, 90))] + label("getShopTitleText", 56, text_="Shop"))]),
        *row("balls", 240, "getShopBallsText", "isBall", "BallItem", len(BALLS), ball_picture),
        *row("cans", 5, "getShopCansText", "isCan", "CanItem", len(CANS), can_picture),
        *row("slings", -230, "getShopSlingshotsText", "isSlingShot", "SlingItem", len(SLINGS), sling_picture),
        # Keys and the pad start on the way out: most visits only pass through the shop.
        obj("continue", (790, -400), [rt((170, 170)), image("btn_next"),
                                      dict(call(".", "ShopScript", "LoadNextLevel"), defaultFocus=True)]),
    ])
    root = {
        "name": "ShopCanvas",
        "components": [
            {"type": "Canvas", "sortingOrder": 30},
            {"type": "ShopScript", "ballItemsParent": "panel/balls", "canItemsParent": "panel/cans",
             "slingShotItemsParent": "panel/slings", "myBallsSprites": BALLS, "myCansSprites": CANS,
             "myLeftSlingSprites": [f"sling_left_{i}" for i in SLINGS],
             "myRightSlingSprites": [f"sling_right_{i}" for i in SLINGS],
             "loadingVideoDialogue": "loadingVideoDialogue", "SuccessfullReward": "SuccessfullReward",
             "FailedReward": "FailedReward"},
        ],
        "children": [
            obj("dim", (0, 0), [stretch(), image(color=[0.1, 0.18, 0.3, 0.85])]),
            panel,
            dialogue("loadingVideoDialogue", [
                obj("ball", (0, 60), [rt((150, 150)), image("loading_ball", raycast=False)]),
                obj("text", (0, -100), [rt((640, 100))] + label("getShopLoadingText", 44, color="#3b2314")),
            ]),
            dialogue("SuccessfullReward", [
                obj("tick", (0, 90), [rt((140, 140)), image("tick", raycast=False)]),
                obj("text", (0, -30), [rt((640, 90))] + label("getShopUnlockedText", 50, color="#3b2314")),
                ok_button(-150),
            ]),
            dialogue("FailedReward", [
                obj("text", (0, 50), [rt((660, 200))] + label("getShopFailedText", 40, color="#3b2314")),
                ok_button(-150),
            ]),
        ],
    }
    return {"version": 1, "object": root}


if __name__ == "__main__":
    OUT.write_text(json.dumps(shop(), indent=2, ensure_ascii=False) + "\n")
    print(f"wrote {OUT}")
