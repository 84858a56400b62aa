#!/usr/bin/env python3
"""Writes assets/scenes/LEVEL1..12.json (Zorvane forest levels).

Usage: tools/levelgen/gen.py [N ...]   (no arguments: all twelve levels)
"""
import json, os, sys
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'scenes')
GROUND = -3.5  # walking surface

def bird(i, x):
    return {"name": f"Bird ({i})", "tag": "Bird", "position": [x, GROUND + 0.3], "scale": 0.35,
        "components": [
            {"type": "SpriteRenderer", "sprite": "ball", "sortingOrder": 8},
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 1, "bullet": True, "angularDrag": 0.5},
            {"type": "CircleCollider2D", "radius": 0.86, "bounciness": 0.25, "friction": 0.5},
            {"type": "TrailRenderer", "time": 0.6, "startWidth": 0.25, "endWidth": 0, "texture": "dot",
             "startColor": [1, 1, 1, 0.8]},
            {"type": "AudioSource", "clip": "ball_throw"},
            {"type": "Bird"}]}

# A world's look: its parallax layers, its floor and what stands on the sky (clouds by default).
FOREST = {"sky": "bg_forest_sky", "far": "bg_forest_far", "near": "bg_forest_near", "ground": "ground_forest",
          "soil": "soil_forest"}

