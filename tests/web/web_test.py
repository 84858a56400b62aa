#!/usr/bin/env python3
"""The browser build in headless Chromium (make web-test):

  1. the main menu renders, and looks like the desktop's picture of it at the same size;
  2. the game's scripted player taps its way from the splash screen into level 1 and wins it with
     the level's recorded pull;
  3. after a reload the stars of that win are still saved (IndexedDB);
  4. a browser without WebGL gets the page's message instead of a blank page.

usage: web_test.py --web BUILD_WEB --desktop ZORVANE [--out DIR] [--figures]
--figures also measures the frames of the run into level 1 (the main loop's callback).
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, BrowserError, Server, decode_png, difference, write_png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SIZE = (1280, 720)
# Menu pictures: the mean of the block differences stays small when the browser draws what the
# desktop draws (clouds drift, edges are filtered a little differently); a missing or misplaced
# panel, text or background moves both figures far past these.
MENU_MEAN_LIMIT = 8.0
MENU_WORST_LIMIT = 80.0


def recorded_pull(level):
    with open(os.path.join(ROOT, "assets", "solutions.json")) as f:
        for entry in json.load(f):
            if entry["level"] == level:
                return entry["shots"]
    raise SystemExit(f"web_test: no recorded solution for level {level}")


def level1_script():
    """The shared click path into level 1, then the recorded winning pull."""
    lines = []
    with open(os.path.join(ROOT, "tests", "e2e", "click_path.txt")) as f:
        for line in f:
            lines.append(line.rstrip("\n"))
            if line.startswith("tap TutorialUI/Done"):
                break
    for dx, dy in recorded_pull(1):
        lines.append(f"pull {dx},{dy}")
    lines.append("wait-result")
    return "\n".join(lines) + "\n"


def step(name):
    print(f"web_test: {name}", flush=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--web", required=True, help="the browser build's folder (build-web)")
    ap.add_argument("--desktop", required=True, help="the desktop zorvane binary, for its menu picture")
    ap.add_argument("--out", help="keep the pictures here (default: a temporary folder)")
    ap.add_argument("--figures", action="store_true", help="measure start-up and frame times too")
    ap.add_argument("--chromium", default="chromium")
    a = ap.parse_args()

    out = a.out or tempfile.mkdtemp(prefix="zv-web-test-")
    os.makedirs(out, exist_ok=True)
    scripts = os.path.join(a.web, "web-test")
    os.makedirs(scripts, exist_ok=True)
    with open(os.path.join(scripts, "level1.txt"), "w") as f:
        f.write(level1_script())

    step("the desktop's picture of the main menu")
    desktop_png = os.path.join(out, "menu-desktop.png")
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([a.desktop, "--data-dir", data, "--lang", "en", "screenshot", "--scene", "MainMenu",
                        "--at", "3", "--size", f"{SIZE[0]}x{SIZE[1]}", "--out", desktop_png], check=True)
    with open(desktop_png, "rb") as f:
        desktop = decode_png(f.read())

    server = Server(a.web)
    profile = tempfile.mkdtemp(prefix="zv-chromium-")
    log = open(os.path.join(out, "chromium.log"), "w")
    browser = Browser(a.chromium, *SIZE, profile=profile, log=log)
    failures = []
    try:
        step("1. the main menu in the browser")
        browser.navigate(server.url("index.html?ads=none&lang=en&trace=1"))
        t_menu, _ = browser.wait_for_line(lambda l: l == "scene MainMenu", 120, "main menu")
        time.sleep(3)
        web = browser.screenshot()
        write_png(os.path.join(out, "menu-web.png"), web)
        mean, worst = difference(web, desktop)
        print(f"web_test:    first menu frame {t_menu:.1f} s after the page was asked for; "
              f"picture differs from the desktop's by {mean:.1f} on average, {worst:.1f} at most (0-255)")
        if mean > MENU_MEAN_LIMIT or worst > MENU_WORST_LIMIT:
            failures.append(f"the browser's main menu does not look like the desktop's "
                            f"(mean {mean:.1f} > {MENU_MEAN_LIMIT} or worst {worst:.1f} > {MENU_WORST_LIMIT}); "
                            f"see {out}/menu-web.png and menu-desktop.png")

        step("2. scripted taps into level 1 and its recorded pull")
        browser.navigate(server.url("index.html?ads=none&lang=en&trace=1&script=web-test/level1.txt"))
        if a.figures:
            start_frame_times(browser)
        browser.wait_for_line(lambda l: l == "scene LEVEL1", 120, "level 1")
        # The result panel says "Show Stars N" on the log as it shows the stars it saved.
        _, shown = browser.wait_for_line(lambda l: l.startswith("Show Stars"), 120, "result panel of level 1")
        print(f"web_test:    {shown}")
        time.sleep(2.5)
        write_png(os.path.join(out, "level1-result.png"), browser.screenshot())
        if a.figures:
            report_frame_times(browser)
        browser.wait_for("Module.zvSavedCopies > 0 && Module.zvPersistIdle()", 30, "copy of the progress store")

        step("3. after a reload, the stars are still saved")
        browser.navigate(server.url("index.html?args=prefs get level1"))
        _, line = browser.wait_for_line(lambda l: l.strip().isdigit() or "not set" in l or "holds nothing" in l,
                                        60, "the saved result of level 1")
        stars = int(line) if line.strip().isdigit() else 0
        print(f"web_test:    level1 = {line.strip()} after the reload")
        if not 1 <= stars <= 3:
            failures.append(f"level 1 was won but after a reload its stars read '{line.strip()}'")
    except BrowserError as e:
        failures.append(str(e))
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)

    step("4. a browser without WebGL is told so instead of a blank page")
    plain = Browser(a.chromium, *SIZE, log=log, extra=("--disable-3d-apis",))
    try:
        plain.navigate(server.url("index.html"))
        # (The page may not have replaced the blank one yet when the first look is taken.)
        plain.wait_for("(document.getElementById('cover') || {}).className === 'problem'", 30, "message")
        said = plain.evaluate("document.getElementById('status').textContent")
        print(f"web_test:    the page says: {said}")
        if "WebGL" not in said:
            failures.append(f"without WebGL the page says '{said}'")
    except BrowserError as e:
        failures.append(str(e))
    finally:
        plain.close()
        shutil.rmtree(plain.profile, ignore_errors=True)
        server.close()
        log.close()

    for f in failures:
        print(f"web_test: FAILED: {f}", file=sys.stderr)
    if not failures:
        print(f"web_test: passed (pictures in {out})")
    return 1 if failures else 0


def start_frame_times(browser):
    """Times the game's own work in each frame (the main loop's callback) from the page's start."""
    browser.wait_for("typeof Module === 'object'", 30, "the page's Module")
    browser.evaluate("""(() => { const t = []; let s = 0;
        Module.preMainLoop = () => { s = performance.now(); };
        Module.postMainLoop = () => { t.push(performance.now() - s); };
        window.zvFrameTimes = t; return true; })()""")


def report_frame_times(browser):
    stats = browser.evaluate("""(() => { const t = window.zvFrameTimes.slice().sort((a, b) => a - b);
        return {n: t.length, median: t[t.length >> 1], p95: t[Math.floor(t.length * 0.95)]}; })()""")
    print(f"web_test:    frames from the splash to level 1's result: median {stats['median']:.2f} ms, "
          f"95th percentile {stats['p95']:.2f} ms over {stats['n']} frames")


if __name__ == "__main__":
    sys.exit(main())
