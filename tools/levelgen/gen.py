#!/usr/bin/env python3
"""Writes the forest levels: assets/scenes/LEVEL1..12.json and LEVEL113..138.json (139-150, the
world's closing levels, are in forest_late.py, on the helpers here).

Usage: tools/levelgen/gen.py [N ...]   (no arguments: every shipped forest level)

Each level is a build function below, with its place in the world's curve written beside it:
the idea a player should see, how many balls it gives (three stars need two balls left after
the shots it takes), the camera that shows the whole build, and the time of day of its forest.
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
# The forest at other times of day: its own sky, and the hills tinted to match.
FOREST_AT = {
    "day": FOREST,
    "dawn": dict(FOREST, sky="bg_forest_sky_dawn", tint=[1.0, 0.9, 0.92, 1]),
    "dusk": dict(FOREST, sky="bg_forest_sky_dusk", tint=[0.85, 0.72, 0.8, 1]),
    "night": dict(FOREST, sky="bg_forest_sky_night", tint=[0.45, 0.5, 0.72, 1]),
}

def background(cam_y, view_size, look=FOREST):
    def layer(name, sprite, y, order, factor, size=None, scale=None, x=0):
        o = {"name": name, "position": [x, y]}
        if scale: o["scale"] = scale
        sr = {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Background"}
        if order: sr["sortingOrder"] = order
        if size: sr["drawMode"] = 1; sr["size"] = size
        if look.get("tint") and name not in ("sky", "skyFill"): sr["color"] = look["tint"]
        o["components"] = [sr, {"type": "ParallaxScroll", "parallaxFactor": factor}]
        return o
    sky_scale = round(2.3 * max(1, view_size / 5), 3)
    return {"name": "Background", "children": [
        # The sky moves with the camera (factor 1) and is centred on it where the level opens
        # (x = 1). Behind it its fill (the same gradient, no sun, and the top colour above) reaches
        # 45 units across and far above, past the view at the widest zoom (size 10.5: 37.3 x 21),
        # so no pinch or pan shows an edge.
        layer("skyFill", look["sky"] + "_fill", round(cam_y + 2.7 * sky_scale, 3), -1, 1, scale=[140, sky_scale], x=1),
        layer("sky", look["sky"], cam_y, 0, 1, scale=sky_scale, x=1),
        layer("far", look["far"], -1.6, 1, 2, size=[60, 3.5]),
        layer("near", look["near"], -2.4, 2, 4, size=[60, 2.5])]}

# Every bottle and can shows the level's result panel and its stars when it is the last one down.
PANELS = {"": {"components": {"Pig": {
    "gameOverPanel": "Canvas/gameOverPanel", "pauseBtn": "Canvas/PauseUI/pauseBtn",
    "replayBtn": "Canvas/PauseUI/replayBtn", "star0": "Canvas/gameFailed/star0",
    "stars": [f"Canvas/gameOverPanel/stars/s{i}" for i in (1, 2, 3)]}}}}

def sprite(name, order=2, layer=None, **kw):
    sr = {"type": "SpriteRenderer", "sprite": name, "sortingOrder": order}
    if layer: sr["sortingLayerName"] = layer
    sr.update(kw)
    return sr


def kinematic_plank(name, x, y, length=3.0, rot=None, friction=0.9):
    o = {"name": name, "tag": "Brick", "position": [round(x, 3), round(y, 3)],
         "components": [sprite("plank", 1, drawMode=1, size=[length, 0.25]),
                        {"type": "Rigidbody2D", "bodyType": "Kinematic"},
                        {"type": "BoxCollider2D", "size": [length, 0.25], "friction": friction}]}
    if rot is not None: o["rotation"] = rot
    return o


class L:
    """The objects of one level, all under its "Level" object (paths are "Level/<name>")."""
    def __init__(s): s.objs = []; s.n = {}; s.extent = 0.0; s.top = GROUND
    def name(s, base):
        s.n[base] = s.n.get(base, 0) + 1
        return f"{base} ({s.n[base]})"
    def see(s, x, y): s.extent = max(s.extent, x); s.top = max(s.top, y)
    def add(s, o):
        s.objs.append(o); p = o.get("position", [0, 0]); s.see(p[0] + 0.8, p[1] + 0.8); return o
    def t(s, tmpl, x, y, name=None, **kw):
        o = {"template": tmpl, "name": name or s.name(tmpl), "position": [round(x, 3), round(y, 3)]}
        o.update(kw); return s.add(o)
    # Dynamic pieces
    def box(s, x, yb, vanish=False):
        kw = {"overrides": {"": {"components": {"BoxDestroy": {}}}}} if vanish else {}
        return s.t("box", x, yb + 0.5, name=s.name("crate") if vanish else None, **kw)
    def plank(s, x, yb, length=3.0, rot=None):
        kw = {}
        if length != 3.0: kw["scale"] = [round(length / 3.0, 4), 1]
        if rot is not None: kw["rotation"] = rot
        return s.t("plank", x, yb + 0.125, **kw)
    def bottle(s, x, yb, name=None): return s.t("bottle", x, yb + 0.635, name=name, overrides=PANELS)
    def can(s, x, yb, name=None): return s.t("can", x, yb + 0.375, name=name, overrides=PANELS)
    def brick(s, x, yb): return s.t("brick", x, yb + 0.25)  # shatters when the ball hits it
    # Static pieces
    def stone(s, x, yb, size=(1, 1)):
        o = {"name": s.name("stone"), "position": [round(x, 3), round(yb + size[1] / 2, 3)],
             "components": [sprite("stone", 2, **({"drawMode": 1, "size": list(size)} if size != (1, 1) else {})),
                            {"type": "BoxCollider2D", "size": list(size), "friction": 0.7}]}
        s.add(o); s.see(x + size[0] / 2, yb + size[1]); return o
    def shield(s, x, yb, size=(0.6, 2.0), health=120):
        """A stone slab that wears down: every hit takes 10 x the hitter's speed off its health."""
        o = {"name": s.name("shield"), "tag": "Brick", "position": [round(x, 3), round(yb + size[1] / 2, 3)],
             "components": [sprite("stone", 3, drawMode=1, size=list(size), color=[0.85, 0.8, 0.95, 1]),
                            {"type": "Rigidbody2D", "bodyType": "Static"},
                            {"type": "BoxCollider2D", "size": list(size), "friction": 0.7},
                            {"type": "AudioSource", "clip": "brick_impact", "playOnAwake": False},
                            {"type": "Brick", "health": health}]}
        s.add(o); s.see(x + size[0] / 2, yb + size[1]); return o
    def ramp(s, x, y, length, rot):
        o = {"name": s.name("ramp"), "position": [round(x, 3), round(y, 3)], "rotation": rot,
             "components": [sprite("plank", 1, drawMode=1, size=[length, 0.3]),
                            {"type": "BoxCollider2D", "size": [length, 0.3], "friction": 0.2}]}
        return s.add(o)
    def bramble(s, x, width=4.0):
        """A kill zone on the floor: balls, bottles and blocks that fall in are gone."""
        o = {"template": "kill_zone", "name": s.name("bramble"), "position": [round(x, 3), GROUND + 0.35],
             "overrides": {"": {"components": {"BoxCollider2D": {"size": [width, 0.6]}},
                                "children": [{"name": "thorns", "position": [0, -0.4], "components": [
                                    sprite("bramble", 6, drawMode=1, size=[width, 0.7])]}]}}}
        return s.add(o)
    # Moving pieces: a group holding the moved object and its markers, the mover on the group.
    def mover(s, kind, obj, to, speed, extra=None, c=None):
        g = s.name(kind)
        marker = {"name": "B", "position": [round(to[0], 3), round(to[1], 3)]}
        children = [obj, marker]
        comp = {"type": kind, "speed": speed, "childTransf": f"Level/{g}/{obj['name']}",
                "transfB": f"Level/{g}/B"}
        if kind == "MovePlanks11":
            comp = {"type": kind, "speed": speed, "positionA": f"Level/{g}/{obj['name']}",
                    "positionB": f"Level/{g}/B", "positionC": f"Level/{g}/C"}
            children.append({"name": "C", "position": [round(c[0], 3), round(c[1], 3)]})
        if extra: comp.update(extra)
        o = {"name": g, "children": children, "components": [comp]}
        s.objs.append(o)
        for p in (obj["position"], to, c or to): s.see(p[0] + 1.5, p[1] + 0.5)
        return g
    def carrier(s, x, yb, to, speed, length=2.0):
        """A platform that runs on a rail and takes the bottle standing on it along."""
        # No friction: the carried bottle moves with the carrier as its child, not by being dragged.
        p = kinematic_plank("carrier", x, yb + 0.125, length, friction=0.0)
        p["components"].append({"type": "OnCollision"})
        s.objs.append({"name": s.name("rail"), "position": [round((x + to[0]) / 2, 3), round(yb - 0.05, 3)],
                       "components": [sprite("rail", 0, drawMode=1, size=[abs(to[0] - x) + length, 0.15])]})
        g = s.mover("MoveLeftandRight", p, (to[0], yb + 0.125), speed)
        return g
    def rotor(s, x, y, length=2.6, degrees=None):
        """A bar turning about its middle: half a turn a second clockwise, or `degrees` a second."""
        o = kinematic_plank(s.name("rotor"), x, y, length)
        o["components"].append({"type": "Rotate"} if degrees is None else {"type": "Rotate2", "degrees": degrees})
        s.add(o); return o
    def seesaw(s, x, yb, length=3.4, threshold=40, push=0.12):
        """A plank rocking on a post, kept swinging by a push each time it passes level."""
        s.stone(x, yb, (0.3, 0.9))
        o = {"name": s.name("seesaw"), "tag": "Brick", "position": [round(x, 3), round(yb + 1.03, 3)],
             "components": [sprite("plank", 1, drawMode=1, size=[length, 0.25]),
                            {"type": "Rigidbody2D", "mass": 3, "angularDrag": 0.05},
                            {"type": "BoxCollider2D", "size": [length, 0.25], "friction": 0.9},
                            {"type": "swingscript", "leftPushRange": -push, "rightPushRange": push,
                             "velocityThreshold": threshold}]}
        s.add(o); return o
    def hanging_boxes(s, spots):
        """Crates held in the air that drop one after another (3.5 s, 8 s, 12 s, … after the start)."""
        names = []
        for x, y in spots:
            o = s.t("box", x, y, name=s.name("hanging"),
                    overrides={"": {"components": {"Rigidbody2D": {"gravityScale": 0}, "BoxDestroy": {}}}})
            names.append(o["name"])
        comp = {"type": "boxFall"}
        for i, n in enumerate(names): comp[f"box{i + 1}"] = f"Level/{n}"
        s.objs.append({"name": s.name("dropper"), "components": [comp]})
    def marching(s, starts, target, speed):
        """Bottles that walk in one after another (2 s, 10 s, 18 s, 24 s) to a stand."""
        names = [s.bottle(x, y)["name"] for x, y in starts]
        s.objs.append({"name": "stand_point", "position": [round(target[0], 3), round(target[1] + 0.635, 3)]})
        comp = {"type": "moveToRight", "speed": speed, "targetPosObj": "Level/stand_point"}
        for i, n in enumerate(names): comp[f"bottle{i + 1}"] = f"Level/{n}"
        s.objs.append({"name": s.name("conveyor"), "components": [comp]})
    def door(s, x, y, rise, speed, length=2.0):
        """A door held above its place that slides down into it two seconds after the start
        (the second one, ten seconds in, shuts it again if the first is knocked away)."""
        names = []
        for k in range(2):
            o = kinematic_plank(s.name("door"), x, y + rise + 0.3 * k, length, rot=90)
            s.add(o); names.append(o["name"])
        s.objs.append({"name": "door_point", "position": [round(x, 3), round(y, 3)]})
        s.objs.append({"name": s.name("doorway"), "components": [{"type": "moveToRight", "speed": speed,
            "bottle1": f"Level/{names[0]}", "bottle2": f"Level/{names[1]}", "targetPosObj": "Level/door_point"}]})
    def hint(s, x, y, watched, rot=0, scale=1.0):
        """A hint line that shows once the three watched bottles are gone."""
        s.objs.append({"name": "hintLine", "active": False, "position": [round(x, 3), round(y, 3)],
                       "rotation": rot, "scale": scale,
                       "components": [sprite("hint_line", 20, layer="Foreground")]})
        comp = {"type": "HintActive", "hintLine": "Level/hintLine"}
        for i, n in enumerate(watched): comp[f"bottle{i + 1}"] = f"Level/{n}"
        s.objs.append({"name": "hint", "components": [comp]})
    def hut(s, x, wlo, whi, w=1.8, t=0.4, top=None, box=False, name=None):
        """A stone shed on the floor, centred at x, its front window from wlo to whi above the floor:
        only a ball that flies in through the window reaches the bottle inside, which stands on a
        pillar at the window's foot (on a box where `box`; a window at the floor has a low step)."""
        top = top if top is not None else max(whi + 0.6, 2.2)
        left, right = x - w / 2, x + w / 2
        if wlo > 0: s.stone(left, GROUND, (t, wlo))
        s.stone(left, GROUND + whi, (t, top - whi))
        s.stone(right, GROUND, (t, top))
        s.stone(x, GROUND + top, (w + t, 0.4))
        if box:
            s.box(x - 0.1, GROUND); return s.bottle(x - 0.1, GROUND + 1.0, name=name)
        post = max(wlo, 0.3)
        s.stone(x - 0.1, GROUND, (0.3, post))
        return s.bottle(x - 0.1, GROUND + post, name=name)
    def screen(s, x, lo, hi, top, t=0.4):
        """A stone wall standing free with a window from lo to hi above the floor: set before a
        shed, the two windows in turn let only a narrow family of arcs through to its bottle."""
        s.stone(x, GROUND, (t, lo))
        s.stone(x, GROUND + hi, (t, top - hi))
    def prop(s, name, x, scale=1.0, flip=False):
        s.objs.append({"name": s.name(name), "position": [round(x, 3), GROUND - 0.05], "scale": scale,
                       "components": [sprite(name, 4, layer="Background", flipX=flip)]})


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
                {"type": "BoxCollider2D", "size": [right - left, 1.2], "friction": 0.8}]})
    # Deep earth fills the view below the strip (and below the pools sunk into the gaps), down past
    # the widest zoom's lower edge; the floor and the pools draw over it.
    pieces.append({"name": "soil", "position": [6, round(GROUND - 1.35 - 6, 3)], "components": [
        {"type": "SpriteRenderer", "sprite": look.get("soil", look["ground"].replace("ground_", "soil_")),
         "drawMode": 1, "size": [80, 12]}]})
    return pieces

