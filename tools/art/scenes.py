"""The six places of the cabin and its yard, their slots' things, miniatures and close-ups.

Slot positions are read from the scene library files, so the shelves, benches and floors of the
wide views stand under the things that the slots show."""
import json
import math
import os
import random

from style import (INK, P, circle, digits, ellipse, empty, f, hi, line, path, poly, rect, shade_rect, shadow,
                   star_points, svg, symbol, vgrad)
import items
import things
from things import HOLE
from shell import pine, flakes, snowflake, cabin

LIB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "library")
AX, AY, AW, AH = 100, 10, 690, 410

VIEW = {"main": "Symbol91_31", "f1": "Symbol134_304", "f2": "Symbol138_352", "f3": "Symbol161_380",
        "f4": "Symbol169_421", "f5": "Symbol177_453"}


def library():
    lib = {}
    for name in sorted(os.listdir(LIB)):
        if name.endswith(".json"):
            with open(os.path.join(LIB, name)) as fh:
                lib.update(json.load(fh).get("classes", {}))
    return lib


def slot_places(lib, scene):
    """(name, x, y) of every slot and loose thing of a wide view, in the wide view's own coordinates."""
    out = []
    for it in lib[VIEW[scene]]["items"]:
        if it["kind"] == "clip" or it.get("name") == "ll":
            k = (it.get("keys") or [{}])[0]
            out.append((it.get("name"), k.get("x", 0) - AX, k.get("y", 0) - AY))
    return out


# ------------------------------------------------------------------ walls, floors, furniture

def log_wall(w, h, y0=0):
    b = rect(0, y0, w, h - y0, P["wood"], 0, None)
    for k in range(int((h - y0) / 26) + 1):
        y = y0 + k * 26
        b += path(f"M0,{y+24} Q{w/2},{y+28} {w},{y+24}", None, P["woodd"], 2.5)
        b += path(f"M0,{y+6} Q{w/2},{y+9} {w},{y+6}", None, P["woodl"], 2, 'stroke-opacity="0.5"')
    return b


def plank_wall(w, h, fill, step=46):
    b = rect(0, 0, w, h, fill, 0, None)
    for x in range(0, int(w) + step, step):
        b += line(x, 0, x, h, P["woodd"], 2)
        b += circle(x + 8, 20, 1.8, P["woodd"], None) + circle(x + 8, h - 40, 1.8, P["woodd"], None)
    return b


def stone_wall(w, h, fill="#a39a8e"):
    b = rect(0, 0, w, h, fill, 0, None)
    for r in range(int(h / 30) + 1):
        for c in range(int(w / 56) + 2):
            x = c * 56 - (28 if r % 2 else 0)
            b += rect(x + 2, r * 30 + 2, 52, 26, None, 6, INK, 1.5, 'stroke-opacity="0.35"')
    return b


def floor(w, h, y, fill=None, step=60):
    fill = fill or P["woodd"]
    b = rect(0, y, w, h - y, fill, 0, None) + line(0, y, w, y, INK, 3)
    for k in range(-6, int(w / step) + 8):
        x = k * step
        b += line(w / 2 + (x - w / 2) * 0.45, y, x, h, INK, 1.5, 'stroke-opacity="0.35"')
    return b


def shelf(x1, x2, y, fill=None):
    fill = fill or P["woodl"]
    b = shade_rect(x1 + 4, y + 10, x2 - x1, 8, 0.25, 2)
    b += rect(x1, y, x2 - x1, 10, fill, 2)
    for x in (x1 + 20, x2 - 20):
        b += poly([(x - 6, y + 10), (x + 6, y + 10), (x, y + 26)], P["woodd"], INK, 2)
    return b


def rug(cx, cy, rx, ry):
    b = ellipse(cx, cy, rx, ry, P["red"]) + ellipse(cx, cy, rx - 14, ry - 8, None, P["yellow"], 3)
    b += ellipse(cx, cy, rx - 26, ry - 15, None, P["cream"], 2, 'stroke-dasharray="8 6"')
    return b


