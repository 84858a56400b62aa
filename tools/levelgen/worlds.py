"""What the desert and snow levels share: each world's look, its block materials, its props, and
the pools of the water levels. The levels themselves are in desert.py and snow.py; both build on
gen.py's helpers (the bird row, the panels, the camera, the floor)."""
import gen
from gen import GROUND

DESERT = {"sky": "bg_desert_sky", "far": "bg_desert_far", "near": "bg_desert_near", "ground": "ground_desert"}
SNOW = {"sky": "bg_snow_sky", "far": "bg_snow_far", "near": "bg_snow_near", "ground": "ground_snow"}


class W(gen.L):
    """A level's build with the desert's and the snow's materials besides the forest's."""

    def sandstone(s, x, yb):  # 1 x 1, heavy and tough
        return s.t("sandstone", x, yb + 0.5)

    def slab(s, x, yb, length=3.0, rot=None):  # 0.3 tall sandstone beam
        kw = {}
        if length != 3.0: kw["scale"] = [round(length / 3.0, 4), 1]
        if rot is not None: kw["rotation"] = rot
        return s.t("sandstone_slab", x, yb + 0.15, **kw)

    def pot(s, x, yb):  # 0.74 x 0.98 clay pot: shatters half a second after the ball hits it
        return s.t("pot", x, yb + 0.49)

    def ice(s, x, yb):  # 1 x 1, slides on almost anything
        return s.t("ice", x, yb + 0.5)

    def snowplank(s, x, yb, length=3.0, rot=None):  # 0.25 tall, as the forest plank
        kw = {}
        if length != 3.0: kw["scale"] = [round(length / 3.0, 4), 1]
        if rot is not None: kw["rotation"] = rot
        return s.t("plank_snow", x, yb + 0.125, **kw)

    def rock(s, x, yb, size=(1, 1), sprite="sandstone"):
        """A block that never moves (a cliff, a wall), tiled with a block's picture."""
        o = s.stone(x, yb, size)
        o["name"] = s.name("rock")
        o["components"][0]["sprite"] = sprite
        o["components"][0].update({"drawMode": 1, "size": list(size)})
        return o

    def ramp(s, x, y, length, angle, sprite="sandstone_slab"):
        """A fixed slab centred on (x, y), tilted by `angle` degrees: a slope for rolling."""
        o = {"name": s.name("ramp"), "position": [x, y], "rotation": angle, "components": [
            {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 1, "drawMode": 1, "size": [length, 0.3]},
            {"type": "BoxCollider2D", "size": [length, 0.3], "friction": 0.5}]}
        s.objs.append(o)
        return o

    def moving(s, obj, dx, dy, speed, kind="MoveLeftandRight"):
        """Makes a placed piece kinematic and shuttles it to (dx, dy) from where it stands and back."""
        comps = obj.setdefault("overrides", {}).setdefault("", {}).setdefault("components", {})
        comps["Rigidbody2D"] = {"bodyType": "Kinematic"}
        x, y = obj["position"]
        end = {"name": obj["name"] + " end", "position": [round(x + dx, 3), round(y + dy, 3)]}
        mover = {"name": obj["name"] + " mover", "components": [{"type": kind, "speed": speed,
                 "childTransf": "Level/" + obj["name"], "transfB": "Level/" + end["name"]}]}
        s.objs += [end, mover]
        return obj

    def turning(s, obj, degrees, hub=None):
        """Makes a placed piece kinematic and turns it about its centre, degrees per second (it
        rides on a turner object, since a template's piece takes no further components). With
        `hub`, the turner draws that picture over the piece's middle, the axle it turns on: a
        picture only, on the turner itself, so the level's objects and bodies stay as they were."""
        comps = obj.setdefault("overrides", {}).setdefault("", {}).setdefault("components", {})
        comps["Rigidbody2D"] = {"bodyType": "Kinematic"}
        s.objs.remove(obj)
        turner = {"name": obj["name"] + " turner", "position": obj["position"], "children": [obj],
                  "components": [{"type": "Rotate2", "degrees": degrees}]}
        if hub: turner["components"].append({"type": "SpriteRenderer", "sprite": hub, "sortingOrder": 2})
        if "rotation" in obj: turner["rotation"] = obj.pop("rotation")
        obj["position"] = [0, 0]
        s.objs.append(turner)
        return obj

    def prop(s, sprite, x, yb, height, order=0):
        """A picture standing on the floor behind the build; nothing collides with it."""
        o = {"name": s.name(sprite), "position": [x, round(yb + height / 2, 3)],
             "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}]}
        s.objs.append(o)
        return o


# ---- water ----
POOL_DEPTH = 1.6  # from the floor's surface down to the pool's bottom
WAVE = 0.5  # the water picture's waves repeat every 0.5 units


def pool(name, left, right):
    """A pool sunk into the floor between x = left and right (the floor has a gap there).

    The banks, posts of floor at either edge, stand 0.35 into the span. The area tagged "water"
    fills the rest from its bottom to just under the floor's surface: a bottle
    that falls in ends the level before it reaches the bottom, which is not floor and counts
    nothing. Two wave layers scroll one wave length in opposite directions and jump back, so the
    surface moves for ever; the banks, posts a little wider than a wave at either side, hide the
    layers' ends."""
    width = right - left
    visible = width - 0.7  # the banks stand 0.35 into the pool at either side
    mid = round((left + right) / 2, 3)
    top = GROUND - 0.15  # wave crests sit just under the floor's edge
    surface_y = round(top - 0.5 + 0.17, 3)  # the picture's crests are 0.17 under its top

    def layer(layer_name, x, y, colour, order):
        return {"name": layer_name, "position": [round(x, 3), y], "components": [
            {"type": "SpriteRenderer", "sprite": "water", "drawMode": 1, "size": [round(visible + WAVE, 3), 1],
             "color": colour, "sortingLayerName": "Foreground", "sortingOrder": order}]}

    def mover(mover_name, moved, end):
        return {"name": mover_name, "components": [{"type": "moveClouds", "speed": 0.35,
            "childTransf": f"{name}/{moved}", "transfB": f"{name}/{end}"}]}

    back_x, front_x = mid + WAVE / 2, mid - WAVE / 2
    deep_h = round(POOL_DEPTH - 0.5, 3)
    return [{"name": name, "position": [mid, 0], "children": [
        # the trigger: the whole pool under the floor's surface
        {"name": "area", "tag": "water", "position": [0, round(GROUND - POOL_DEPTH / 2 - 0.05, 3)], "components": [
            {"type": "BoxCollider2D", "size": [visible, round(POOL_DEPTH - 0.1, 3)], "isTrigger": True}]},
        {"name": "bottom", "position": [0, round(GROUND - POOL_DEPTH - 0.25, 3)], "components": [
            {"type": "BoxCollider2D", "size": [width, 0.5], "friction": 0.9}]},
        {"name": "deep", "position": [0, round(GROUND - POOL_DEPTH + deep_h / 2 - 0.2, 3)], "components": [
            {"type": "SpriteRenderer", "sprite": "pool_deep", "drawMode": 1, "size": [visible, deep_h + 0.4],
             "sortingLayerName": "Foreground", "sortingOrder": 1}]},
        layer("waveBack", back_x - mid, round(surface_y + 0.08, 3), [0.75, 0.85, 1, 0.85], 2),
        layer("waveFront", front_x - mid, surface_y, [1, 1, 1, 0.92], 3),
        # where each layer jumps back: one wave length on, in its own direction
        {"name": "backEnd", "position": [round(back_x - mid - WAVE - 0.1, 3), round(surface_y + 0.08, 3)]},
        {"name": "frontEnd", "position": [round(front_x - mid + WAVE + 0.1, 3), surface_y]},
        mover("backMover", "waveBack", "backEnd"),
        mover("frontMover", "waveFront", "frontEnd"),
        bank("bankLeft", -width / 2),
        bank("bankRight", width / 2)]}]


def bank(bank_name, x):
    """A snowy post at a pool's edge, level with the floor: it is floor, a bottle on it is down."""
    return {"name": bank_name, "tag": "ground", "position": [round(x, 3), round(GROUND - 0.9, 3)], "components": [
        {"type": "SpriteRenderer", "sprite": "bank_snow", "drawMode": 1, "size": [0.7, 1.8],
         "sortingLayerName": "Foreground", "sortingOrder": 4},
        {"type": "BoxCollider2D", "size": [0.7, 1.8], "friction": 0.8}]}


def warning(x, y, size=60, text="Bottles should not fall in water"):
    """The water warning over a pool; the game puts it in the player's language and fades it."""
    return {"name": "waterWarning", "position": [x, y], "components": [
        {"type": "MeshDrawable", "color": "#b3261e"},
        {"type": "WorldText", "text": text, "fontSize": size, "pixelsPerUnit": 100, "maxWidth": 20},
        {"type": "RenderText"}]}


def make(num, target, balls, build, look, camera=None, pools=(), warn=None, extra=()):
    """Writes one level. `pools` are (left, right) spans of water; `warn` the warning's place."""
    lv = []
    gaps = []
    for i, (left, right) in enumerate(pools):
        gaps.append((left, right))
        lv += pool(f"pool ({i + 1})", left, right)
    if warn: lv.append(warning(*warn))
    gen.level(num, target, balls, build, camera, extra_objects=lv + list(extra), look=look,
              gaps=gaps, builder=W)