def level(num, target, balls, build, camera=None, extra_objects=(), notes="", look=FOREST, gaps=(),
          builder=L, cloud_mover=None):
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
    if cloud_mover: add_cloud_mover(clouds, cloud_mover, camera.get("x", 0) if camera else 0)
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
    # More balls: a second one on top, then a third on top of those two.
    if balls > 4: spots = [(-7.25, 0.46)] + spots
    if balls > 5: spots = [(-7.0, 0.92)] + spots
    for i in range(balls + 1):
        x, up = spots[i] if i < balls else row[0]
        b = bird(i + 1, x)
        b["position"][1] = round(b["position"][1] + up, 2)
        objects.append(b)
    objects.append({"name": "Level", "children": lv.objs})
    objects.append(clouds)
    objects.append({"template": "explosion_force", "position": [0, -20]})
    objects += list(extra_objects)
    panels = {"GameManager": {"components": {"GameManager": {
        "cameraFollow": "Main Camera", "slingShot": "slingshot/body", "target": target, "currentLevel": num}}}}
    if num in WORLD_FINALES: panels.update(finale_ribbon())
    objects.append({"template": "level_panels", "overrides": panels})
    doc = {"version": 1, "objects": objects}
    with open(f"{OUT}/LEVEL{num}.json", "w") as f:
        json.dump(doc, f, indent=2); f.write("\n")