def garland(x1, x2, y, sag=14):
    b = path(f"M{x1},{y} Q{(x1+x2)/2},{y+sag*2} {x2},{y}", None, INK, 9)
    b += path(f"M{x1},{y} Q{(x1+x2)/2},{y+sag*2} {x2},{y}", None, P["green"], 6)
    n = int((x2 - x1) / 26)
    for k in range(1, n):
        t = k / n
        x = x1 + (x2 - x1) * t
        yy = (1 - t) ** 2 * y + 2 * (1 - t) * t * (y + sag * 2) + t * t * y
        b += circle(x, yy + 3, 3.2, P["red"], INK, 1.5)
    return b


def lantern(x, y):
    """A lantern hanging from the ceiling beam, its top at (x, y)."""
    b = line(x, y - 12, x, y, INK, 2) + rect(x - 9, y, 18, 5, P["metal"], 1.5, INK, 2)
    b += rect(x - 11, y + 5, 22, 30, P["yellow"], 3, INK, 2.5) + line(x, y + 5, x, y + 35, INK, 1.5)
    b += rect(x - 13, y + 35, 26, 6, P["metal"], 2, INK, 2)
    b += circle(x, y + 20, 18, P["yellow"], None, extra='fill-opacity="0.18"')
    return b


def skates(x, y):
    """A pair of ice skates hanging by their laces from a nail at (x, y)."""
    b = circle(x, y, 3, P["metal"], INK, 1.5)
    for dx in (-12, 10):
        bx = x + dx
        b += line(x, y, bx, y + 18, P["red"], 2)
        b += path(f"M{bx-8},{y+18} L{bx+6},{y+18} L{bx+8},{y+42} L{bx+14},{y+46} L{bx+14},{y+50} L{bx-8},{y+50} Z", P["snow"], INK, 2)
        b += line(bx - 10, y + 56, bx + 16, y + 56, INK, 2.5) + line(bx - 6, y + 50, bx - 6, y + 56, INK, 2) + line(bx + 10, y + 50, bx + 10, y + 56, INK, 2)
    return b


def life_ring(cx, cy):
    b = circle(cx, cy, 22, None, INK, 14) + circle(cx, cy, 22, None, P["snow"], 9)
    for a in (45, 135, 225, 315):
        r = math.radians(a)
        b += line(cx + 17.5 * math.cos(r), cy + 17.5 * math.sin(r), cx + 26.5 * math.cos(r), cy + 26.5 * math.sin(r), P["red"], 7)
    return b


def frame_edge(w, h):
    return rect(1.5, 1.5, w - 3, h - 3, None, 4, INK, 3)


def wide_main(places):
    w, h = AW, AH
    b = log_wall(w, h)
    b += rect(0, 0, w, 20, P["woodd"], 0) + garland(10, w / 2 - 40, 22) + garland(w / 2 + 40, w - 10, 22)
    b += shelf(60, w - 70, 141)
    b += floor(w, h, 228)
    b += rug(w / 2, 330, 300, 70)
    # a coat hook and a wreath between the rows
    b += circle(30, 90, 20, None, INK, 10) + circle(30, 90, 20, None, P["green"], 7) + circle(30, 72, 5, P["red"], INK, 2)
    b += lantern(w - 32, 30)
    b += frame_edge(w, h)
    return b


