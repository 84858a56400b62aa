#!/usr/bin/env python3
"""Writes the rewarded-offer templates of the level scenes: assets/prefabs/skip_button.json,
skip_popup.json and continue_popup.json, which a level's PopUpManager creates as its children.

The committed JSON is what the game loads; this script is a maintainer's tool for their layout.
The popups' buttons are wired by the PopUpManager through the popups' own fields (the skip popup's
RewardedAdsLoading names its close and watch buttons), so the templates name no outside object.
"""
import json
import pathlib

from ui import button, image, obj, rt, stretch, text

PREFABS = pathlib.Path(__file__).resolve().parents[2] / "assets" / "prefabs"


def skip_button():
    # Top right, below where the top banner strip sits; the video badge says what it costs.
    return obj("skipButton", (-130, -250), [rt((180, 180), anchor=(1, 1)), image("btn_next"), button()], [
        obj("badge", (58, -58), [rt((80, 80)), image("ad_badge", raycast=False)]),
    ])


def popup(name, label_component, watch_name, close_name, status):
    box = [
        obj("label", (0, 105), [rt((520, 160)), text("", 48), {"type": label_component}]),
        obj(watch_name, (0, -55), [rt((300, 120)), image("btn_wide", sliced=True), button()],
            [obj("icon", (0, 6), [rt((96, 96)), image("ad_badge", raycast=False)])]),
        obj(close_name, (300, 220), [rt((120, 120)), image("btn_close"), button()]),
    ]
    if status:
        box.append(obj("status", (0, -155), [rt((540, 56)), text("", 32)]))
    return obj(name, (0, 0), [stretch()], [
        obj("dim", (0, 0), [stretch(), image(color=[0.08, 0.05, 0.03, 0.55])]),
        obj("box", (0, 0), [rt((640, 460)), image("panel", sliced=True)], box),
    ])


def skip_popup():
    p = popup("skipPopup", "TextLocalization", "watchVideoBtn", "closeBtn", status=True)
    p["components"].append({"type": "RewardedAdsLoading", "WatchAdText": "box/status", "closeBtn": "box/closeBtn",
                            "watchVideoBtn": "box/watchVideoBtn"})
    return p


def write(name, root):
    (PREFABS / f"{name}.json").write_text(json.dumps({"version": 1, "object": root}, indent=2, ensure_ascii=False) + "\n")
    print(f"wrote assets/prefabs/{name}.json")


if __name__ == "__main__":
    write("skip_button", skip_button())
    write("skip_popup", skip_popup())
    write("continue_popup", popup("continuePopup", "LocalizatioWatchToContinue", "watchBtn", "closeBtn", status=False))
