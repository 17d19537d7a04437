#!/usr/bin/env python3
"""Builds the menu, lose and win scenes (content/scenes/menu.json, lose.json, win.json) with their labels
in six languages from scripts/level/labels.json. Deterministic: same input, same bytes.

Usage: build_screens.py [--out-dir content/scenes]
"""

import argparse
import json
from pathlib import Path

from button_keys import shortcuts
from icon_image import icon_image

ROOT = Path(__file__).resolve().parents[2]
LANGUAGES = ["english", "french", "spanish", "german", "portuguese", "russian"]
# The selector's entries, each in its own language, in the order of the game's language indices.
LANGUAGE_NAMES = ["English", "Français", "Español", "Deutsch", "Português", "Русский"]

STONE = [0.16, 0.16, 0.17, 1.0]
ROOF = [0.08, 0.08, 0.09, 1.0]
GRASS = [0.05, 0.07, 0.05, 1.0]
WINDOW_DARK = [0.03, 0.03, 0.04, 1.0]
WINDOW_LIT = [0.9, 0.7, 0.35, 1.0]
PANEL = [0.08, 0.08, 0.09, 0.85]
ICON = [0.92, 0.9, 0.85, 1.0]  # the labels' colour


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), size=(0, 0), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def translated(path, texts):
    return dict({"type": "TranslationLetter", "rawText": True, "text": f"{path}#Text"},
                **{language: texts[language] for language in LANGUAGES})


def label(name, path, texts, position, size, font=28, align="MiddleCenter", color=(0.92, 0.9, 0.85, 1.0)):
    return {"name": name, "position": list(position),
            "components": [rect(size=size),
                           {"type": "Text", "text": texts["english"], "fontSize": font, "alignment": align,
                            "color": list(color)},
                           translated(f"{path}/{name}", texts)]}


def plain_label(name, value, position, size, font=24, align="MiddleLeft"):
    return {"name": name, "position": list(position),
            "components": [rect(size=size), {"type": "Text", "text": value, "fontSize": font, "alignment": align,
                                             "color": [0.85, 0.83, 0.78, 1.0]}]}


def button(name, path, texts, position, size, clicks, font=30, icon=None, keys=()):
    """A dark button with its caption; an `icon` sits at its left and the caption takes the rest. Each of
    `keys` clicks it too."""
    here = f"{path}/{name}"
    inset = size[1] if icon else 0
    icons = [icon_image("Icon", icon, (size[1] * 0.15, 0, 0), size[1] * 0.7, ICON, anchor=(0, 0.5))] if icon else []
    return {"name": name, "position": list(position),
            "components": [rect(size=size), {"type": "Image", "color": PANEL}, {"type": "Button", "onClick": clicks}]
                          + shortcuts(keys),
            "children": icons + [label("Caption", here, texts, (inset / 2, 0, 0), (size[0] - inset, size[1]), font)]}


def toggle(name, path, texts, position, handler, extra=()):
    here = f"{path}/{name}"
    return {"name": name, "position": list(position),
            "components": [rect(size=(320, 50)), {"type": "Image", "color": PANEL},
                           {"type": "Toggle", "isOn": True, "graphic": f"{here}/Mark#Image", "onValueChanged": handler}]
                          + list(extra),
            "children": [{"name": "Mark", "position": [-125, 0, 0],
                          "components": [rect(size=(34, 34)), {"type": "Image", "color": WINDOW_LIT}]},
                         label("Caption", here, texts, (30, 0, 0), (230, 50), 24)]}


def solid(name, centre, size, color, collide=False):
    components = [{"type": "MeshRenderer", "mesh": "box", "color": color}]
    if collide:
        components.insert(0, {"type": "BoxCollider"})
    return {"name": name, "position": list(centre), "scale": list(size), "components": components}


def canvas(name, children, extra=()):
    return {"name": name,
            "components": [rect((0, 0), (1, 1)),
                           {"type": "CanvasScaler", "referenceResolution": [1280, 720], "screenMatchMode": "Expand"}]
            + list(extra),
            "children": children}