# The last level of each world titles its cleared panel with a three-line world-completed message.
WORLD_FINALES = (36, 150, 224)


def finale_ribbon(width=760, height=280):
    """Panel overrides that give the cleared panel a ribbon tall enough for a three-line title.

    The ribbon grows upwards from where the panel's ribbon ends (195 above the panel's middle), and
    the title fills its band between the highlight stripe (44 below the top of the art) and the
    band's lower edge (38 above its bottom), with a little room on every side."""
    top, bottom = height // 2 - 52, -height // 2 + 52
    return {
        "gameOverPanel/ribbon": {"position": [0, 195 + height // 2],
                                 "components": {"RectTransform": {"sizeDelta": [width, height]}}},
        "gameOverPanel/ribbon/txt": {"position": [0, (top + bottom) // 2],
                                     "components": {"RectTransform": {"sizeDelta": [width - 200, top - bottom]}}},
    }


# Cloud drifts: each forest level's sky carries one of the looping movers.
CLOUD_MOVERS = ["cBigMove", "cSmallMove", "cSmall1Move", "moveClouds", "moveClouds1"]


def add_cloud_mover(clouds, kind, cam_x):
    """Sets the middle cloud of a level's build-up drifting with mover `kind`."""
    drift = {"name": "drift", "position": [round(cam_x + 14, 2), 4.1]}
    comp = {"type": kind, "speed": 0.25, "childTransf": "LevelBuildup/cloud (2)", "transfB": "LevelBuildup/drift"}
    if kind in ("cBigMove", "cSmallMove", "cSmall1Move"):
        drift["position"][0] = round(cam_x + 16, 2)  # these run to 10 units left of their marker
    if kind == "cSmallMove": comp["nextLoopObj"] = "LevelBuildup/cloud (1)"
    if kind == "moveClouds1": comp["cloudSmall"] = "LevelBuildup/cloud (3)"
    if kind in ("moveClouds", "moveClouds1"): drift["position"][0] = round(cam_x - 12, 2)
    clouds["components"].append(comp)
    clouds["children"].append(drift)


def camera_for(extent, top, balls, wide=None):
    """The start view: the slingshot and the waiting balls at the left edge, the whole build in sight."""
    left = -8.1
    need = max(extent + 0.8, 8.9)
    size = max(5.0, (need - left) / (2 * 16 / 9), (top + 5.2) / 2)
    if wide: size = max(size, wide)
    size = round(size, 2)
    return {"x": round(left + size * 16 / 9, 2), "y": round(GROUND - 1.1 + size, 2), "size": size}


def forest_level(num, target, balls, build, theme="day", props=(), extra_objects=(), wide=None):
    """Writes a forest level: its camera shows the whole build, its sky its time of day."""
    probe = L(); build(probe)
    def with_props(v):
        build(v)
        for p in props: v.prop(*p)
    level(num, target, balls, with_props, camera_for(probe.extent, probe.top, balls, wide),
          extra_objects, look=FOREST_AT[theme], cloud_mover=CLOUD_MOVERS[num % len(CLOUD_MOVERS)])


# ---- the levels ----
# Opening levels: a stone shed by the slingshot, its window lower or higher in each, so that each
# is won by its own band of gentle to full pulls (the world's easy pulls are shared out between
# them and the later levels keep their own).

def wall(v, x=0.5, h=1.4):  # a low stone wall: flat shots stop here, the build needs an arc
    v.stone(x, GROUND, (0.6, h))
def l1(v):  # the tutorial: one bottle in the shed, the window just where it stands
    v.hut(-2, 1.0, 2.3)
def l2(v):  # the wide door: the shed open from the floor up
    v.hut(-2, 0.0, 1.8)
def l3(v):  # the tall window: the bottle on a pillar half-way up
    v.hut(-2, 1.55, 3.4)
def l4(v):  # the low door: a ball rolled or thrown in low
    v.hut(-2, 0.0, 1.5)
def l5(v):  # the high window: an arc that drops in at the top
    v.hut(-2, 1.8, 3.4)
def l6(v):  # the shelf on stone posts
    wall(v, -0.5, 1.0)
    v.stone(3, GROUND, (1, 2)); v.stone(6, GROUND, (1, 2)); v.plank(4.5, GROUND + 2, 3.6)
    for x in (3.5, 4.5, 5.5): v.bottle(x, GROUND + 2.25)
def l7(v):  # a shield of bricks that shatters, bottles behind it
    for k in range(3): v.brick(4, GROUND + 0.5 * k)
    v.box(6.5, GROUND); v.box(8.5, GROUND); v.plank(7.5, GROUND + 1)
    for x in (6.8, 7.5, 8.2): v.bottle(x, GROUND + 1.25)
def l8(v):  # a pyramid of boxes with one bottle on its top
    for x in (5, 6, 7, 8, 9): v.box(x, GROUND)
    for x in (6, 7, 8): v.box(x, GROUND + 1)
    for x in (6.5, 7.5): v.box(x, GROUND + 2)
    v.bottle(7, GROUND + 3)
def l9(v):  # the pyramid on a long plank (the result check waits 5.5 s)
    for x in (4, 5.5, 7): v.box(x, GROUND)
    v.plank(5.5, GROUND + 1, 4.0)
    v.box(4.75, GROUND + 1.25); v.box(6.25, GROUND + 1.25)
    v.plank(5.5, GROUND + 2.25, 2.6)
    v.bottle(3.8, GROUND + 1.25); v.bottle(7.2, GROUND + 1.25)
    v.bottle(5.0, GROUND + 2.5); v.bottle(6.0, GROUND + 2.5)
def l10(v):  # first moving piece: a shelf sliding left and right
    wall(v, 1.0, 1.4)
    v.stone(11, GROUND, (1.0, 1.2))
    p = kinematic_plank("shelf", 9.0, GROUND + 3.0, 2.6)
    v.mover("MoveLeftandRight", p, (12.0, GROUND + 3.0), 1.2)
    v.bottle(10.7, GROUND + 1.2); v.bottle(11.3, GROUND + 1.2)
    v.box(4, GROUND); v.can(4, GROUND + 1)
def l11(v):  # the bramble patch: knock the tower forward, not into the thorns behind it
    v.bramble(10.5, 2.4)
    for k in range(2): v.box(6.5, GROUND + k)
    v.plank(6.5, GROUND + 2, 2.6)
    a = v.bottle(5.7, GROUND + 2.25); b = v.bottle(6.5, GROUND + 2.25); v.bottle(7.3, GROUND + 2.25)
    v.stone(4.0, GROUND, (0.5, 0.5)); c = v.can(4.0, GROUND + 0.5)
    v.box(12.5, GROUND); v.bottle(12.5, GROUND + 1)
def l12(v):  # three builds far apart: one shot cannot clear two of them
    v.box(1.5, GROUND); v.box(1.5, GROUND + 1); near = v.bottle(1.5, GROUND + 2)
    # Once the near bottle is down, the hint shows the way on to the next build.
    v.hint(4.3, GROUND + 4.2, [near["name"]], scale=0.9)
    v.stone(7.0, GROUND, (0.8, 2.6)); v.plank(7.0, GROUND + 2.6, 1.8)
    v.bottle(6.6, GROUND + 2.85); v.bottle(7.4, GROUND + 2.85)
    v.box(13.0, GROUND); v.bottle(12.8, GROUND + 1); v.bottle(13.2, GROUND + 1)

# 113-120: each new moving piece on its own.
def l113(v):  # the seesaw: a rocking plank in front of the shelf, low shots meet it
    v.seesaw(0.5, GROUND, 2.0)
    v.box(7, GROUND); v.box(9, GROUND); v.plank(8, GROUND + 1, 3.0)
    for x in (7.2, 8.0, 8.8): v.bottle(x, GROUND + 1.25)
def l114(v):  # a lift going up and down
    v.stone(8, GROUND, (1.4, 0.6))
    p = kinematic_plank("lift", 8.0, GROUND + 1.0, 2.0)
    v.mover("MoveUpandDown", p, (8.0, GROUND + 3.5), 1.0)
    v.bottle(7.6, GROUND + 1.125); v.bottle(8.4, GROUND + 1.125)
def l115(v):  # a turning bar over the way in: shoot under it or over it
    wall(v, 0.5, 1.0)
    v.rotor(4.0, GROUND + 3.4, 2.2)
    v.box(6.5, GROUND); v.box(8.5, GROUND); v.plank(7.5, GROUND + 1)
    for x in (6.8, 7.5, 8.2): v.bottle(x, GROUND + 1.25)
def l116(v):  # the slow tower: tall and narrow, it takes its time to come down (5.5 s wait)
    wall(v, 1.0, 1.6)
    for k in range(5): v.box(8, GROUND + k)
    v.plank(8, GROUND + 5, 1.6)
    v.bottle(7.6, GROUND + 5.25); v.bottle(8.4, GROUND + 5.25)
def l117(v):  # crates that go: a stack of crates that vanish two seconds after they hit the floor
    wall(v, 1.0, 1.0)
    for x in (5.5, 6.5, 7.5): v.box(x, GROUND, vanish=True)
    for x in (6, 7): v.box(x, GROUND + 1, vanish=True)
    v.plank(6.5, GROUND + 2, 2.6)
    for x in (5.7, 6.5, 7.3): v.bottle(x, GROUND + 2.25)
def l118(v):  # the long roll: a ball dropped on the ramp rolls a long way to the far bottles (9.5 s flight)
    v.ramp(5.0, GROUND + 2.2, 9.0, -12)
    v.stone(0.8, GROUND, (0.6, 3.1))
    v.stone(14.5, GROUND, (1.6, 0.5)); v.bottle(14.1, GROUND + 0.5); v.bottle(14.9, GROUND + 0.5)
def l119(v):  # falling crates: three crates hang over the shelf and drop in turn
    wall(v, 0.0, 1.2)
    v.box(7, GROUND); v.box(9, GROUND); v.plank(8, GROUND + 1, 3.0)
    v.bottle(7.3, GROUND + 1.25); v.bottle(8.7, GROUND + 1.25)
    v.hanging_boxes([(5.0, GROUND + 3.0), (5.0, GROUND + 4.2), (5.0, GROUND + 5.4)])
def l120(v):  # a gate that travels: a standing plank runs out to B, then between B and C
    p = kinematic_plank("runner", 2.0, GROUND + 1.6, 3.0, rot=90)
    v.mover("MovePlanks11", p, (6.0, GROUND + 1.6), 1.0, c=(4.0, GROUND + 1.6))
    v.stone(8.5, GROUND, (1.0, 1.4)); v.plank(8.5, GROUND + 1.4, 2.0)
    v.bottle(8.1, GROUND + 1.65); v.bottle(8.9, GROUND + 1.65)

# 121 on: shots that prepare the next one.
def l121(v):  # a post near, a shelf behind a brick wall far: one shot each
    v.stone(1.5, GROUND, (0.6, 2.4)); v.bottle(1.5, GROUND + 2.4)
    for k in range(3): v.brick(8.0, GROUND + 0.5 * k)
    v.box(10.0, GROUND); v.box(12.0, GROUND); v.plank(11.0, GROUND + 1, 3.0)
    for x in (10.2, 11.0, 11.8): v.bottle(x, GROUND + 1.25)

def l122(v):  # two stands far apart, one low and near, one high and far: a shot for each
    v.box(1.0, GROUND); v.bottle(1.0, GROUND + 1.0)
    v.stone(13.0, GROUND, (0.8, 3.4)); v.plank(13.0, GROUND + 3.4, 2.0)
    v.bottle(12.6, GROUND + 3.65); v.bottle(13.4, GROUND + 3.65)

def l123(v):  # the carrier to ride: a bottle stands on a platform that runs along its rail
    wall(v)
    v.carrier(5.0, GROUND + 2.0, (8.5, 0), 0.5)
    v.bottle(5.0, GROUND + 2.25, name="bottle")
    v.stone(12.5, GROUND, (1.0, 1.0)); v.bottle(12.5, GROUND + 1.0)
def l124(v):  # the closing window: two seconds in, a door slides down into the gap in the wall
    v.stone(6.5, GROUND, (0.6, 1.0)); v.stone(6.5, GROUND + 4.0, (0.6, 1.4))
    v.door(6.5, GROUND + 2.5, 6.0, 2.5, length=3.0)
    v.stone(7.8, GROUND, (0.5, 1.4)); v.stone(10.8, GROUND, (0.5, 1.4)); v.plank(9.3, GROUND + 1.4, 3.6)
    for x in (8.1, 8.9, 9.7, 10.5): v.bottle(x, GROUND + 1.65)

def l125(v):  # a spinning gate before the shelf
    v.rotor(5.0, GROUND + 2.4, 2.0, degrees=-120)
    v.box(8.0, GROUND); v.box(10.0, GROUND); v.plank(9.0, GROUND + 1, 3.0)
    for x in (8.2, 9.0, 9.8): v.bottle(x, GROUND + 1.25)

def l126(v):  # the bramble pit behind: topple the tower forwards
    wall(v, 0.0, 1.0)
    v.bramble(11.5, 2.4)
    for k in range(3): v.box(7.0, GROUND + k)
    v.plank(7.0, GROUND + 3, 2.4)
    for x in (6.3, 7.0, 7.7): v.bottle(x, GROUND + 3.25)

def l127(v):  # a wall of bricks that shatter, then the shelf behind it
    for k in range(3): v.brick(4.5, GROUND + 0.5 * k)
    v.box(7.5, GROUND); v.box(9.5, GROUND); v.plank(8.5, GROUND + 1, 3.0)
    for x in (7.7, 8.5, 9.3): v.bottle(x, GROUND + 1.25)

def l128(v):  # the seesaw rocks before the tower
    v.seesaw(2.0, GROUND, 2.2, threshold=60)
    for k in range(3): v.box(8.0, GROUND + k)
    v.plank(8.0, GROUND + 3, 2.2)
    v.bottle(7.5, GROUND + 3.25); v.bottle(8.5, GROUND + 3.25)

def l129(v):  # two shelves behind two brick walls
    for x0 in (4.0, 11.0):
        for k in range(2): v.brick(x0, GROUND + 0.5 * k)
        v.stone(x0 + 3.2, GROUND, (1.0, 1.2)); v.bottle(x0 + 3.0, GROUND + 1.2); v.bottle(x0 + 3.4, GROUND + 1.2)

def l130(v):  # a high tower behind a wall, crates dropping in front of it
    wall(v, 1.0, 1.6)
    for k in range(4): v.box(9.0, GROUND + k)
    v.bottle(9.0, GROUND + 4)
    v.hanging_boxes([(6.0, GROUND + 3.0), (6.0, GROUND + 4.2), (6.0, GROUND + 1.8)])
def l131(v):  # the carrier over the thorns: knock its bottle off before it reaches them
    v.bramble(10.5, 3.0)
    v.stone(4.0, GROUND, (0.5, 1.6)); v.stone(13.0, GROUND, (0.5, 1.6))
    v.carrier(4.6, GROUND + 1.6, (12.4, 0), 1.6)
    v.bottle(4.6, GROUND + 1.85, name="bottle")
    v.box(15.0, GROUND); v.bottle(15.0, GROUND + 1.0)
def l132(v):  # a lift far away, a shelf near
    wall(v, 0.5, 1.2)
    v.stone(12.0, GROUND, (1.4, 0.6))
    p = kinematic_plank("lift", 12.0, GROUND + 1.0, 2.0)
    v.mover("MoveUpandDown", p, (12.0, GROUND + 4.0), 1.2)
    v.bottle(12.0, GROUND + 1.125)
    v.stone(5.0, GROUND, (1.0, 2.4)); v.plank(5.0, GROUND + 2.4, 1.6); v.can(4.7, GROUND + 2.65); v.can(5.3, GROUND + 2.65)
def l133(v):  # the two-storey shelf behind a wall: bottles on both floors
    wall(v, 0.5, 1.2)
    v.stone(8.0, GROUND, (0.5, 1.2)); v.stone(10.6, GROUND, (0.5, 1.2)); v.plank(9.3, GROUND + 1.2, 3.4)
    v.box(8.2, GROUND + 1.45); v.box(10.4, GROUND + 1.45); v.plank(9.3, GROUND + 2.45, 3.4)
    for x in (8.9, 9.7): v.bottle(x, GROUND + 1.45)
    for x in (8.3, 9.3, 10.3): v.bottle(x, GROUND + 2.7)

def l135(v):  # two balls and no extra one: four of five bottles on a narrow ledge
    v.stone(6.0, GROUND, (0.6, 1.8)); v.plank(6.0, GROUND + 1.8, 4.0)
    for x in (4.4, 5.2, 6.0, 6.8, 7.6): v.bottle(x, GROUND + 2.05)
    wall(v, 1.5, 1.5)
def l136(v):  # vanishing crates over the thorns
    wall(v, 0.5, 1.0)
    v.bramble(4.5, 2.0)
    for k in range(4): v.box(8.0, GROUND + k, vanish=True)
    v.plank(8.0, GROUND + 4, 2.2)
    v.bottle(7.5, GROUND + 4.25); v.bottle(8.5, GROUND + 4.25)
def l137(v):  # two small turning bars high over a long shelf
    v.rotor(4.0, GROUND + 5.0, 1.2)
    v.rotor(7.0, GROUND + 5.5, 1.2, degrees=150)
    v.stone(8.0, GROUND, (0.6, 1.2)); v.stone(11.0, GROUND, (0.6, 1.2)); v.plank(9.5, GROUND + 1.2, 4.2)
    for x in (7.9, 8.7, 9.5, 10.3, 11.1): v.bottle(x, GROUND + 1.45)

def l138(v):  # the travelling gate before a crate tower with a shield at its foot
    p = kinematic_plank("runner", 3.0, GROUND + 1.6, 3.0, rot=90)
    v.mover("MovePlanks11", p, (5.5, GROUND + 1.6), 0.8, c=(3.5, GROUND + 1.6))
    v.shield(8.4, GROUND, (0.4, 1.0), 100)
    for k in range(3): v.box(9.5, GROUND + k)
    v.bottle(9.5, GROUND + 3)


# Later one-shot levels: a shed far out or high up, its window a narrow mark of its own.
def l9_shed(v):  # the far shed: a long full pull into a window at knee height
    v.hut(10, 1.6, 3.6)
def l10_shed(v):  # the attic window: high over the slingshot's end of the field
    v.hut(0, 4.0, 6.0)
def l121_shed(v):  # the mid-field shed with a narrow window half-way up
    v.hut(4, 2.4, 3.6)


# The one-shot levels of the world's second half: wells that only a steep lob, falling from high
# above, drops into (the flatter pulls the earlier levels are won by meet a wall).
def well(v, x, walls):
    """A bottle on a low post at x down among stone walls, each (x, height): a flat ball meets a
    wall, only one that drops in steeply from high above reaches the bottle."""
    for wx, h in walls: v.stone(wx, GROUND, (0.4, h))
    v.stone(x, GROUND, (0.3, 0.3))
    return v.bottle(x, GROUND + 0.3)
def l129_wells(v):  # two wells between tall walls: a high lob drops into either
    well(v, 0.1, [(-1.7, 4.0), (1.4, 4.0)])
    well(v, 2.9, [(4.6, 3.0)])
def l132_pillar(v):  # the yard behind a tall wall: a bottle on a pillar that only a gentle lob drops onto
    v.stone(-4.35, GROUND, (0.4, 2.9))
    v.stone(-2.0, GROUND, (0.3, 2.35))
    v.bottle(-2.0, GROUND + 2.35)
def l133_pen(v):  # the pen: a low wall, a bottle on a post and a low wall behind it; a flat throw skims in
    v.stone(-3.95, GROUND, (0.4, 2.25))
    v.stone(-1.3, GROUND, (0.3, 0.95))
    v.bottle(-1.3, GROUND + 0.95)
    v.stone(-0.7, GROUND, (0.4, 1.35))
def l134_lantern(v):  # the lantern yard: behind the wall a bottle on a low post, which only the gentlest lobs reach
    v.stone(-4.25, GROUND, (0.4, 2.65))
    v.stone(-2.0, GROUND, (0.3, 1.1))
    v.bottle(-2.0, GROUND + 1.1)
def l137_wells(v):  # two wells far out: only the highest lobs come down in them
    well(v, 6.65, [(4.85, 3.95), (8.35, 3.0)])
    well(v, 12.25, [(10.35, 4.5), (14.15, 3.0)])


# The middle of the world: each level's bottle in a shed whose window (and, for some, the window
# of a wall before it) only a narrow family of arcs passes, so that each level is won by a small
# cluster of pulls of its own; the level's moving piece or prop works around the shed.
def l6_walls(v):  # the wall before the shed: a low arc threads both windows
    v.screen(-3.5, 2.52, 4.32, 5.92)
    timber_frame(v, -3.5, 5.92)
    v.hut(0, 1.95, 3.75)
def l7_bricks(v):  # two windows, and a wall of bricks behind the shed that a long shot shatters
    v.screen(-3.5, 2.4, 4.0, 5.6)
    timber_frame(v, -3.5, 5.6)
    v.hut(-0.5, 2.19, 3.59)
    for k in range(4): v.brick(2.2, GROUND + 0.5 * k)
def l8_yard(v):  # a yard behind a tall wall: its narrow window lets only a gentle lob in
    # The window's sill stops the flat, hard shots and its lintel the higher arcs; a ball that
    # comes through drops into the yard behind the kerb, which keeps out the balls that roll.
    v.screen(-1.5, 2.65, 3.88, 7.88)
    timber_frame(v, -1.5, 7.88)
    v.stone(1.8, GROUND, (0.4, 0.5))
    for x in (2.9, 3.7):  # on flagstones: a bottle that is knocked over falls onto the earth
        v.stone(x, GROUND, (0.3, 0.05))
        v.bottle(x, GROUND + 0.05)
def l9_near(v):  # the shed at the end of a short arc, its window at head height
    v.hut(0, 2.8, 3.8)
def l10_garden(v):  # the high window in the garden wall: a long lob over the kerb into the bottles
    # The wall stands taller than any lob climbs, so every way in is through its window; a ball
    # that comes through too low drops between the post and the kerb, one too far flies past.
    v.screen(-1.5, 3.62, 5.02, 12.02)
    timber_frame(v, -1.5, 12.02)
    v.stone(2.5, GROUND, (0.4, 1.5))
    v.stone(4.5, GROUND, (0.4, 1.5))
    for x in (5.6, 6.4, 7.2, 8.0, 8.8, 9.6):  # on flagstones, a bottle knocked over falls onto the earth
        v.stone(x, GROUND, (0.3, 0.05))
        v.bottle(x, GROUND + 0.05)
def timber_frame(v, x, top, t=0.4):
    """Wooden posts up both sides of a stone wall with windows and a beam across its top: they
    hold the stone over the windows up to the eye (drawn only, nothing collides with them)."""
    for side in (-1, 1):
        v.objs.append({"name": v.name("post"), "position": [round(x + side * (t / 2 + 0.06), 3), round(GROUND + top / 2, 3)],
                       "rotation": 90, "components": [sprite("plank", 1, drawMode=1, size=[top, 0.12], color=[0.8, 0.68, 0.55, 1])]})
    v.objs.append({"name": v.name("beam"), "position": [round(x, 3), round(GROUND + top + 0.08, 3)],
                   "components": [sprite("plank", 3, drawMode=1, size=[t + 0.5, 0.16], color=[0.8, 0.68, 0.55, 1])]})
def far_yard(v, front, back, bottles, back_h):
    """A yard at the far end of a full pull: a low front wall stops the balls rolling in short,
    a taller back wall those that land long; its bottles stand on low posts."""
    v.stone(front, GROUND, (0.4, 0.6)); v.stone(back, GROUND, (0.4, back_h))
    for x in bottles:
        v.stone(x, GROUND, (0.3, 0.3)); v.bottle(x, GROUND + 0.3)
def l11_thorns(v):  # the long shot: through the tall gate's high gap and over the thorn field (a
    # ball that falls short is lost in it) into the far yard
    v.screen(-1.0, 4.7, 7.8, 9.8)
    timber_frame(v, -1.0, 9.8)
    v.bramble(7.45, 13.5)
    far_yard(v, 14.5, 20.0, (16.2, 18.0), 1.8)
def l12_hint(v):  # the hint line shows the way through both windows
    v.screen(-2.5, 3.97, 5.37, 6.97)
    timber_frame(v, -2.5, 6.97)
    v.hut(-1, 4.36, 5.56)
    v.hint(-4.2, GROUND + 4.2, [], rot=35, scale=0.9)
def l114_lift(v):  # the tower's two windows: a flat full shot through the low one or a steep lob
    # through the high arch, over the lift rising and sinking in the field, into the far yard
    v.stone(0.0, GROUND, (0.4, 3.3)); v.stone(0.0, GROUND + 4.3, (0.4, 2.1)); v.stone(0.0, GROUND + 9.0, (0.4, 1.6))
    timber_frame(v, 0.0, 10.6)
    p = kinematic_plank("lift", 6.5, GROUND + 0.6, 2.0)
    v.mover("MoveUpandDown", p, (6.5, GROUND + 2.6), 1.0)
    far_yard(v, 13.4, 19.2, (15.6, 17.3), 2.0)
def l115_rotor(v):  # the turning bar behind the shed
    v.hut(1.5, 4.3, 5.9)
    v.rotor(4.6, GROUND + 2.0, 2.2)
def l119_crates(v):  # crates hung over the yard drop in turn; the bottle tops a tall column behind them
    v.stone(-3.95, GROUND, (0.4, 4.5))
    v.hanging_boxes([(-2.8, 0.7), (-2.0, -0.6), (-1.2, -1.9)])
    v.stone(0.1, GROUND, (0.8, 5.4))
    for k in range(2): v.box(0.1, GROUND + 5.4 + k)
    v.bottle(0.1, GROUND + 7.4)
def l120_gate(v):  # the yard behind a tall wall, the travelling gate in it, two crates and a bottle on a column
    v.stone(-3.0, GROUND, (0.4, 4.7))
    p = kinematic_plank("runner", -1.0, GROUND + 1.6, 3.0, rot=90)
    v.mover("MovePlanks11", p, (-0.5, GROUND + 1.6), 1.0, c=(-2.0, GROUND + 1.6))
    v.stone(0.5, GROUND, (0.8, 4.1))
    for k in range(2): v.box(0.5, GROUND + 4.1 + k)
    v.bottle(0.5, GROUND + 6.1)
def l121_high(v):  # the shed by the slingshot with its window high
    v.hut(-1.0, 3.4, 4.4)
def l122_far(v):  # the far shed, its window at knee height
    v.hut(9.5, 1.6, 3.6)
def l124_door(v):  # the closing window: two seconds in, a door slides down into the wall's window
    v.stone(-3.5, GROUND, (0.4, 3.1)); v.stone(-3.5, GROUND + 4.5, (0.4, 1.6))
    v.door(-3.5, GROUND + 3.8, 3.2, 2.5, length=1.4)
    v.hut(0, 4.42, 5.62)
def l125_spin(v):  # a shed with a high window, a spinning bar turning behind it
    v.rotor(3.0, GROUND + 1.4, 1.6, degrees=-120)
    v.hut(0, 3.4, 4.4)


# Two-shot levels whose build keeps one bottle: the shed by the slingshot holds the other.
def l113_one(v):  # the seesaw rocking in front of the shelf and its one bottle
    v.seesaw(0.5, GROUND, 2.0)
    v.box(7, GROUND); v.box(9, GROUND); v.plank(8, GROUND + 1, 3.0)
    v.bottle(8.0, GROUND + 1.25)
def l116_one(v):  # the slow tower: tall and narrow, its bottle takes its time to come down
    wall(v, 1.0, 1.6)
    for k in range(5): v.box(8, GROUND + k)
    v.plank(8, GROUND + 5, 1.6)
    v.bottle(8.0, GROUND + 5.25)
def l117_one(v):  # crates that go, and the bottle on the plank they hold up
    wall(v, 1.0, 1.0)
    for x in (5.5, 6.5, 7.5): v.box(x, GROUND, vanish=True)
    for x in (6, 7): v.box(x, GROUND + 1, vanish=True)
    v.plank(6.5, GROUND + 2, 2.6)
    v.bottle(6.5, GROUND + 2.25)
def l123_one(v):  # the carrier to ride, its bottle the only one out in the field
    wall(v)
    v.carrier(5.0, GROUND + 2.0, (8.5, 0), 0.5)
    v.bottle(5.0, GROUND + 2.25, name="bottle")
def l125_shed(v):  # a shed with a high window, a spinning bar turning behind it
    v.rotor(7.5, GROUND + 1.4, 1.6, degrees=-120)
    v.hut(4, 3.2, 4.6)
def l126_one(v):  # the bramble pit behind: topple the tower's bottle forwards
    wall(v, 0.0, 1.0)
    v.bramble(11.5, 2.4)
    for k in range(3): v.box(7.0, GROUND + k)
    v.plank(7.0, GROUND + 3, 2.4)
    v.bottle(7.0, GROUND + 3.25)
def l127_one(v):  # a wall of bricks that shatter, the bottle on the shelf behind it
    for k in range(3): v.brick(4.5, GROUND + 0.5 * k)
    v.box(7.5, GROUND); v.box(9.5, GROUND); v.plank(8.5, GROUND + 1, 3.0)
    v.bottle(8.5, GROUND + 1.25)


def with_shed(build, x=-2.5, wlo=0.0, whi=1.4):
    """The build and, by the slingshot, a shed with one more bottle: a ball that goes in through
    its window stays in, so the build and the shed take a shot each."""
    def both(v):
        build(v)
        v.hut(x, wlo, whi)
    return both


LEVELS = {
    # level: (target, balls, build, theme, props, wide)
    1: (1, 3, l1, "day", [("prop_bush", 1.0), ("prop_tree", 5.5, 0.9)]),
    2: (1, 3, l2, "day", [("prop_flowers", 0.5), ("prop_pine", 4.5, 0.8)]),
    3: (1, 3, l3, "dawn", [("prop_stump", 1.0), ("prop_tree", 6.0, 0.8)]),
    4: (1, 3, l4, "day", [("prop_mushroom", 0.5), ("prop_fence", 4.0)]),
    5: (1, 3, l5, "dusk", [("prop_pine", 1.5, 0.9), ("prop_lantern", 5.0)]),
    6: (1, 3, l6_walls, "dawn", [("prop_fence", 9), ("prop_mushroom", 0)]),
    7: (1, 3, l7_bricks, "dawn", [("prop_tree", 11, 0.9), ("prop_flowers", 1.5)]),
    8: (1, 3, l8_yard, "dusk", [("prop_fence", 4.6), ("prop_pine", 11, 0.8), ("prop_flowers", -3.5)]),
    9: (1, 3, l9_near, "dawn", [("prop_stump", 6.0), ("prop_flowers", 1)]),
    10: (1, 3, l10_garden, "day", [("prop_flowers", 3.5), ("prop_tree", 11.5, 0.8), ("prop_mushroom", 0.8)]),
    11: (1, 3, l11_thorns, "day", [("prop_fence", -3.2), ("prop_pine", 20.9, 0.7)]),
    12: (1, 3, l12_hint, "dusk", [("prop_tree", 13, 0.9), ("prop_bush", 4.2)]),
    113: (2, 4, with_shed(l113_one), "day", [("prop_flowers", 1), ("prop_tree", 10, 0.9)]),
    114: (1, 3, l114_lift, "dusk", [("prop_bush", 3), ("prop_pine", 12, 0.8)]),
    115: (1, 3, l115_rotor, "dawn", [("prop_stump", 0.5), ("prop_tree", 11, 0.9)]),
    116: (2, 4, with_shed(l116_one), "dusk", [("prop_pine", 4.5, 0.9), ("prop_fence", 12)]),
    117: (2, 4, with_shed(l117_one), "day", [("prop_mushroom", 2), ("prop_tree", 10.5, 0.8)]),
    118: (1, 3, l118, "dusk", [("prop_flowers", 9), ("prop_lantern", 17)]),
    119: (1, 3, l119_crates, "dawn", [("prop_bush", 1.5), ("prop_pine", 11.5, 0.9)]),
    120: (1, 3, l120_gate, "day", [("prop_stump", 8), ("prop_tree", 13, 0.8)]),
    121: (1, 3, l121_high, "dusk", [("prop_fence", 0.5), ("prop_lantern", 12)]),
    122: (1, 3, l122_far, "night", [("prop_lantern", 4), ("prop_pine", 10, 0.8)]),
    123: (2, 4, with_shed(l123_one), "day", [("prop_tree", 2.5, 0.8), ("prop_bush", 15)]),
    124: (1, 3, l124_door, "dawn", [("prop_fence", 4), ("prop_pine", 13, 0.9)]),
    125: (1, 3, l125_spin, "day", [("prop_mushroom", 3), ("prop_tree", 12.5, 0.8)]),
    126: (2, 4, with_shed(l126_one), "dusk", [("prop_stump", 3.5), ("prop_pine", 13.5, 0.8)]),
    127: (2, 4, with_shed(l127_one), "dawn", [("prop_flowers", 2), ("prop_tree", 12, 0.9)]),
    128: (3, 4, with_shed(l128), "night", [("prop_lantern", 5.5), ("prop_bush", 12)]),
    129: (1, 3, l129_wells, "dusk", [("prop_fence", 7.5), ("prop_lantern", 6.2)]),
    130: (2, 4, with_shed(l130), "day", [("prop_tree", 3.5, 0.8), ("prop_mushroom", 12)]),
    131: (3, 4, with_shed(l131), "dawn", [("prop_stump", 1.5), ("prop_pine", 16, 0.8)]),
    132: (1, 3, l132_pillar, "day", [("prop_fence", 0.3), ("prop_mushroom", 3.4), ("prop_bush", 6.5), ("prop_tree", 7.8, 0.8)]),
    133: (1, 3, l133_pen, "dusk", [("prop_flowers", 0.6), ("prop_stump", -2.6), ("prop_pine", 3.5, 0.9), ("prop_bush", 6.2), ("prop_tree", 8.4, 0.8)]),
    134: (1, 3, l134_lantern, "night", [("prop_lantern", -1.3), ("prop_fence", 0.6), ("prop_pine", 3.5, 0.8), ("prop_lantern", 6.0), ("prop_bush", 7.6)]),
    135: (6, 4, with_shed(l135), "day", [("prop_mushroom", 3.5), ("prop_tree", 10.5, 0.9)]),
    136: (3, 4, with_shed(l136), "dawn", [("prop_fence", 11), ("prop_stump", 2)]),
    137: (1, 3, l137_wells, "day", [("prop_bush", 16.2), ("prop_flowers", -1)]),
    138: (2, 4, with_shed(l138), "dusk", [("prop_pine", 13.5, 0.9), ("prop_mushroom", 7.5)]),
}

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
            # The caption over the tutorial, in the player's language (HowToPlay fills it).
            {"name": "howToPlay", "position": [0, 380], "components": [
                rect([0.5, 0.5], [1000, 130]),
                {"type": "Text", "text": "How to Play ", "fontSize": 84, "fontStyle": "Bold", "color": "#fff1d6",
                 "alignment": "MiddleCenter", "raycastTarget": False},
                {"type": "HowToPlay", "howToPlay": "TutorialUI/Tuto 2/howToPlay"}]},
            {"name": "arrow", "position": [150, 230], "rotation": -50, "components": [
                rect([0, 0], [120, 160]), {"type": "Image", "sprite": "arrow", "raycastTarget": False}]},
            {"name": "hand", "position": [345, 240], "components": [
                rect([0, 0], [180, 220]), {"type": "Image", "sprite": "hand", "raycastTarget": False}]},
            {"name": "target", "position": [648, 560], "components": [
                rect([0, 0], [140, 140]), {"type": "Image", "sprite": "star_on", "raycastTarget": False}]}]},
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

# The levels that ship. The others in LEVELS are drafts: their scenes are written only when named
# (gen.py 121), and they ship once they meet the difficulty bounds of their place in the world.
SHIPPED = list(range(1, 13)) + list(range(113, 139))

if __name__ == "__main__":
    which = [int(a) for a in sys.argv[1:]] or SHIPPED
    for n in which:
        spec = LEVELS[n]
        t, b, f, theme, props = spec[:5]
        wide = spec[5] if len(spec) > 5 else None
        forest_level(n, t, b, f, theme, props, TUTORIAL if n == 1 else (), wide)
