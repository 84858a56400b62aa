#!/usr/bin/env python3
"""Packs the fonts the browser build ships: the faces the desktop finds through fontconfig, taken
from Debian's font packages. Latin, Cyrillic and Arabic faces are copied whole; each face of the
CJK collections (20 MB a file) is cut down to the characters the game's texts use.

usage: pack_fonts.py OUT_DIR TEXT_SOURCE...   (files or folders whose text the game can show)
"""
import os
import re
import shutil
import subprocess
import sys

FAMILIES = ["Noto Sans", "Noto Sans Arabic", "Noto Sans CJK JP", "Noto Sans CJK SC",
            "Noto Sans CJK TC", "Noto Sans CJK KR"]


def file_name(family, bold, ext):
    """The packaged name the web font finder looks for: "Noto Sans CJK JP" -> NotoSansCJKJP-Bold.otf."""
    return family.replace(" ", "") + ("-Bold" if bold else "-Regular") + ext


def find_face(family, bold):
    """(file, index) of the face fontconfig gives for family in that weight; exits when missing."""
    pattern = f"{family}:weight={'bold' if bold else 'regular'}:slant=roman:width=normal"
    out = subprocess.run(["fc-match", "-f", "%{file}\t%{index}\t%{family}", pattern],
                         capture_output=True, text=True, check=True).stdout
    path, index, families = out.split("\t")
    if family not in families.split(","):
        sys.exit(f"pack_fonts: font not installed: {family} (Debian packages fonts-noto-core, fonts-noto-cjk)")
    return path, int(index)


def used_text(sources):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for src in sources:
        paths = [src] if os.path.isfile(src) else [
            os.path.join(d, f) for d, _, fs in os.walk(src) for f in fs
            if f.endswith((".cpp", ".hpp", ".json"))]
        for p in paths:
            with open(p, encoding="utf-8") as f:
                text = f.read()
            chars.update(text)
            # Texts in JSON may be written as \\uXXXX escapes.
            chars.update(chr(int(h, 16)) for h in re.findall(r"\\u([0-9a-fA-F]{4})", text))
    return "".join(sorted(c for c in chars if c >= " "))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out, sources = sys.argv[1], sys.argv[2:]
    os.makedirs(out, exist_ok=True)
    text_file = os.path.join(out, ".text")
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(used_text(sources))
    for family in FAMILIES:
        for bold in (False, True):
            path, index = find_face(family, bold)
            if "CJK" in family:
                target = os.path.join(out, file_name(family, bold, ".otf"))
                subprocess.run(["hb-subset", f"--face-index={index}", f"--text-file={text_file}",
                                f"--output-file={target}", path], check=True)
            else:
                target = os.path.join(out, file_name(family, bold, os.path.splitext(path)[1]))
                shutil.copyfile(path, target)
    os.remove(text_file)


if __name__ == "__main__":
    main()