def wide_f1(places):
    w, h = AW, AH
    b = plank_wall(w, h, "#9b6a44")
    b += rect(0, 0, w, 16, P["woodd"], 0)
    # tools hanging on the wall as silhouettes
    for k, x in enumerate((30, 660)):
        b += rect(x - 18, 40, 36, 60, "#8a5a3a", 3, INK, 2)
        b += circle(x, 48, 3, P["metal"], INK, 1.5)
    b += rect(60, 141, w - 130, 14, P["wood"], 2) + rect(70, 155, 14, 70, P["woodd"], 2) + rect(w - 84, 155, 14, 70, P["woodd"], 2)
    b += floor(w, h, 232, "#6e6258", 70)
    # the exit door behind its lock
    door = [p for p in places if p[0] == "m5"]
    if door:
        _, dx, dy = door[0]
        top = 120
        b += rect(dx - 80, top, 170, h - top, P["wood"], 0)
        b += rect(dx - 66, top + 14, 142, h - top - 14, P["woodd"], 4)
        for k in range(1, 4):
            b += line(dx - 66 + 35.5 * k, top + 16, dx - 66 + 35.5 * k, h - 4, INK, 1.5)
        b += rect(dx - 58, top + 24, 126, 40, P["ice"], 3, INK, 2) + line(dx + 5, top + 24, dx + 5, top + 64, P["woodd"], 4)
    b += frame_edge(w, h)
    return b


def wide_f2(places):
    w, h = AW, AH
    b = plank_wall(w, h, "#8c6a50", 40)
    b += poly([(0, 0), (w * 0.28, 0), (0, 120)], P["woodd"]) + poly([(w, 0), (w * 0.72, 0), (w, 120)], P["woodd"])
    b += line(0, 120, w * 0.28, 0, INK, 8) + line(w, 120, w * 0.72, 0, INK, 8)
    b += line(0, 120, w * 0.28, 0, P["wood"], 5) + line(w, 120, w * 0.72, 0, P["wood"], 5)
    b += circle(w * 0.5 + 110, 36, 26, P["night"], INK, 4) + line(w * 0.5 + 84, 36, w * 0.5 + 136, 36, P["wood"], 4)
    b += line(w * 0.5 + 110, 10, w * 0.5 + 110, 62, P["wood"], 4)
    b += shelf(70, 470, 141, P["wood"])
    b += floor(w, h, 232, "#7a5038", 50)
    # a trunk and a bundle of old boxes in the corners
    b += rect(10, 300, 70, 50, P["wood"], 4) + rect(10, 300, 70, 14, P["woodl"], 3)
    b += frame_edge(w, h)
    return b


def wide_f3(places):
    w, h = AW, AH
    b = stone_wall(w, h)
    b += rect(0, 0, w, 18, P["woodd"], 0)
    # hanging pans and a string of onions
    for x in (40, 650):
        b += line(x, 18, x, 44, INK, 2) + circle(x, 62, 18, P["metal"], INK, 2.5) + circle(x, 62, 11, "#7d8592", INK, 1.5)
    b += rect(60, 141, w - 130, 12, P["wood"], 2)
    b += rect(60, 153, w - 130, 75, "#b98a5c", 0, INK, 2)
    n = 6
    dw = (w - 130 - 14) / n
    for k in range(n):
        x = 67 + k * dw
        b += rect(x, 160, dw - 6, 60, None, 3, P["wood"], 2) + circle(x + (dw - 6) / 2, 174, 3, P["yellow"], INK, 1.2)
    b += floor(w, h, 232, "#c2b6a2", 46)
    for r in range(5):
        for c in range(16):
            if (r + c) % 2 == 0:
                b += rect(c * 46 - 10, 232 + r * 40, 46, 40, "#a89c88", 0, None, extra='fill-opacity="0.5"')
    b += frame_edge(w, h)
    return b


def sky(w, h, gid):
    return f'<rect width="{w}" height="{h}" fill="url(#{gid})"/>'


