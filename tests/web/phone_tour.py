#!/usr/bin/env python3
"""The browser build played as on a phone held in landscape: an 844x390 viewport at twice the
pixel density, touch emulation on, and real touch events (DevTools' Input.dispatchTouchEvent) for
every tap from the menu into level 1. The pull goes through the game's scripted player, which
knows where the ball is. Pictures of each screen go to OUT for a person to look at.

usage: phone_tour.py --web BUILD_WEB --out DIR
"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, BrowserError, Server, write_png  # noqa: E402
from web_test import recorded_pull  # noqa: E402

WIDTH, HEIGHT = 844, 390
# The game's view is 16:9 inside the page, with bars at the sides on a wider phone.
VIEW_H = HEIGHT
VIEW_W = HEIGHT * 16 / 9
VIEW_X = (WIDTH - VIEW_W) / 2

# Where the buttons are, as fractions of the 16:9 view (measured on the pictures the tour takes).
TAPS = [
    ("menu", "MainMenu", (0.500, 0.604)),              # play
    ("worlds", None, (0.265, 0.540)),                   # the forest world's card
    ("levels", "LEVEL_SELECT_new", (0.280, 0.414)),     # level 1
    ("level", "LEVEL1", (0.500, 0.806)),                # the tutorial's play button
]


def tap(browser, fx, fy):
    x, y = VIEW_X + fx * VIEW_W, fy * VIEW_H
    browser.touch("touchStart", x, y)
    time.sleep(0.08)
    browser.touch("touchEnd", x, y)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--web", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--chromium", default="chromium")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    scripts = os.path.join(a.web, "web-test")
    os.makedirs(scripts, exist_ok=True)
    # The scripted player only pulls, once the taps have brought the level.
    with open(os.path.join(scripts, "phone.txt"), "w") as f:
        f.write("wait-scene LEVEL1 300\n")
        for dx, dy in recorded_pull(1):
            f.write(f"pull {dx},{dy}\n")
        f.write("wait-result\n")

    server = Server(a.web)
    browser = Browser(a.chromium, WIDTH, HEIGHT)
    try:
        browser.set_viewport(WIDTH, HEIGHT, mobile=True, scale=2, touch=True)
        browser.navigate(server.url("index.html?lang=en&ads=none&trace=1&script=web-test/phone.txt"))
        browser.wait_for_line(lambda l: l == "scene MainMenu", 120, "main menu")
        sound = "Object.values(AL.contexts).map(c => c.audioCtx.state).join(',')"
        print(f"phone_tour: sound before the first touch: {browser.evaluate(sound)}")
        for name, scene, (fx, fy) in TAPS:
            if scene:
                browser.wait_for_line(lambda l, s=scene: l == "scene " + s, 60, scene)
            time.sleep(2.5)
            write_png(os.path.join(a.out, f"phone-{name}.png"), browser.screenshot())
            tap(browser, fx, fy)
        print(f"phone_tour: sound after the touches: {browser.evaluate(sound)}")
        time.sleep(1.5)
        write_png(os.path.join(a.out, "phone-pull.png"), browser.screenshot())
        browser.wait_for_line(lambda l: l.startswith("Show Stars"), 120, "result panel")
        time.sleep(2.5)
        write_png(os.path.join(a.out, "phone-result.png"), browser.screenshot())
        print(f"phone_tour: pictures in {a.out}")
    except BrowserError as e:
        write_png(os.path.join(a.out, "phone-failed.png"), browser.screenshot())
        print(f"phone_tour: FAILED: {e}", file=sys.stderr)
        return 1
    finally:
        browser.close()
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
