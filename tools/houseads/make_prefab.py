#!/usr/bin/env python3
"""Writes assets/prefabs/house_ads.json: the house ad network's overlay (banner strip, medium
rectangle, full-screen card with its close button and countdown). The house backend fills in the
texts and pictures of each creative; this file only lays the pieces out. Run from the repository."""
import json
from pathlib import Path

CREAM, BROWN = "#fff1d6", "#3b2314"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max or anchor_min), "sizeDelta": list(size), "pivot": list(pivot)}


def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [-2 * inset, -2 * inset]}


def obj(name, comps, children=(), position=(0, 0), active=True):
    o = {"name": name, "position": list(position), "components": comps}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def image(sprite=None, sliced=False, raycast=False, color=None, **extra):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(size, color=CREAM, bold=True, align="MiddleCenter", min_size=14):
    c = {"type": "Text", "text": "", "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False, "resizeTextForBestFit": True, "resizeTextMinSize": min_size,
         "resizeTextMaxSize": size}
    if bold:
        c["fontStyle"] = "Bold"
    return c


def tag(position, anchor=(0, 1)):
    return obj("tag", [rect(anchor, size=(92, 52), pivot=anchor), image("ad_tag", sliced=True)],
               [obj("label", [stretch(), text(30, BROWN)])], position)


def scene(name, size, position, pieces):
    """A little landscape: sky, far and near hills, the ground line, then the given pieces."""
    return obj(name, [rect(size=size), image(color=[0.5, 0.77, 0.94, 1])], [
        obj("sky", [stretch(), image("bg_forest_sky")]),
        obj("far", [rect((0, 0), (1, 0), (0, size[1] * 0.55), (0.5, 0)), image("bg_forest_far")]),
        obj("near", [rect((0, 0), (1, 0), (0, size[1] * 0.38), (0.5, 0)), image("bg_forest_near")]),
        *pieces,
    ], position)


def piece(name, sprite, size, position, anchor=(0.5, 0)):
    return obj(name, [rect(anchor, size=size, pivot=(0.5, 0)), image(sprite, preserveAspect=True)],
               position=position)


banner = obj("banner", [rect((0.5, 1), size=(1040, 116), pivot=(0.5, 1)), image("ad_strip", sliced=True, raycast=True)], [
    obj("icon", [rect((0, 0.5), size=(92, 92), pivot=(0, 0.5)), image("ball", preserveAspect=True)], position=(24, 0)),
    obj("headline", [rect((0, 0.5), size=(760, 60), pivot=(0, 0.5)), text(40)], position=(132, 14)),
    obj("body", [rect((0, 0.5), size=(760, 40), pivot=(0, 0.5)), text(26, bold=False)], position=(132, -28)),
    tag((-18, -12), anchor=(1, 1)),
], position=(0, -10), active=False)

mrec = obj("mrec", [rect(size=(480, 400)), image("ad_strip", sliced=True, raycast=True)], [
    scene("scene", (436, 210), (0, 72), [
        piece("bottle1", "bottle", (56, 112), (40, 22)),
        piece("bottle2", "can", (56, 88), (110, 22)),
        piece("ball", "ball", (64, 64), (-140, 96)),
    ]),
    obj("headline", [rect(size=(436, 56)), text(38)], position=(0, -84)),
    obj("body", [rect(size=(436, 70)), text(24, bold=False)], position=(0, -146)),
    tag((16, -16)),
], active=False)

ring = obj("countdown", [rect(size=(150, 150))], [
    obj("disc", [stretch(14), image("dot", color=CREAM)]),
    obj("ring", [stretch(), image("progress_ring_bg")]),
    obj("fill", [stretch(), image("progress_ring", imageType="Filled", fillMethod="Radial360", fillOrigin=2,
                                  fillAmount=0)]),
    obj("seconds", [stretch(20), text(56, BROWN)]),
], position=(590, 262))

frame = obj("frame", [rect(size=(1500, 880)), image("panel", sliced=True, raycast=True)], [
    scene("scene", (1380, 560), (0, 86), [
        piece("bottle1", "bottle", (120, 240), (260, 60)),
        piece("bottle2", "bottle_1", (120, 240), (400, 60)),
        piece("can", "can", (110, 170), (540, 60)),
        piece("sling_left", "sling_left", (96, 168), (-528, 252)),
        piece("trunk", "sling_trunk", (64, 200), (-480, 60)),
        piece("ball", "ball", (100, 100), (-480, 318)),
        piece("sling_right", "sling_right", (96, 168), (-432, 252)),
    ]),
    obj("ribbon", [rect(size=(980, 160)), image("ribbon", sliced=True)],
        [obj("title", [rect(size=(780, 90)), text(62)], position=(0, 12))], position=(0, 372)),
    obj("body", [rect(size=(1240, 116)), text(44, BROWN)], position=(0, -282)),
    obj("warning", [rect(size=(900, 50)), text(32, "#c0392b")], position=(0, -362), active=False),
    ring,
    tag((60, -60)),
])

card = obj("card", [stretch(), image(color=[0.05, 0.04, 0.03, 0.82], raycast=True)], [
    frame,
    obj("close", [rect(size=(120, 120)), image("btn_close", raycast=True), {"type": "Button"}],
        position=(700, 400), active=False),
], active=False)

root = {"name": "HouseAds", "components": [{"type": "Canvas", "sortingOrder": 1000}],
        "children": [banner, mrec, card]}

out = Path("assets/prefabs/house_ads.json")
out.write_text(json.dumps({"version": 1, "object": root}, indent=1) + "\n")
print("wrote", out)