def credits_letter(path, labels):
    """The credits: an inactive full-screen page with its text and a close button."""
    here = f"{path}/Credits Letter"
    return {"name": "Credits Letter", "active": False,
            "components": [rect((0, 0), (1, 1)), {"type": "Image", "color": [0, 0, 0, 0.8]}],
            "children": [{"name": "Sheet", "components": [rect(size=(760, 560)),
                                                          {"type": "Image", "color": [0.88, 0.85, 0.76, 1.0]}]},
                         label("Text", here, labels["credits text"], (0, 30, 0), (680, 440), 22, "UpperLeft",
                               (0.1, 0.1, 0.1, 1.0)),
                         button("Close", here, labels["close"], (0, -240, 0), (200, 56),
                                f"{here}.SetActive(false)", 24, icon="close", keys=["gamepad b"])]}


def night_settings(fog_end=60.0, ambient=(0.05, 0.05, 0.08)):
    return {"name": "Settings",
            "components": [{"type": "RenderSettings", "ambientLight": list(ambient) + [1.0], "fog": True,
                            "fogColor": [0.02, 0.02, 0.035, 1.0], "fogStartDistance": 10.0,
                            "fogEndDistance": fog_end},
                           {"type": "FreePointer"}]}


def camera(position, rotation):
    return {"name": "Main Camera", "tag": "MainCamera", "position": list(position), "rotation": list(rotation),
            "components": [{"type": "Camera", "fieldOfView": 55.0, "farClipPlane": 200.0}, {"type": "AudioListener"}]}


def facade(lit_window):
    """The manor's front at night, seen from the lawn: a block with a roof, a door and two rows of windows,
    one of them lit by a flickering lamp behind it."""
    parts = [solid("Ground", (0, -0.5, 20), (120, 1, 80), GRASS),
             solid("Front", (0, 7, 30), (44, 14, 2), STONE),
             solid("Roof", (0, 16, 31), (46, 4, 6), ROOF),
             solid("Tower", (-16, 12, 30), (8, 24, 3), STONE),
             solid("Tower Roof", (-16, 25.5, 30), (9, 3, 4), ROOF),
             solid("Door", (0, 2.5, 28.9), (3.2, 5, 0.2), [0.12, 0.08, 0.06, 1.0])]
    index = 0
    for row, y in enumerate([4.5, 10.0]):
        for x in [-12, -6, 6, 12]:
            index += 1
            color = WINDOW_LIT if (row, x) == lit_window else WINDOW_DARK
            parts.append(solid(f"Window {index}", (x, y, 28.9), (2.2, 3.2, 0.2), color))
    lx, ly = lit_window[1], [4.5, 10.0][lit_window[0]]
    parts.append({"name": "Window Lamp", "position": [lx, ly, 27.5],
                  "components": [{"type": "Light", "lightType": "Point", "intensity": 1.6, "range": 12.0,
                                  "color": [1.0, 0.72, 0.4, 1.0]},
                                 {"type": "LightFlicker", "intervalRange": [0.04, 0.5], "intensityRange": [-1.4, 0.4],
                                  "smoothing": 0.3, "enabledColour": [0.05, 0.05, 0.08, 1.0],
                                  "disabledColour": [0.03, 0.03, 0.05, 1.0]}]})
    parts.append({"name": "Moon", "position": [30, 40, -20],
                  "components": [{"type": "Light", "lightType": "Point", "intensity": 0.6, "range": 140.0,
                                  "color": [0.55, 0.6, 0.85, 1.0]}]})
    return {"name": "Manor Facade", "children": parts}