def background(cam_y, view_size, look=FOREST):
    def layer(name, sprite, y, order, factor, size=None, scale=None, x=0):
        o = {"name": name, "position": [x, y]}
        if scale: o["scale"] = scale
        sr = {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Background"}
        if order: sr["sortingOrder"] = order
        if size: sr["drawMode"] = 1; sr["size"] = size
        o["components"] = [sr, {"type": "ParallaxScroll", "parallaxFactor": factor}]
        return o
    return {"name": "Background", "children": [
        # The sky moves with the camera (factor 1) and is centred on it where the level opens
        # (x = 1): at scale 2.3 it is 44 x 25 units, wider and taller than the view at the widest
        # zoom (size 10.5: 37.3 x 21), so no pinch or pan shows its edge.
        layer("sky", look["sky"], cam_y, 0, 1, scale=round(2.3 * max(1, view_size / 5), 3), x=1),
        layer("far", look["far"], -1.6, 1, 2, size=[60, 3.5]),
        layer("near", look["near"], -2.4, 2, 4, size=[60, 2.5])]}

# Every bottle and can shows the level's result panel and its stars when it is the last one down.
PANELS = {"": {"components": {"Pig": {
    "gameOverPanel": "Canvas/gameOverPanel", "pauseBtn": "Canvas/PauseUI/pauseBtn",
    "replayBtn": "Canvas/PauseUI/replayBtn", "star0": "Canvas/gameFailed/star0",
    "stars": [f"Canvas/gameOverPanel/stars/s{i}" for i in (1, 2, 3)]}}}}

class L:
    def __init__(s): s.objs = []; s.n = {}
    def name(s, base):
        s.n[base] = s.n.get(base, 0) + 1
        return f"{base} ({s.n[base]})"
    def t(s, tmpl, x, y, **kw):
        o = {"template": tmpl, "name": s.name(tmpl), "position": [round(x, 3), round(y, 3)]}
        o.update(kw); s.objs.append(o); return o
    def box(s, x, yb): return s.t("box", x, yb + 0.5)
    def plank(s, x, yb, length=3.0, rot=None):
        kw = {}
        if length != 3.0: kw["scale"] = [round(length / 3.0, 4), 1]
        if rot is not None: kw["rotation"] = rot
        return s.t("plank", x, yb + 0.125, **kw)
    def bottle(s, x, yb): return s.t("bottle", x, yb + 0.635, overrides=PANELS)
    def can(s, x, yb): return s.t("can", x, yb + 0.375, overrides=PANELS)
    def brick(s, x, yb): return s.t("brick", x, yb + 0.25)
    def stone(s, x, yb, size=(1, 1)):
        o = {"name": s.name("stone"), "position": [x, yb + size[1] / 2],
             "components": [{"type": "SpriteRenderer", "sprite": "stone", "sortingOrder": 2,
                             **({"drawMode": 1, "size": list(size)} if size != (1, 1) else {})},
                            {"type": "BoxCollider2D", "size": list(size), "friction": 0.7}]}
        s.objs.append(o); return o

def floor(look, gaps=()):
    """The floor from x = -34 to 46, broken by the (left, right) gaps (where a pool sits)."""
    edges = [-34] + [x for gap in sorted(gaps) for x in gap] + [46]
    pieces = []
    for i in range(0, len(edges), 2):
        left, right = edges[i], edges[i + 1]
        middle = (left + right) / 2
        pieces.append({"name": "ground" if i == 0 else f"ground ({i // 2 + 1})", "tag": "ground",
            "position": [int(middle) if middle == int(middle) else round(middle, 3), GROUND - 0.6], "components": [
                {"type": "SpriteRenderer", "sprite": look["ground"], "sortingOrder": 1, "drawMode": 1, "size": [right - left, 1.5]},
                {"type": "BoxCollider2D", "size": [right - left, 1.2], "friction": 0.8}],
            # Deep earth fills the view below the strip, down past the widest zoom's lower edge.
            "children": [{"name": "soil", "position": [0, -6.7], "components": [
                {"type": "SpriteRenderer", "sprite": look.get("soil", look["ground"].replace("ground_", "soil_")),
                 "drawMode": 1, "size": [right - left, 12]}]}]})
    return pieces

def level(num, target, balls, build, camera=None, extra_objects=(), notes="", look=FOREST, gaps=(),
          builder=L):
    lv = builder(); build(lv)
    cam = {"template": "level_camera"}
    if camera:
        ov = {}
        if "x" in camera: ov["position"] = [camera["x"], camera.get("y", 0.5), -10]
        if "size" in camera: ov["components"] = {"Camera": {"orthographicSize": camera["size"]}}
        cam["overrides"] = {"": ov}
    clouds = {"name": "LevelBuildup", "components": [{"type": "LevelBuildup"}], "children": [
        {"name": "cloud (1)", "position": [-3 + num % 3, 3.6],
         "components": [{"type": "SpriteRenderer", "sprite": "cloud_1", "sortingLayerName": "Background", "sortingOrder": 3}]},
        {"name": "cloud (2)", "position": [5 - num % 4, 4.1],
         "components": [{"type": "SpriteRenderer", "sprite": "cloud_2", "sortingLayerName": "Background", "sortingOrder": 3}]},
        {"name": "cloud (3)", "position": [12 + num % 2, 3.3],
         "components": [{"type": "SpriteRenderer", "sprite": "cloud_1", "sortingLayerName": "Background", "sortingOrder": 3}]},
    ]}
    cam_y = camera.get("y", 0.5) if camera else 0.5
    view_size = camera.get("size", 5) if camera else 5
    objects = [cam, background(cam_y, view_size, look),
        *floor(look, gaps),
        {"name": "wallLeft", "tag": "borderwall", "position": [-14, 0],
         "components": [{"type": "BoxCollider2D", "size": [1, 20]}]},
        {"template": "slingshot", "position": [-6, GROUND]},
    ]
    # The waiting balls lie close together in a row behind the slingshot, so all of them stay inside
    # the opening view and the start view (the narrowest begins at x = -7.9); a fourth ball rests on
    # the first two and is the first to go. The extra ball, hidden until it is granted, waits where
    # the row starts.
    row = [(-6.5, 0), (-7.0, 0), (-7.5, 0)]
    spots = ([(-6.75, 0.46)] if balls > 3 else []) + row
    for i in range(balls + 1):
        x, up = spots[i] if i < balls else row[0]
        b = bird(i + 1, x)
        b["position"][1] = round(b["position"][1] + up, 2)
        objects.append(b)
    objects.append({"name": "Level", "children": lv.objs})
    objects.append(clouds)
    objects.append({"template": "explosion_force", "position": [0, -20]})
    objects += list(extra_objects)
    objects.append({"template": "level_panels", "overrides": {"GameManager": {"components": {"GameManager": {
        "cameraFollow": "Main Camera", "slingShot": "slingshot/body", "target": target, "currentLevel": num}}}}})
    doc = {"version": 1, "objects": objects}
    with open(f"{OUT}/LEVEL{num}.json", "w") as f:
        json.dump(doc, f, indent=2); f.write("\n")

# ---- the levels ----
def l1(v):
    v.box(3, GROUND); v.bottle(3, GROUND + 1)
def l2(v):
    v.box(3, GROUND); v.box(5, GROUND); v.plank(4, GROUND + 1)
    v.bottle(3.4, GROUND + 1.25); v.bottle(4.6, GROUND + 1.25)
def l3(v):
    v.box(4, GROUND); v.box(6, GROUND); v.plank(5, GROUND + 1)
    for x in (4.2, 5.0, 5.8): v.bottle(x, GROUND + 1.25)
def l4(v):
    v.box(2.5, GROUND); v.bottle(2.5, GROUND + 1)
    v.box(6.5, GROUND); v.box(6.5, GROUND + 1); v.box(8.5, GROUND); v.box(8.5, GROUND + 1)
    v.plank(7.5, GROUND + 2)
    for x in (6.9, 8.1): v.bottle(x, GROUND + 2.25)
    # A bottle standing on the ground would count as down at once: it stands on a brick.
    v.brick(7.5, GROUND); v.bottle(7.5, GROUND + 0.5)
def l5(v):
    v.box(4, GROUND); v.box(6, GROUND); v.plank(5, GROUND + 1)
    v.box(4.3, GROUND + 1.25); v.box(5.7, GROUND + 1.25); v.plank(5, GROUND + 2.25, 2.4)
    v.bottle(4.5, GROUND + 2.5); v.bottle(5.5, GROUND + 2.5)
def l6(v):
    v.stone(4, GROUND, (1, 2)); v.stone(7, GROUND, (1, 2)); v.plank(5.5, GROUND + 2, 3.6)
    for x in (4.5, 5.5, 6.5): v.can(x, GROUND + 2.25)
def l7(v):
    for k in range(3): v.brick(3, GROUND + 0.5 * k)
    v.box(5.5, GROUND); v.box(7.5, GROUND); v.plank(6.5, GROUND + 1)
    for x in (5.8, 6.5, 7.2): v.bottle(x, GROUND + 1.25)
def l8(v):
    v.box(3, GROUND); v.box(3, GROUND + 1); v.bottle(3, GROUND + 2)
    v.brick(5, GROUND); v.bottle(5, GROUND + 0.5)
    v.box(7, GROUND); v.box(9, GROUND); v.plank(8, GROUND + 1)
    v.box(8, GROUND + 1.25); v.bottle(7.2, GROUND + 1.25); v.bottle(8.8, GROUND + 1.25)
def l9(v):
    for x in (4, 5.5, 7): v.box(x, GROUND)
    v.plank(5.5, GROUND + 1, 4.0)
    v.box(4.75, GROUND + 1.25); v.box(6.25, GROUND + 1.25)
    v.plank(5.5, GROUND + 2.25, 2.6)
    v.bottle(3.8, GROUND + 1.25); v.bottle(7.2, GROUND + 1.25)
    v.bottle(5.0, GROUND + 2.5); v.bottle(6.0, GROUND + 2.5)
def l10(v):
    v.box(3.5, GROUND); v.can(3.3, GROUND + 1); v.can(3.7, GROUND + 1)
    v.stone(9.5, GROUND, (1.2, 1.5)); v.plank(9.5, GROUND + 1.5, 2.4)
    for x in (8.7, 9.5, 10.3): v.bottle(x, GROUND + 1.75)
def l11(v):
    v.brick(4, GROUND); v.brick(4, GROUND + 0.5); v.brick(4, GROUND + 1); v.brick(4, GROUND + 1.5)
    v.can(4, GROUND + 2)
    v.box(7, GROUND); v.box(9, GROUND); v.plank(8, GROUND + 1)
    v.brick(7.5, GROUND + 1.25); v.brick(8.5, GROUND + 1.25)
    v.plank(8, GROUND + 1.75, 2.4)
    v.bottle(7.3, GROUND + 2); v.bottle(8.0, GROUND + 2); v.bottle(8.7, GROUND + 2)
def l12(v):
    v.box(2.5, GROUND); v.box(2.5, GROUND + 1); v.can(2.5, GROUND + 2)
    v.box(5.5, GROUND); v.box(7.5, GROUND); v.plank(6.5, GROUND + 1)
    v.bottle(5.8, GROUND + 1.25); v.bottle(7.2, GROUND + 1.25)
    v.box(6.5, GROUND + 1.25); v.can(6.5, GROUND + 2.25)
    v.stone(10.0, GROUND, (1, 1.5)); v.plank(10.0, GROUND + 1.5, 2.0)
    v.bottle(9.5, GROUND + 1.75); v.bottle(10.5, GROUND + 1.75)

def rect(anchor, size, **kw):
    r = {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "sizeDelta": size}
    r.update(kw); return r
TUTORIAL = [
    {"name": "TutorialUI", "components": [{"type": "Canvas", "sortingOrder": 20}], "children": [
        {"name": "Blur_bg", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0, 0, 0, 0.55]}]},
        # Over the waiting ball: the hand that grabs it and the arrow that shows the pull.
        {"name": "Tuto 2", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
         "children": [
            {"name": "arrow", "position": [150, 230], "rotation": -50, "components": [
                rect([0, 0], [120, 160]), {"type": "Image", "sprite": "arrow", "raycastTarget": False}]},
            {"name": "hand", "position": [345, 240], "components": [
                rect([0, 0], [180, 220]), {"type": "Image", "sprite": "hand", "raycastTarget": False}]},
            {"name": "target", "position": [1150, 420], "components": [
                rect([0, 0], [140, 140]), {"type": "Image", "sprite": "star_on", "raycastTarget": False}]}]},
        # The caption over the tutorial, in the player's language (HowToPlay fills it).
        {"name": "howToPlay", "position": [0, 380], "components": [
            rect([0.5, 0.5], [1000, 130]),
            {"type": "Text", "text": "How to Play ", "fontSize": 84, "fontStyle": "Bold", "color": "#fff1d6",
             "alignment": "MiddleCenter", "raycastTarget": False},
            {"type": "HowToPlay", "howToPlay": "TutorialUI/howToPlay"}]},
        {"name": "Done", "position": [0, -330], "components": [
            rect([0.5, 0.5], [160, 160]), {"type": "Image", "sprite": "btn_play"},
            {"type": "Button", "pressScale": 0.92, "onClick": [
                {"target": "Canvas/GameManager", "component": "GameManager", "method": "AnimateBirdToSlingshot"},
                {"target": "Tutorial", "component": "GamePlayControllerTut", "method": "doneSelected"}]}]}]},
    # Switched off so that it does not confirm by itself on the first frame: the "Done" button
    # calls it (it hides the tutorial, shows the in-level buttons and starts the build-up).
    {"name": "Tutorial", "components": [{"type": "GamePlayControllerTut", "enabled": False,
        "pauseBtn": "Canvas/PauseUI/pauseBtn", "replayBtn": "Canvas/PauseUI/replayBtn", "doneBtn": "TutorialUI/Done",
        "rewardBG": "TutorialUI/Blur_bg", "TutorialPanel": "TutorialUI/Tuto 2"}]},
]
# Levels whose build reaches past x = 8.5 open on a wider view, so the whole build is in sight.
WIDE = {"x": 1.5, "size": 5.5}
LEVELS = {1: (1, 3, l1, None), 2: (2, 3, l2, None), 3: (3, 3, l3, None), 4: (3, 3, l4, WIDE),
          5: (2, 3, l5, None), 6: (3, 3, l6, None), 7: (3, 3, l7, None), 8: (4, 3, l8, WIDE),
          9: (4, 4, l9, None), 10: (4, 4, l10, WIDE), 11: (4, 4, l11, WIDE),
          12: (5, 4, l12, WIDE)}
if __name__ == "__main__":
    which = [int(a) for a in sys.argv[1:]] or list(LEVELS)
    for n in which:
        t, b, f, cam = LEVELS[n]
        level(n, t, b, f, cam, TUTORIAL if n == 1 else ())