def wide_f4(places):
    w, h = AW, AH
    b = sky(w, h, "sky4")
    b += circle(560, 50, 22, P["cream"], INK, 2)
    for k in range(9):
        b += pine(20 + k * 84, 200, 110, "#3f7550")
    b += log_wall(470, 230, 0).replace(f'<rect x="0" y="0" width="470" height="230"', '<rect x="0" y="0" width="470" height="230"')
    b += rect(0, 0, 470, 230, None, 0, INK, 3)
    b += poly([(0, 0), (490, 0), (490, 14), (0, 14)], P["snow"], INK, 2.5)
    b += path(f"M0,228 Q{w*0.3},206 {w*0.6},222 Q{w*0.8},234 {w},216 L{w},{h} L0,{h} Z", P["snow"], INK, 2.5)
    b += path(f"M40,300 Q200,280 360,300", None, P["ice"], 4)
    # the tree's upper branches reach to the high slot
    tree = [p for p in places if p[0] == "tree"]
    if tree:
        _, tx, ty = tree[0]
        b += path(f"M{tx},{ty-100} C{tx-10},{ty-170} {tx+10},{ty-220} {tx},{ty-270}", None, INK, 24)
        b += path(f"M{tx},{ty-100} C{tx-10},{ty-170} {tx+10},{ty-220} {tx},{ty-270}", None, P["woodd"], 18)
        b += path(f"M{tx},{ty-190} C{tx+40},{ty-210} {tx+70},{ty-240} {tx+80},{ty-270}", None, INK, 11)
        b += path(f"M{tx},{ty-190} C{tx+40},{ty-210} {tx+70},{ty-240} {tx+80},{ty-270}", None, P["woodd"], 6)
        b += path(f"M{tx},{ty-160} C{tx-40},{ty-180} {tx-70},{ty-210} {tx-86},{ty-250}", None, INK, 11)
        b += path(f"M{tx},{ty-160} C{tx-40},{ty-180} {tx-70},{ty-210} {tx-86},{ty-250}", None, P["woodd"], 6)
    b += flakes(w, h, 60, 44, (1, 2.4), 0.85)
    b += frame_edge(w, h)
    return b, vgrad("sky4", "#6f7fb0", "#c8d4e6")


def wide_f5(places):
    w, h = AW, AH
    b = sky(w, h, "sky5")
    b += path(f"M0,150 Q{w*0.25},90 {w*0.5},130 Q{w*0.75},80 {w},140 L{w},{h} L0,{h} Z", "#c9cde0", None)
    for k in range(11):
        b += pine(10 + k * 68, 150 + (k % 3) * 6, 90 + (k % 4) * 14, "#3f7550")
    # the boathouse wall and its bench under the top row
    b += plank_wall(w, 175, "#8a5a3a", 38).replace('<rect x="0" y="0" width="690" height="175"', '<rect x="0" y="0" width="690" height="175"')
    b = b.replace(plank_wall(w, 175, "#8a5a3a", 38), f'<g transform="translate(0,0)">{plank_wall(w, 175, "#8a5a3a", 38)}</g>')
    b += rect(0, 0, w, 14, P["snow"], 0, INK, 2.5)
    b += skates(w - 40, 30) + life_ring(34, 80)
    b += rect(40, 141, w - 90, 12, P["wood"], 2) + rect(50, 153, 12, 60, P["woodd"], 2) + rect(w - 64, 153, 12, 60, P["woodd"], 2)
    b += path(f"M0,214 Q{w*0.3},200 {w*0.6},216 Q{w*0.8},226 {w},210 L{w},{h} L0,{h} Z", P["snow"], INK, 2.5)
    pond = [p for p in places if p[0] == "water"]
    if pond:
        _, px, py = pond[0]
        b += ellipse(px, py + 8, 150, 70, P["ice"], INK, 3)
        b += ellipse(px, py + 8, 120, 52, None, P["snow"], 3, 'stroke-opacity="0.8"')
    b += flakes(w, h, 50, 55, (1, 2.4), 0.85)
    b += frame_edge(w, h)
    return b, vgrad("sky5", "#5d6a9c", "#b8c2dc")