def menu(labels):
    c = "Canvas"
    # A gamepad's A plays on (the saved game, else a new one), Y starts a new game over a saved one, X practice.
    start = [button("New Game", f"{c}/New Game Group", labels["new game"], (-400, 60, 0), (360, 70),
                    "Main Menu#MainMenu.NewGame", keys=["gamepad a"]),
             button("Practice", f"{c}/New Game Group", labels["practice"], (-400, -20, 0), (360, 70),
                    "Main Menu#MainMenu.NewPractice", keys=["gamepad x"])]
    continuing = [button("Continue", f"{c}/Continue Group", labels["continue"], (-400, 140, 0), (360, 70),
                         "Main Menu#MainMenu.ContinueGame", keys=["gamepad a"]),
                  button("New Game", f"{c}/Continue Group", labels["new game"], (-400, 60, 0), (360, 70),
                         "Main Menu#MainMenu.NewGame", keys=["gamepad y"]),
                  button("Practice", f"{c}/Continue Group", labels["practice"], (-400, -20, 0), (360, 70),
                         "Main Menu#MainMenu.NewPractice", keys=["gamepad x"])]
    languages = {"name": "Languages", "position": [0, -290, 0], "components": [rect(size=(900, 50))],
                 "children": [{"name": name, "position": [-375 + 150 * index, 0, 0],
                               "components": [rect(size=(140, 44)), {"type": "Image", "color": PANEL},
                                              {"type": "Button",
                                               "onClick": f"Main Menu#Translation.SelectLanguage({index})"}],
                               "children": [plain_label("Caption", name, (0, 0, 0), (140, 44), 20, "MiddleCenter")]}
                              for index, name in enumerate(LANGUAGE_NAMES)]}
    rp = f"{c}/Records"
    records = {"name": "Records", "position": [440, 40, 0],
               "components": [rect(size=(340, 420)), {"type": "Image", "color": PANEL}],
               "children": [label("Escaped Caption", rp, labels["escaped"], (0, 180, 0), (300, 36), 22, "MiddleLeft"),
                            plain_label("Escaped", "", (0, 150, 0), (300, 30), 20),
                            label("Caught Caption", rp, labels["caught"], (0, 115, 0), (300, 36), 22, "MiddleLeft"),
                            plain_label("Caught", "", (0, 85, 0), (300, 30), 20),
                            label("Times Caption", rp, labels["best times"], (0, 50, 0), (300, 36), 22, "MiddleLeft"),
                            plain_label("Best Times", "", (0, -20, 0), (300, 110), 20, "UpperLeft"),
                            label("Practice Caption", rp, labels["practice escaped"], (0, -95, 0), (300, 36), 20,
                                  "MiddleLeft"),
                            plain_label("Practice Escaped", "", (0, -122, 0), (300, 30), 20),
                            label("Practice Times Caption", rp, labels["practice times"], (0, -152, 0), (300, 36), 20,
                                  "MiddleLeft"),
                            plain_label("Practice Times", "", (0, -190, 0), (300, 50), 18, "UpperLeft")]}
    credits_page = credits_letter(c, labels)
    ui = canvas(c, [
        label("Title", c, labels["title"], (-400, 250, 0), (500, 100), 64),
        {"name": "Continue Group", "active": False, "components": [rect((0, 0), (1, 1))], "children": continuing},
        {"name": "New Game Group", "active": False, "components": [rect((0, 0), (1, 1))], "children": start},
        label("Practice Hint", c, labels["practice hint"], (-400, -70, 0), (460, 36), 18),
        icon_image("Settings Icon", "settings", (-595, -165, 0), 44, ICON),
        toggle("Sound", c, labels["sound"], (-400, -110, 0), "Main Menu#MainMenu.ToggleSound"),
        toggle("Right Left", c, labels["right handed"], (-400, -165, 0), "Main Menu#MainMenu.ToggleRightLeft"),
        toggle("Captions", c, labels["captions"], (-400, -220, 0), f"{c}/Captions#CaptionToggle.Apply",
               [{"type": "CaptionToggle"}]),
        button("Credits", c, labels["credits"], (440, -225, 0), (300, 56), f"{c}/Credits Letter.SetActive(true)", 24),
        label("Language Caption", c, labels["language"], (0, -248, 0), (400, 30), 20),
        languages, records, credits_page])
    return {"objects": [
        night_settings(),
        {"name": "Main Menu",
         "components": [{"type": "MainMenu", "soundUI": f"{c}/Sound#Toggle", "rightLeftUI": f"{c}/Right Left#Toggle",
                         "continueUI": f"{c}/Continue Group", "newGameUI": f"{c}/New Game Group"},
                        {"type": "Translation"}, {"type": "GPGSManager"},
                        {"type": "ProfileRecords", "winAchievement": f"{rp}/Escaped#Text",
                         "lossAchievement": f"{rp}/Caught#Text", "bestTimes": f"{rp}/Best Times#Text",
                         "practiceWinAchievement": f"{rp}/Practice Escaped#Text",
                         "practiceBestTimes": f"{rp}/Practice Times#Text"}]},
        camera((0, 5.0, -10), (-10.0, 0, 0)),
        facade((1, 6)),
        # A note on the doorstep: tapping it opens the credits, as the button does.
        {"name": "Doorstep Note", "position": [0, 0.3, 27.0], "scale": [1.2, 0.05, 0.9],
         "components": [{"type": "BoxCollider"},
                        {"type": "MeshRenderer", "mesh": "box", "color": [0.85, 0.82, 0.72, 1.0]},
                        {"type": "ShowCredits", "creditsLetter": f"{c}/Credits Letter"}]},
        {"name": "Wind", "components": [{"type": "AudioSource", "clip": "sounds/drone.wav", "loop": True,
                                         "playOnAwake": True, "volume": 0.3, "pitch": 1.4}]},
        ui]}


