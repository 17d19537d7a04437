"""The one way both scene builders put an icon from content/icons/ on the screen."""


def icon_image(name, icon, position, side, color, anchor=(0.5, 0.5)):
    """A square `side` units wide holding icons/`icon`.png at its proportions, tinted `color`; it is
    anchored and pivoted at `anchor` of its parent, and presses pass it to what lies below."""
    return {"name": name, "position": list(position),
            "components": [{"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
                            "sizeDelta": [side, side], "pivot": list(anchor)},
                           {"type": "Image", "sprite": f"icons/{icon}.png", "preserveAspect": True,
                            "color": list(color), "raycastTarget": False}]}