def wide_f6(places):
    """The porch: the cabin's front seen from the yard, its door barred and locked from inside; a
    view to look at, with nothing in it to take."""
    w, h = AW, AH
    b = sky(w, h, "sky6")
    for k in range(10):
        b += pine(14 + k * 76, 196 + (k % 2) * 8, 100 + (k % 3) * 16, "#3f7550")
    # the front wall under its snowy eave
    b += f'<g transform="translate(85,40)">{log_wall(520, 250, 0)}{rect(0, 0, 520, 250, None, 0, INK, 3)}</g>'
    b += poly([(60, 40), (630, 40), (610, 14), (80, 14)], P["woodd"], INK, 2.5)
    b += path("M56,40 Q150,54 240,42 Q345,56 450,42 Q545,54 634,40 L630,32 L60,32 Z", P["snow"], INK, 2.5)
    # the door, barred across, its lock shut
    b += rect(290, 110, 110, 180, P["woodd"], 4, INK, 3)
    for k in range(1, 3):
        b += line(290 + k * 36.7, 116, 290 + k * 36.7, 286, INK, 1.5)
    b += rect(274, 176, 142, 18, P["woodl"], 3, INK, 2.5)
    b += circle(284, 185, 3, P["metal"], INK, 1.2) + circle(406, 185, 3, P["metal"], INK, 1.2)
    b += path("M336,206 C336,194 354,194 354,206", None, INK, 5) + path("M336,206 C336,194 354,194 354,206", None, P["metal"], 3)
    b += rect(330, 204, 30, 24, P["yellow"], 3, INK, 2.5) + circle(345, 214, 3, INK, None) + rect(343.5, 214, 3, 8, INK, 0, None)
    # two windows, dark: nobody is home to let you in
    for wx in (140, 470):
        b += rect(wx, 110, 84, 70, P["night"], 4, INK, 3)
        b += line(wx + 42, 110, wx + 42, 180, P["woodl"], 4) + line(wx, 145, wx + 84, 145, P["woodl"], 4)
        b += line(wx + 8, 172, wx + 34, 116, P["ice"], 2, 'stroke-opacity="0.5"')
        b += rect(wx - 6, 178, 96, 10, P["snow"], 3, INK, 2)
    # a lantern beside the door, unlit
    b += line(440, 92, 440, 104, INK, 2) + rect(430, 104, 20, 30, P["metal"], 3, INK, 2.5) + rect(434, 109, 12, 20, P["ice"], 2, INK, 1.5)
    # the porch: boards, three steps down into the snow, a bench with its cushion of snow
    b += rect(60, 290, 570, 18, P["wood"], 2, INK, 2.5)
    for k in range(3):
        b += rect(300 - k * 14, 308 + k * 16, 90 + k * 28, 16, P["woodl"], 2, INK, 2)
    b += rect(110, 250, 120, 10, P["wood"], 2, INK, 2) + rect(118, 260, 8, 30, P["woodd"], 1, INK, 2) + rect(214, 260, 8, 30, P["woodd"], 1, INK, 2)
    b += path("M108,252 Q170,236 232,252 Z", P["snow"], INK, 2)
    b += path(f"M0,330 Q{w*0.25},314 {w*0.4},356 L{w*0.6},356 Q{w*0.75},316 {w},334 L{w},{h} L0,{h} Z", P["snow"], INK, 2.5)
    # footprints that lead away from the steps: the way out is somewhere else
    for k in range(5):
        x, y = 350 + k * 46, 380 + k * 6
        b += ellipse(x, y, 7, 4, None, INK, 1.5, 'stroke-opacity="0.3"') + ellipse(x + 14, y + 10, 7, 4, None, INK, 1.5, 'stroke-opacity="0.3"')
    b += flakes(w, h, 55, 66, (1, 2.4), 0.85)
    b += frame_edge(w, h)
    return b, vgrad("sky6", "#4e5a8e", "#aab6d4")


WIDE = {"main": wide_main, "f1": wide_f1, "f2": wide_f2, "f3": wide_f3, "f4": wide_f4, "f5": wide_f5,
        "f6": wide_f6}


