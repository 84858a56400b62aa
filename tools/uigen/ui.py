"""Building blocks of the UI templates that the scripts in this folder write (one object of a
scene file each): rectangles, images, labels and buttons in the game's scene format."""


def rt(size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def obj(name, pos, comps, children=(), active=True, scale=None):
    o = {"name": name, "position": list(pos), "components": comps}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    if scale is not None:
        o["scale"] = scale
    return o


def image(sprite=None, color=None, sliced=False, raycast=True):
    i = {"type": "Image"}
    if sprite:
        i["sprite"] = sprite
    if sliced:
        i["imageType"] = "Sliced"
    if color:
        i["color"] = color
    if not raycast:
        i["raycastTarget"] = False
    return i


def text(s, size, color="#3b2314", align="MiddleCenter", min_size=16):
    """A bold label that shrinks to fit its rectangle."""
    return {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False,
            "fontStyle": "Bold", "resizeTextForBestFit": True, "resizeTextMinSize": min_size,
            "resizeTextMaxSize": size}


def button(target=None, component=None, method=None):
    """A button; with a target it calls `component.method` there, else code wires it."""
    b = {"type": "Button", "pressScale": 0.92}
    if target is not None:
        b["onClick"] = [{"target": target, "component": component, "method": method}]
    return b