def end_scene(labels, kind):
    c = "Canvas"
    win = kind == "win"
    texts = labels["you escaped" if win else "days are over"]
    children = [label("Caption", c, texts, (0, 180, 0), (1000, 100), 52,
                      color=(0.95, 0.9, 0.8, 1.0) if win else (0.75, 0.1, 0.08, 1.0))]
    credits_page = credits_letter(c, labels)
    children.append(button("Credits", c, labels["credits"], (0, -260, 0), (260, 56),
                           f"{c}/Credits Letter.SetActive(true)", 24))
    children.append(credits_page)
    controller = {"type": "WinScene"} if win else {"type": "LoseScene"}
    objects = [night_settings(fog_end=90.0 if win else 40.0,
                              ambient=(0.16, 0.14, 0.16) if win else (0.05, 0.02, 0.02)),
               {"name": "End", "components": [controller, {"type": "GPGSManager"}]}]
    if win:
        # Dawn on the road: the manor behind, its front door open; the credits lie on the road.
        objects += [camera((0, 2.7, -30), (-4.0, 0, 0)), facade((0, -6)),
                    {"name": "Dawn", "position": [-40, 25, -60],
                     "components": [{"type": "Light", "lightType": "Point", "intensity": 1.2, "range": 200.0,
                                     "color": [1.0, 0.75, 0.55, 1.0]}]},
                    {"name": "Road Note", "position": [0, 0.1, -24], "scale": [1.2, 0.05, 0.9],
                     "components": [{"type": "BoxCollider"},
                                    {"type": "MeshRenderer", "mesh": "box", "color": [0.85, 0.82, 0.72, 1.0]},
                                    {"type": "ShowCredits", "creditsLetter": f"{c}/Credits Letter"}]},
                    {"name": "Birds", "components": [{"type": "AudioSource", "clip": "sounds/drone.wav", "loop": True,
                                                      "playOnAwake": True, "volume": 0.15, "pitch": 1.8}]}]
    else:
        # The bed again, in the dark; a red glow where the monster stands.
        objects += [camera((0, 2.7, -4), (10.0, 0, 0)),
                    solid("Floor", (0, -0.5, 0), (30, 1, 30), [0.12, 0.09, 0.07, 1.0]),
                    solid("Bed", (0, 0.5, 3), (2.6, 1.0, 4.2), [0.2, 0.14, 0.1, 1.0]),
                    solid("Figure", (2.5, 0.6, 6), (0.9, 1.0, 2.6), [0.4, 0.37, 0.35, 1.0]),
                    {"name": "Glow", "position": [2.5, 2.0, 5],
                     "components": [{"type": "Light", "lightType": "Point", "intensity": 0.8, "range": 9.0,
                                     "color": [0.8, 0.1, 0.05, 1.0]},
                                    {"type": "LightFlicker", "intervalRange": [0.1, 0.6], "intensityRange": [-0.6, 0.2],
                                     "smoothing": 0.2, "enabledColour": [0.05, 0.02, 0.02, 1.0],
                                     "disabledColour": [0.03, 0.01, 0.01, 1.0]}]},
                    {"name": "Breathing", "components": [{"type": "AudioSource", "clip": "sounds/breathing.wav",
                                                          "loop": True, "playOnAwake": True, "volume": 0.6,
                                                          "pitch": 0.85}]}]
    objects.append(canvas(c, children))
    return {"objects": objects}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out-dir", default=str(ROOT / "content/scenes"))
    args = parser.parse_args()
    labels = json.loads((ROOT / "scripts/level/labels.json").read_text(encoding="utf-8"))
    out = Path(args.out_dir)
    for name, scene in [("menu", menu(labels)), ("lose", end_scene(labels, "lose")), ("win", end_scene(labels, "win"))]:
        (out / f"{name}.json").write_text(json.dumps(scene, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
        print(f"{out / name}.json")


if __name__ == "__main__":
    main()