def wide_view(scene, places):
    out = WIDE[scene](places)
    body, defs = out if isinstance(out, tuple) else (out, "")
    return svg(AW, AH, body, defs)


def closeup_background(scene):
    """Behind a close-up: the same place, near and calm, so the thing in front reads at once."""
    w, h = AW, AH
    base = {"main": log_wall(w, h), "f1": plank_wall(w, h, "#9b6a44", 60), "f2": plank_wall(w, h, "#8c6a50", 50),
            "f3": stone_wall(w, h), "f4": "", "f5": ""}[scene]
    defs = ""
    if scene in ("f4", "f5"):
        defs = vgrad("skyc", "#6f7fb0", "#c8d4e6")
        base = sky(w, h, "skyc") + flakes(w, 250, 30, 7 if scene == "f4" else 8, (1, 2.2), 0.7)
    b = base
    b += f'<rect x="0" y="{h*0.62}" width="{w}" height="{h*0.38}" fill="{P["snow"] if scene in ("f4","f5") else P["woodd"]}"/>'
    b += line(0, h * 0.62, w, h * 0.62, INK, 3)
    b += f'<rect width="{w}" height="{h}" fill="{P["night"]}" fill-opacity="0.18"/>'
    b += frame_edge(w, h)
    return svg(w, h, b, defs)


ROOM_ICON = {
    "main": lambda: path("M22,20 L22,11 L30,5 L38,11 L38,20 Z", P["woodl"], INK, 2) + rect(28, 14, 5, 6, P["woodd"], 0, INK, 1.2),
    "f1": lambda: path("M18,18 L34,8 L36,11 L20,21 Z", P["metal"], INK, 2) + rect(34, 6, 6, 5, P["wood"], 1, INK, 1.5),
    "f2": lambda: path("M18,20 L30,6 L42,20", None, INK, 4) + path("M18,20 L30,6 L42,20", None, P["woodl"], 2) + circle(30, 15, 3, P["night"], INK, 1.2),
    "f3": lambda: path("M20,10 L40,10 L38,20 L22,20 Z", P["metal"], INK, 2) + path("M28,8 C26,4 30,3 29,1", None, P["snow"], 1.5),
    "f4": lambda: pine(30, 22, 19, P["green"], False),
    "f5": lambda: path("M16,14 q5,-4 10,0 t10,0 t10,0 M16,20 q5,-4 10,0 t10,0 t10,0", None, P["blue"], 2.5),
    "f6": lambda: rect(23, 5, 14, 16, P["woodd"], 1.5, INK, 2) + circle(33, 14, 1.6, P["yellow"], INK, 0.8),
}
PLACES = ["main", "f1", "f2", "f3", "f4", "f5", "f6"]


def scene_name(scene):
    """The small tag at the corner of each wide view: which part of the cabin this is, by a sign."""
    b = rect(1.5, 1.5, 87, 21, P["cream"], 8, INK, 2)
    b += ROOM_ICON[scene]()
    for k, s in enumerate(PLACES):
        b += circle(48 + k * 6, 12, 2.2, P["red"] if s == scene else P["woodl"], INK, 0.8)
    return svg(90, 24, b)


def closeup_title():
    """Over every close-up: a pine garland with berries."""
    b = path("M6,6 Q110,34 214,6", None, INK, 9) + path("M6,6 Q110,34 214,6", None, P["green"], 6)
    for k in range(1, 9):
        t = k / 9
        x = 6 + 208 * t
        y = (1 - t) ** 2 * 6 + 2 * (1 - t) * t * 34 + t * t * 6
        b += circle(x, y + 3, 3.2, P["red"], INK, 1.5)
    b += circle(6, 6, 4, P["woodd"], INK, 1.5) + circle(214, 6, 4, P["woodd"], INK, 1.5)
    return svg(220, 30, b)
