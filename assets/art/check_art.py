#!/usr/bin/env python3
"""Checks the art folder's conventions: every SVG has a pixel size and no bitmaps or text
(the logo's letters are shapes too), every metadata file is valid, and every outline is a
simple counter-clockwise polygon of 8 to 20 points that stays inside its picture."""
import json, pathlib, re, sys

here = pathlib.Path(__file__).parent
faults = []

def crosses(a, b, c, d):
    def orient(p, q, r):
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
    return orient(a, b, c) * orient(a, b, d) < 0 and orient(c, d, a) * orient(c, d, b) < 0

sizes = {}
for svg in sorted(here.glob("*.svg")):
    text = svg.read_text()
    m = re.search(r'<svg[^>]*\bwidth="(\d+)"[^>]*\bheight="(\d+)"', text)
    if not m:
        faults.append(f"{svg.name}: no width/height in px")
        continue
    sizes[svg.stem] = (int(m.group(1)), int(m.group(2)))
    if re.search(r"<image|<text|base64", text):
        faults.append(f"{svg.name}: embedded bitmap or text")

for meta in sorted(here.glob("*.json")):
    name = meta.stem
    try:
        data = json.loads(meta.read_text())
    except ValueError as e:
        faults.append(f"{meta.name}: {e}")
        continue
    if name not in sizes:
        faults.append(f"{meta.name}: no picture {name}.svg beside it")
        continue
    w, h = sizes[name]
    if "border" in data:
        l, t, r, b = data["border"]
        if l + r >= w or t + b >= h:
            faults.append(f"{meta.name}: border leaves no middle")
        continue
    if data.get("pixelsPerUnit") != 200:
        faults.append(f"{meta.name}: pixelsPerUnit must be 200")
    px, py = data.get("pivot", [0.5, 0.5])
    if not (0 <= px <= 1 and 0 <= py <= 1):
        faults.append(f"{meta.name}: pivot outside 0..1")
    poly = data.get("outline")
    if poly is None:
        continue
    n = len(poly)
    if not 8 <= n <= 20:
        faults.append(f"{meta.name}: outline has {n} points")
    area = sum(poly[i][0] * poly[(i + 1) % n][1] - poly[(i + 1) % n][0] * poly[i][1] for i in range(n))
    if area <= 0:
        faults.append(f"{meta.name}: outline is not counter-clockwise")
    for i in range(n):
        for j in range(i + 2, n):
            if i == 0 and j == n - 1:
                continue
            if crosses(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n]):
                faults.append(f"{meta.name}: outline edges {i} and {j} cross")
    left, bottom = -px * w / 200, -py * h / 200
    for x, y in poly:
        if not (left - 1e-6 <= x <= left + w / 200 + 1e-6 and bottom - 1e-6 <= y <= bottom + h / 200 + 1e-6):
            faults.append(f"{meta.name}: outline point ({x}, {y}) outside the picture")

print("\n".join(faults) if faults else f"{len(sizes)} pictures, all conventions hold")
sys.exit(1 if faults else 0)
