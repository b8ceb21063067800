#!/usr/bin/env python3
"""Placeholder art for the puzzles and the spots with steps of their own, until the art pass.

Writes the clip library entries assets/library/puzzles.json (dial locks, sequence puzzle, tile-move
puzzle, reveal clips, colour clips) and assets/library/special_clips.json (the multi-stage spots of
the scenes and the close-up panel), with flat labelled pictures under assets/svg/puzzles/ and
assets/svg/spots/ for the ones that have no picture yet; pictures that exist are the art, drawn by
tools/art/make_art.py, and are left alone. Every scripted frame number, label and child name the code relies on is laid
down here; the frames between are a few key frames of simple movement. The artist redraws the SVG
files in place and may then edit the JSON by hand: run this again only to start afresh.

Close-up clips are drawn around their origin, which the slots place at the centre of the scene
area; their content stays within x -320..320, y -165..170 so that the close-up title above and the
down arrow below stay clear. Close-up panel clips stay within the item picture, -150..150.

    tools/placeholder_puzzles.py [ASSETS_DIR]
"""
import json
import math
import os
import sys
from xml.sax.saxutils import escape

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
SVG_DIR = os.path.join(ASSETS, "svg")
LIB_DIR = os.path.join(ASSETS, "library")

INK = "#2b2420"
C = {
    "wood": "#b07a45", "metal": "#8e9aa6", "stone": "#9b958c", "cloth": "#c9b38a", "paper": "#efe6cf",
    "green": "#6fa35a", "blue": "#5b8fc7", "red": "#c75b5b", "yellow": "#e3c14b", "pink": "#e38fb5",
    "dark": "#4a4036", "glass": "#a8d3de", "fire": "#e8843a", "soil": "#7a5a3a", "white": "#f4f4f4",
    "panel": "#d9d2c3", "hole": "#3a322b",
}

written = set()


# ------------------------------------------------------------------ pictures

def outline():
    return f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"'


def label_svg(w, h, text, size=None, y=None, fill=INK):
    if not text:
        return ""
    size = size or max(9, min(18, int(w / max(4, len(text)) * 1.6), int(h / 3)))
    y = h / 2 + size / 3 if y is None else y
    return (f'<text x="{w/2}" y="{y}" font-family="DejaVu Sans" font-weight="bold" font-size="{size}" '
            f'text-anchor="middle" fill="{fill}">{escape(text)}</text>')


def shape_svg(shape, w, h, fill):
    o = outline()
    if shape == "ellipse":
        return f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w/2-2}" ry="{h/2-2}" fill="{fill}" {o}/>'
    if shape == "round":
        return f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="{min(w, h)*0.25}" fill="{fill}" {o}/>'
    if shape == "door":
        return (f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="6" fill="{fill}" {o}/>'
                f'<circle cx="{w*0.85}" cy="{h*0.5}" r="{max(3, min(w, h)*0.05)}" fill="{INK}"/>')
    if shape == "lock":
        return (f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="14" fill="{fill}" {o}/>'
                f'<rect x="14" y="14" width="{w-28}" height="{h-28}" rx="8" fill="none" stroke="{INK}" '
                f'stroke-width="2" stroke-dasharray="6 4"/>')
    if shape == "shackle":
        return (f'<path d="M{w*0.15},{h} v-{h*0.45} a{w*0.35},{h*0.5} 0 0 1 {w*0.7},0 v{h*0.45}" '
                f'fill="none" stroke="{INK}" stroke-width="12"/>'
                f'<path d="M{w*0.15},{h} v-{h*0.45} a{w*0.35},{h*0.5} 0 0 1 {w*0.7},0 v{h*0.45}" '
                f'fill="none" stroke="{fill}" stroke-width="7"/>')
    if shape == "pot":
        return (f'<path d="M{w*0.1},{h*0.3} h{w*0.8} l-{w*0.08},{h*0.65} h-{w*0.64} z" fill="{fill}" {o}/>'
                f'<rect x="{w*0.05}" y="{h*0.2}" width="{w*0.9}" height="{h*0.12}" rx="4" fill="{fill}" {o}/>')
    if shape == "nail":
        return (f'<rect x="{w*0.2}" y="2" width="{w*0.6}" height="{h*0.14}" rx="2" fill="{fill}" {o}/>'
                f'<path d="M{w*0.4},{h*0.16} h{w*0.2} v{h*0.62} l-{w*0.1},{h*0.2} l-{w*0.1},-{h*0.2} z" '
                f'fill="{fill}" {o}/>')
    if shape == "hammer":
        return (f'<rect x="{w*0.42}" y="{h*0.3}" width="{w*0.16}" height="{h*0.68}" fill="{C["wood"]}" {o}/>'
                f'<rect x="{w*0.05}" y="2" width="{w*0.9}" height="{h*0.3}" rx="4" fill="{fill}" {o}/>')
    if shape == "arrow":
        # An arrow button pointing up; the other directions rotate it.
        return (f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="6" fill="{fill}" {o}/>'
                f'<path d="M{w/2},{h*0.2} L{w*0.8},{h*0.7} L{w*0.2},{h*0.7} z" fill="{INK}"/>')
    if shape == "water":
        return (f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w/2-2}" ry="{h/2-2}" fill="{fill}" {o}/>'
                f'<path d="M{w*0.2},{h*0.5} q{w*0.1},-{h*0.1} {w*0.2},0 t{w*0.2},0 t{w*0.2},0" fill="none" '
                f'stroke="#ffffff" stroke-width="2"/>')
    if shape == "tree":
        return f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w/2-2}" ry="{h/2-2}" fill="{fill}" {o}/>'
    if shape == "transparent":
        return f'<rect x="0" y="0" width="{w}" height="{h}" fill="#000000" fill-opacity="0"/>'
    return f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="6" fill="{fill}" {o}/>'


def write_svg(path, w, h, body):
    if path in written:
        return path
    written.add(path)
    full = os.path.join(SVG_DIR, path)
    if os.path.exists(full):
        return path  # drawn by the art pass (tools/art/make_art.py): never overwritten here
    os.makedirs(os.path.dirname(full), exist_ok=True)
    w, h = int(round(w)), int(round(h))
    with open(full, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                f'{body}</svg>\n')
    return path


def picture(path, w, h, shape="rect", fill=C["panel"], label="", label_size=None):
    return write_svg(path, w, h, shape_svg(shape, w, h, fill) + label_svg(w, h, label, label_size))


def symbol_svg(kind, w, h, fill):
    """The face symbols of the symbol lock, drawn as shapes so that they read at any size."""
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.32
    o = outline()
    if kind == "circle":
        return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {o}/>'
    if kind == "triangle":
        return f'<path d="M{cx},{cy-r} L{cx+r},{cy+r*0.8} L{cx-r},{cy+r*0.8} z" fill="{fill}" {o}/>'
    if kind == "square":
        return f'<rect x="{cx-r*0.85}" y="{cy-r*0.85}" width="{r*1.7}" height="{r*1.7}" fill="{fill}" {o}/>'
    if kind == "star":
        pts = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            rr = r if k % 2 == 0 else r * 0.45
            pts.append(f"{cx + rr*math.cos(a):.1f},{cy + rr*math.sin(a):.1f}")
        return f'<polygon points="{" ".join(pts)}" fill="{fill}" {o}/>'
    if kind == "moon":
        return (f'<path d="M{cx+r*0.3},{cy-r} a{r},{r} 0 1 0 0,{2*r} a{r*0.75},{r} 0 1 1 0,-{2*r} z" '
                f'fill="{fill}" {o}/>')
    if kind == "cross":
        t = r * 0.38
        return (f'<path d="M{cx-t},{cy-r} h{2*t} v{r-t} h{r-t} v{2*t} h-{r-t} v{r-t} h-{2*t} v-{r-t} '
                f'h-{r-t} v-{2*t} h{r-t} z" fill="{fill}" {o}/>')
    raise ValueError(kind)


def pic(svg, box, frames=None, keys=None, name=None):
    item = {"kind": "picture", "svg": svg, "box": [round(v, 1) for v in box]}
    if name:
        item["name"] = name
    if frames:
        item["frames"] = list(frames)
    if keys:
        item["keys"] = keys
    return item


def text(t, box, size=16, color="#1d1915", frames=None, keys=None, name=None):
    item = {"kind": "text", "text": t, "box": [round(v, 1) for v in box], "size": size, "color": color,
            "align": "center"}
    if name:
        item["name"] = name
    if frames:
        item["frames"] = list(frames)
    if keys:
        item["keys"] = keys
    return item


def clip(name, cls, x=0, y=0, frames=None, keys=None, visible=True):
    item = {"kind": "clip", "name": name, "class": cls}
    if frames:
        item["frames"] = list(frames)
    k = {"x": round(x, 1), "y": round(y, 1)}
    if not visible:
        k["v"] = False
    item["keys"] = keys if keys else [k]
    return item


def centered(w, h):
    return [-w / 2, -h / 2, w, h]


def hit(w, h, x=0, y=0, frames=None):
    svg = write_svg("puzzles/common/hit_area.svg", 100, 100, shape_svg("transparent", 100, 100, None))
    return pic(svg, [x - w / 2, y - h / 2, w, h], frames, name="hit")


# ------------------------------------------------------------------ classes

libraries = {"puzzles.json": {}, "special_clips.json": {}}


def add(file, name, entry):
    for defs in libraries.values():
        assert name not in defs, name
    libraries[file][name] = entry
    return name


def pickup(file, folder, stem, label, fill, w=54, h=40, shape="round"):
    """A pick-up child: a plain clip showing the thing where it lies, named after its flag stem."""
    name = f"pick_{stem}"
    if any(name in defs for defs in libraries.values()):
        return name
    svg = picture(f"{folder}/pick_{stem}.svg", w, h, shape, fill, label)
    return add(file, name, {"frames": 1, "items": [pic(svg, centered(w, h))]})


def plain(file, name, svg, w, h):
    return add(file, name, {"frames": 1, "items": [pic(svg, centered(w, h))]})


def companion(folder, stem, x, y, frames):
    svg = picture(f"{folder}/{stem}_shadow.svg", 64, 18, "ellipse", "#3b332b")
    return pic(svg, [x - 32, y + 14, 64, 18], frames, name="ss")


def moving(svg, w, h, frames, start, end, alpha_end=1.0):
    """A picture that moves from `start` to `end` over `frames` (a reaction's in-between look)."""
    f0, f1 = frames
    keys = [{"f": f0, "x": start[0], "y": start[1]}, {"f": f1, "x": end[0], "y": end[1], "a": alpha_end}]
    return pic(svg, centered(w, h), frames, keys)


# ------------------------------------------------------------------ dial locks

# The faces of the dials, one class per kind of dial. The clues elsewhere in the game show the same
# faces: keep them in step when the art is redrawn.
COLOURS = [("white", C["white"]), ("red", C["red"]), ("yellow", C["yellow"]), ("pink", C["pink"]),
           ("blue", C["blue"])]
SYMBOLS = ["circle", "triangle", "square", "star", "moon", "cross"]
DIAL_W, DIAL_H = 62, 76


def dial_class(kind, faces):
    name = f"dial_{kind}"
    folder = "puzzles/dials"
    items = [pic(picture(f"{folder}/dial_body.svg", DIAL_W, DIAL_H, "round", C["white"]),
                 centered(DIAL_W, DIAL_H))]
    notch = write_svg(f"{folder}/dial_step_mark.svg", 20, 10,
                      f'<path d="M2,8 L10,2 L18,8" fill="none" stroke="{INK}" stroke-width="3"/>')
    items.append(pic(notch, [-10, -DIAL_H / 2 + 4, 20, 10]))
    for f in range(1, faces + 1):
        if kind == "colour":
            cname, fill = COLOURS[f - 1]
            svg = write_svg(f"{folder}/colour_{f}_{cname}.svg", 48, 48,
                            f'<circle cx="24" cy="24" r="21" fill="{fill}" {outline()}/>')
            items.append(pic(svg, [-24, -28, 48, 48], frames=(f, f)))
            items.append(text(cname, [-30, 22, 60, 14], 11, frames=(f, f)))
        elif kind == "symbol":
            svg = write_svg(f"{folder}/symbol_{f}_{SYMBOLS[f-1]}.svg", 52, 52,
                            symbol_svg(SYMBOLS[f - 1], 52, 52, C["blue"]))
            items.append(pic(svg, [-26, -26, 52, 52], frames=(f, f)))
        else:
            items.append(text(str(f), [-28, -16, 56, 36], 30, frames=(f, f)))
    return add("puzzles.json", name, {"frames": faces, "items": items})


LOCKS = [
    # class, scene and slot (for the file names), what, dial kind and faces, answers, unlock frame,
    # pick-up child and its look
    ("Symbol2_35", "main_m6", "colour lock", "colour", 5, 3, 9, ("iron", "iron bar", C["metal"])),
    ("Symbol19_308", "f1_m3", "number lock", "digit", 9, 4, 9, ("axe", "axe", C["metal"])),
    ("Symbol69_413", "f3_m5", "symbol lock", "symbol", 6, 4, 4, ("hammer", "hammer", C["metal"])),
    ("Symbol86_438", "f4_m6", "clock lock", "clock", 12, 6, 9, ("symbol_3", "symbol", C["blue"])),
    ("Symbol111_481", "f5_m4", "four-number lock", "number", 15, 4, 9, ("blade", "blade", C["metal"])),
]


def lock_body(folder, what, w, h, open_frame):
    items = [pic(picture(f"{folder}/body.svg", w, h, "lock", C["metal"]), centered(w, h))]
    items.append(text(what, [-w / 2, -h / 2 + 18, w, 20], 15))
    shackle = picture(f"{folder}/shackle.svg", 120, 70, "shackle", C["metal"])
    items.append(pic(shackle, centered(120, 70),
                     keys=[{"f": 1, "y": -h / 2 - 26}, {"f": 3, "y": -h / 2 - 26},
                           {"f": open_frame - 1, "y": -h / 2 - 56}, {"f": open_frame, "y": -h / 2 - 56}]))
    return items


def lock_cover(file, folder, cls_name, w, h, label="press to open"):
    name = f"cover_{cls_name}"
    svg = picture(f"{folder}/cover.svg", w, h, "door", C["dark"], "")
    return add(file, name, {"frames": 1, "items": [pic(svg, centered(w, h)),
                                                   text(label, [-w / 2, -10, w, 22], 16, "#f4efe4")]})


def dial_locks():
    kinds = {}
    for cls, spot, what, kind, faces, count, unlock, (stem, plabel, pfill) in LOCKS:
        folder = f"puzzles/locks/{spot}"
        kinds.setdefault(kind, dial_class(kind, faces))
        open_frame = unlock + 1
        w, h = max(320, 78 * count + 70), 250
        items = lock_body(folder, what, w, h, open_frame)
        items.append(clip("cc", lock_cover("puzzles.json", folder, cls, w - 60, h - 80), 0, 10, frames=(1, 1)))
        for k in range(count):
            x = (k - (count - 1) / 2) * 78
            items.append(clip(f"d{k+1}", kinds[kind], x, 14, frames=(2, unlock)))
        inside = picture(f"{folder}/open_compartment.svg", w - 80, h - 90, "rect", C["hole"])
        items.append(pic(inside, [-(w - 80) / 2, -(h - 90) / 2 + 14, w - 80, h - 90], frames=(open_frame, open_frame)))
        pcls = pickup("puzzles.json", folder, stem, plabel, pfill, 70, 44)
        items.append(clip(stem, pcls, 0, 14, frames=(open_frame, open_frame)))
        add("puzzles.json", cls, {"frames": open_frame, "labels": {"a3": open_frame}, "items": items})


# ------------------------------------------------------------------ sequence puzzle

SEQ_COLOURS = [C["red"], C["green"], C["blue"], C["yellow"]]
SEQ_PRESSES = 15  # frames of a button: one per press, then it stays on the last


def sequence_puzzle():
    folder = "puzzles/sequence"
    buttons = []
    for k in range(1, 5):
        svg = write_svg(f"{folder}/button_{k}.svg", 64, 64,
                        f'<circle cx="32" cy="32" r="29" fill="{SEQ_COLOURS[k-1]}" {outline()}/>'
                        + label_svg(64, 64, str(k), 26, 41))
        items = [pic(svg, centered(64, 64))]
        # A tally under the button: how often it has been pressed since the panel was opened.
        for f in range(1, SEQ_PRESSES + 1):
            items.append(text("•" * min(f - 1, 7) + ("+" if f - 1 > 7 else ""), [-40, 34, 80, 16], 12,
                              frames=(f, f)))
        buttons.append(add("puzzles.json", f"seq_button_{k}", {"frames": SEQ_PRESSES, "items": items}))
    w, h = 420, 240
    items = [pic(picture(f"{folder}/panel.svg", w, h, "lock", C["metal"]), centered(w, h)),
             text("button panel", [-w / 2, -h / 2 + 16, w, 20], 15)]
    items.append(clip("cc", lock_cover("puzzles.json", folder, "Symbol41_359", w - 60, h - 70), 0, 10, frames=(1, 1)))
    for k in range(4):
        items.append(clip(f"d{k+1}", buttons[k], -135 + 90 * k, 0, frames=(2, 11)))
    door = picture(f"{folder}/drawer.svg", w - 80, 60, "rect", C["dark"], "")
    items.append(moving(door, w - 80, 60, (3, 11), (0, 70), (0, 110), 0.3))
    inside = picture(f"{folder}/open_drawer.svg", w - 80, h - 80, "rect", C["hole"])
    items.append(pic(inside, [-(w - 80) / 2, -(h - 80) / 2 + 10, w - 80, h - 80], frames=(12, 12)))
    items.append(clip("game", pickup("puzzles.json", folder, "game", "game board", C["yellow"], 80, 50), 0, 10,
                      frames=(12, 12)))
    add("puzzles.json", "Symbol41_359", {"frames": 12, "labels": {"a3": 12}, "items": items})
    return buttons


# ------------------------------------------------------------------ tile-move puzzle

T = 36        # tile size
BAND = T + 4  # the bezel hides one tile all round, with a margin for the outlines
TILE_FACES = [("circle", C["red"]), ("triangle", C["green"]), ("square", C["blue"]), (None, C["stone"])]


def tile_place(n):
    """Centre of tile m<n> in the grid clip: rows 1..4, columns 1..9, edge tiles one tile outside."""
    if n <= 36:
        row, col = (n - 1) // 9 + 1, (n - 1) % 9 + 1
    elif n <= 45:
        row, col = 0, n - 36
    elif n <= 54:
        row, col = 5, n - 45
    else:
        row, col = {55: (2, 0), 56: (3, 0), 57: (2, 10), 58: (3, 10)}[n]
    return (col - 5) * T, (row - 2.5) * T


def tile_puzzle():
    folder = "puzzles/tiles"
    items = []
    for f, (kind, fill) in enumerate(TILE_FACES, 1):
        body = f'<rect x="1.5" y="1.5" width="{T-3}" height="{T-3}" rx="4" fill="#efe6cf" {outline()}/>'
        if kind:
            body += symbol_svg(kind, T, T, fill)
        else:
            body = f'<rect x="1.5" y="1.5" width="{T-3}" height="{T-3}" rx="4" fill="{fill}" {outline()}/>'
        items.append(pic(write_svg(f"{folder}/face_{f}_{kind or 'plain'}.svg", T, T, body), centered(T, T),
                         frames=(f, f)))
    tile = add("puzzles.json", "tile_face", {"frames": 4, "items": items})

    arrows = {}
    for direction, rot in (("up", 0), ("down", 180), ("left", -90), ("right", 90)):
        svg = write_svg(f"{folder}/arrow_{direction}.svg", 30, 30,
                        f'<g transform="rotate({rot} 15 15)">{shape_svg("arrow", 30, 30, C["yellow"])}</g>')
        arrows[direction] = add("puzzles.json", f"tile_arrow_{direction}", {"frames": 1,
                                                                            "items": [pic(svg, centered(30, 30))]})
    reset = add("puzzles.json", "tile_reset", {"frames": 1, "items": [
        pic(picture(f"{folder}/reset_button.svg", 80, 30, "round", C["white"], "reset"), centered(80, 30))]})

    gw, gh = 9 * T, 4 * T
    grid = [pic(picture(f"{folder}/grid_plate.svg", gw, gh, "rect", C["dark"]), centered(gw, gh))]
    for n in range(1, 59):
        x, y = tile_place(n)
        grid.append(clip(f"m{n}", tile, x, y))
    ow, oh = gw + 2 * BAND, gh + 2 * BAND
    bezel = write_svg(f"{folder}/bezel.svg", ow, oh,
                      f'<path d="M0,0 H{ow} V{oh} H0 Z M{BAND},{BAND} V{BAND+gh} H{BAND+gw} V{BAND} Z" '
                      f'fill="{C["metal"]}" fill-rule="evenodd" {outline()}/>')
    grid.append(pic(bezel, centered(ow, oh)))
    up_y, down_y, side_x = -oh / 2 - 20, oh / 2 + 20, ow / 2 + 20
    for j in range(1, 10):
        x = (j - 5) * T
        grid.append(clip(f"r{j}", arrows["up"], x, up_y))
        grid.append(clip(f"r{9+j}", arrows["down"], x, down_y))
    row2, row3 = tile_place(10)[1], tile_place(19)[1]
    grid += [clip("r19", arrows["right"], side_x, row2), clip("r20", arrows["right"], side_x, row3),
             clip("r21", arrows["left"], -side_x, row2), clip("r22", arrows["left"], -side_x, row3)]
    grid.append(clip("reset", reset, side_x + 40, down_y))
    add("puzzles.json", "Symbol1copy_490", {"frames": 2, "items": grid})

    w, h = 560, 330
    host = [pic(picture(f"{folder}/tile_box.svg", w, h, "lock", C["metal"]), centered(w, h))]
    host.append(clip("cc", lock_cover("puzzles.json", folder, "Symbol114_488", w - 80, h - 80), 0, 0,
                     frames=(1, 1)))
    host.append(clip("grid", "Symbol1copy_490", 0, -10, frames=(2, 2)))
    lid = picture(f"{folder}/tile_box_lid.svg", w - 80, h - 80, "door", C["dark"], "")
    host.append(moving(lid, w - 80, h - 80, (3, 16), (0, 0), (0, -40), 0.2))
    inside = picture(f"{folder}/open_tile_box.svg", w - 120, h - 120, "rect", C["hole"])
    host.append(pic(inside, centered(w - 120, h - 120), frames=(17, 17)))
    host.append(clip("spary", pickup("puzzles.json", folder, "spary", "spray", C["green"], 50, 70), 0, 0,
                     frames=(17, 17)))
    add("puzzles.json", "Symbol114_488", {"frames": 17, "labels": {"a3": 17}, "items": host})


# ------------------------------------------------------------------ reveal clips

def reveal(file, cls, folder, what, shape, fill, unlock, offers, w=300, h=220, cover=None):
    """A thing opened by a tool or a cover: its lid moves over the reaction, the pick-ups lie inside."""
    open_frame = unlock + 1
    items = [pic(picture(f"{folder}/{what.replace(' ', '_')}.svg", w, h, shape, fill, ""), centered(w, h)),
             text(what, [-w / 2, -h / 2 + 10, w, 20], 15), hit(w, h)]
    inside = picture(f"{folder}/inside.svg", w - 60, h - 80, "rect", C["hole"])
    items.append(pic(inside, [-(w - 60) / 2, -(h - 80) / 2 + 20, w - 60, h - 80], frames=(2, open_frame)))
    # The lid lifts over the reaction; where a cover is pressed to open, the cover is the closed lid.
    lid = picture(f"{folder}/lid.svg", w - 40, h - 60, "door", C["dark"], "")
    lid_keys = [{"f": 2, "x": 0, "y": 20}, {"f": unlock, "x": 0, "y": -h / 2 - 10, "a": 0.25}]
    items.append(pic(lid, centered(w - 40, h - 60), frames=(2 if cover else 1, unlock), keys=lid_keys))
    n = len(offers)
    for k, (child, label, ofill, with_ss) in enumerate(offers):
        x = (k - (n - 1) / 2) * min(64, (w - 70) / max(1, n))
        y = 24
        if with_ss:
            items.append(companion(folder, child, x, y, (open_frame, open_frame)))
        items.append(clip(child, pickup(file, folder, child, label, ofill, 52 if n < 5 else 46, 36), x, y,
                          frames=(open_frame, open_frame)))
    if cover:
        items.append(clip("cc", cover, 0, 20, frames=(1, 1)))
    add(file, cls, {"frames": open_frame, "labels": {"a3": open_frame}, "items": items})


def reveal_clips():
    F = "puzzles.json"
    reveal(F, "Symbol126_95", "puzzles/reveals/main_m2", "parcel", "rect", C["cloth"], 41,
           [("paper", "paper", C["paper"], False), ("round_1", "round 1", C["stone"], False),
            ("round_2", "round 2", C["stone"], False)])
    reveal(F, "Symbol12_82", "puzzles/reveals/main_m3", "wooden crate", "rect", C["wood"], 24,
           [(f"wood{k}", f"wood {k}", C["wood"], False) for k in range(1, 5)])
    reveal(F, "Symbol60_400", "puzzles/reveals/f3_m6", "flower bed", "pot", C["green"], 29,
           [("flower1", "red", C["red"], False), ("flower2", "pink", C["pink"], False),
            ("flower3", "yellow", C["yellow"], False)])
    reveal(F, "Symbol98_465", "puzzles/reveals/f5_m1", "rock", "ellipse", C["stone"], 30,
           [(f"stone{k}", f"st {k}", C["stone"], False) for k in range(1, 6)], w=340)
    folder = "puzzles/reveals/f2_m5"
    cover = add(F, "cover_Symbol43_366", {"frames": 1, "items": [
        pic(picture(f"{folder}/pot_lid.svg", 220, 120, "door", C["dark"], "lift the lid"), centered(220, 120))]})
    reveal(F, "Symbol43_366", folder, "covered pot", "pot", C["dark"], 8,
           [("pot", "oil pot", C["soil"], True)], cover=cover)


# ------------------------------------------------------------------ colour clips

def colour_clips():
    """The grinder of item 19 turning a flower into a colour: frames 2..28 grind, 29 offers, 30 empty."""
    F = "puzzles.json"
    folder = "puzzles/colours"
    bowl = picture(f"{folder}/grinder_bowl.svg", 220, 150, "pot", C["stone"], "")
    pestle = picture(f"{folder}/pestle.svg", 40, 110, "round", C["wood"], "")
    for cls, flower, child, fill in (("Symbol188copy10_150", "red", "red", C["red"]),
                                     ("Symbol188copy13_153", "pink", "pink", C["pink"]),
                                     ("Symbol188copy14_157", "yellow", "yellow1", C["yellow"])):
        petals = picture(f"{folder}/petals_{flower}.svg", 120, 40, "ellipse", fill, "")
        items = [pic(bowl, [-110, -40, 220, 150]),
                 pic(petals, [-60, -10, 120, 40], frames=(1, 28),
                     keys=[{"f": 1, "a": 1}, {"f": 28, "a": 0.2}]),
                 pic(pestle, [-20, -55, 40, 110], frames=(2, 28),
                     keys=[{"f": 2, "x": -40, "y": -60}, {"f": 8, "x": 40, "y": -50}, {"f": 14, "x": -40, "y": -60},
                           {"f": 20, "x": 40, "y": -50}, {"f": 28, "x": 0, "y": -70}])]
        items.append(clip(child, pickup(F, folder, child, f"{flower} colour", fill, 70, 44, "ellipse"), 0, 10,
                          frames=(29, 29)))
        add(F, cls, {"frames": 30, "labels": {"a3": 29, "a5": 30}, "items": items})


# ------------------------------------------------------------------ spots with steps of their own

def cupboard():
    """"main" m4: two doors, four nails, the hammering chain, the ladder."""
    F = "special_clips.json"
    folder = "spots/main/m4_cupboard"
    w, h = 340, 260
    items = [pic(picture(f"{folder}/cupboard.svg", w, h, "rect", C["wood"], ""), centered(w, h)),
             text("cupboard", [-w / 2, -h / 2 + 8, w, 20], 15), hit(w, h)]
    inner = picture(f"{folder}/inside.svg", w - 40, h - 50, "rect", C["hole"])
    items.append(pic(inner, [-(w - 40) / 2, -(h - 50) / 2 + 15, w - 40, h - 50], frames=(2, 4)))
    ladder_shadow = picture(f"{folder}/ladder_shape.svg", 60, 190, "rect", "#5d5046", "")
    items.append(pic(ladder_shadow, [-30, -85, 60, 190], frames=(2, 3)))
    for k in (1, 2):
        cls = add(F, f"cover_main_m4_c{k}", {"frames": 2, "items": [
            pic(picture(f"{folder}/door{k}_closed.svg", 160, 230, "door", C["wood"], f"door {k}"),
                centered(160, 230), frames=(1, 1)),
            pic(picture(f"{folder}/door{k}_open.svg", 40, 230, "door", C["dark"], ""),
                [(-80 if k == 1 else 40), -115, 40, 230], frames=(2, 2))]})
        items.append(clip(f"c{k}", cls, -82 if k == 1 else 82, 10, frames=(1, 1)))
    xs = [-105, -35, 35, 105]
    nail = picture(f"{folder}/nail.svg", 24, 54, "nail", C["metal"], "")
    for k in range(4):
        items.append(pic(nail, [-12, -27, 24, 54], frames=(2, 2), name=f"d{k+1}",
                         keys=[{"x": xs[k], "y": -70, "v": False}]))
    links = ["Symbol190_67", "Symbol190copy9_70", "Symbol190copy10_68", "Symbol190copy11_69"]
    hammer = picture(f"{folder}/hammer.svg", 60, 70, "hammer", C["metal"], "")
    for k, cls in enumerate(links):
        add(F, cls, {"frames": 16, "labels": {"a3": 16}, "items": [
            pic(nail, [-12, -27, 24, 54], keys=[{"f": 1, "y": 0}, {"f": 2, "y": 0}, {"f": 15, "y": 18},
                                                {"f": 16, "y": 18}]),
            pic(hammer, [-30, -35, 60, 70], frames=(2, 15),
                keys=[{"f": 2, "x": 30, "y": -70}, {"f": 6, "x": 12, "y": -40}, {"f": 9, "x": 30, "y": -70},
                      {"f": 12, "x": 12, "y": -36}, {"f": 15, "x": 30, "y": -60}])]})
        items.append(clip(f"d{k+1}", cls, xs[k], -70, frames=(3, 3)))
    items.append(clip("ladder", add(F, "pick_ladder", {"frames": 1, "items": [
        pic(write_svg(f"{folder}/pick_ladder.svg", 56, 180, ladder_svg(56, 180)), centered(56, 180))]}),
        0, 15, frames=(4, 4)))
    add(F, "Symbol10copy_57", {"frames": 4, "items": items})


def ladder_svg(w, h):
    rungs = "".join(f'<line x1="{w*0.2}" y1="{h*k/7}" x2="{w*0.8}" y2="{h*k/7}" stroke="{INK}" stroke-width="4"/>'
                    for k in range(1, 7))
    return (f'<line x1="{w*0.2}" y1="2" x2="{w*0.2}" y2="{h-2}" stroke="{C["wood"]}" stroke-width="8"/>'
            f'<line x1="{w*0.8}" y1="2" x2="{w*0.8}" y2="{h-2}" stroke="{C["wood"]}" stroke-width="8"/>' + rungs)


def chest():
    """"main" m5: the crowbar prises the lid (2..11), the egg hatches the symbol stone (13..109)."""
    F = "special_clips.json"
    folder = "spots/main/m5_chest"
    w, h = 320, 220
    items = [pic(picture(f"{folder}/chest.svg", w, h, "rect", C["wood"], ""), centered(w, h)),
             text("nailed chest", [-w / 2, -h / 2 + 8, w, 20], 15), hit(w, h)]
    lid = picture(f"{folder}/lid.svg", w - 20, 70, "rect", C["dark"], "nailed lid")
    items.append(pic(lid, centered(w - 20, 70), frames=(1, 11),
                     keys=[{"f": 1, "y": -40}, {"f": 2, "y": -40}, {"f": 11, "y": -120, "a": 0.3}]))
    nest = picture(f"{folder}/nest.svg", 160, 70, "ellipse", C["soil"], "empty nest")
    items.append(pic(nest, [-80, 10, 160, 70], frames=(12, 110)))
    egg = picture(f"{folder}/egg.svg", 50, 64, "ellipse", C["white"], "egg")
    items.append(pic(egg, centered(50, 64), frames=(13, 109),
                     keys=[{"f": 13, "y": 20}, {"f": 60, "y": 20}, {"f": 109, "y": 20, "a": 0}]))
    items.append(clip("symbol_2", pickup(F, folder, "symbol_2", "symbol", C["blue"], 48, 40), 0, 30,
                      frames=(110, 110)))
    add(F, "Symbol8_53", {"frames": 110, "labels": {"a3": 12, "a4": 13, "a5": 110}, "items": items})


def pipe():
    """"f1" m6: the iron opens the pipe (frame 2), the cover hides the bug (3..15)."""
    F = "special_clips.json"
    folder = "spots/f1/m6_pipe"
    w, h = 320, 200
    items = [pic(picture(f"{folder}/pipe.svg", w, h, "rect", C["metal"], ""), centered(w, h)),
             text("pipe", [-w / 2, -h / 2 + 8, w, 20], 15), hit(w, h)]
    items.append(pic(picture(f"{folder}/pipe_open.svg", 180, 110, "ellipse", C["hole"]), [-90, -45, 180, 110],
                     frames=(2, 16)))
    cover = add(F, "cover_f1_m6", {"frames": 1, "items": [
        pic(picture(f"{folder}/cover.svg", 170, 110, "door", C["dark"], "pipe cover"), centered(170, 110))]})
    items.append(clip("cc", cover, 0, 10, frames=(2, 2)))
    moving_cover = picture(f"{folder}/cover_moving.svg", 170, 110, "door", C["dark"], "")
    items.append(moving(moving_cover, 170, 110, (3, 15), (0, 10), (120, 40), 0.3))
    items.append(companion(folder, "bug", 0, 10, (16, 16)))
    items.append(clip("bug", add(F, "pick_bug", {"frames": 1, "items": [
        pic(picture(f"{folder}/pick_bug.svg", 54, 40, "ellipse", C["green"], "bug"), centered(54, 40))]}),
        0, 10, frames=(16, 16)))
    add(F, "Symbol31_328", {"frames": 16, "labels": {"a3": 16}, "items": items})


def sequence_clue_svg(w, h):
    """The clue of the button panel: the fourteen presses in order, as the buttons look."""
    order = [1, 1, 2, 2, 2, 2, 2, 3, 4, 4, 4, 4, 4, 4]
    r = 9
    step = (w - 20) / len(order)
    body = f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="6" fill="{C["paper"]}" {outline()}/>'
    for k, b in enumerate(order):
        cx = 10 + step * (k + 0.5)
        body += (f'<circle cx="{cx:.1f}" cy="{h/2}" r="{r}" fill="{SEQ_COLOURS[b-1]}" stroke="{INK}" '
                 f'stroke-width="2"/>' + f'<text x="{cx:.1f}" y="{h/2+4}" font-family="DejaVu Sans" '
                 f'font-weight="bold" font-size="11" text-anchor="middle" fill="{INK}">{b}</text>')
    return body


def plank():
    """"f1" m8: the axe splits the plank (2..27), the cover under it shows the button clue."""
    F = "special_clips.json"
    folder = "spots/f1/m8_plank"
    w, h = 340, 200
    items = [pic(picture(f"{folder}/wall.svg", w, h, "rect", C["stone"], ""), centered(w, h)),
             text("wooden plank", [-w / 2, -h / 2 + 8, w, 20], 15), hit(w, h)]
    board = picture(f"{folder}/plank.svg", w - 30, 90, "rect", C["wood"], "plank")
    items.append(pic(board, centered(w - 30, 90), frames=(1, 27),
                     keys=[{"f": 1, "y": 10}, {"f": 2, "y": 10}, {"f": 27, "y": 120, "a": 0}]))
    clue = write_svg(f"{folder}/button_clue.svg", 300, 50, sequence_clue_svg(300, 50))
    items.append(pic(clue, [-150, -15, 300, 50], frames=(28, 29)))
    cover = add(F, "cover_f1_m8", {"frames": 1, "items": [
        pic(picture(f"{folder}/clue_cover.svg", 310, 70, "door", C["dark"], "loose board"), centered(310, 70))]})
    items.append(clip("cc", cover, 0, 10, frames=(28, 28)))
    add(F, "Symbol36_335", {"frames": 29, "labels": {"a3": 28, "a4": 29}, "items": items})


def fireplace():
    """"f3" m1: four woods, then the pot (3..9), the lamp lights the fire (11..28), the tool (30..46)."""
    F = "special_clips.json"
    folder = "spots/f3/m1_fireplace"
    w, h = 320, 240
    items = [pic(picture(f"{folder}/fireplace.svg", w, h, "rect", C["stone"], ""), centered(w, h)),
             text("fireplace", [-w / 2, -h / 2 + 8, w, 20], 15), hit(w, h)]
    hearth = picture(f"{folder}/hearth.svg", w - 80, h - 80, "rect", C["hole"])
    items.append(pic(hearth, [-(w - 80) / 2, -(h - 80) / 2 + 20, w - 80, h - 80]))
    for k in range(1, 5):
        svg = picture(f"{folder}/wood{k}.svg", 56, 22, "round", C["wood"], f"wood {k}")
        items.append(pic(svg, centered(56, 22), frames=(1, 1), name=f"wood{k}",
                         keys=[{"x": -96 + 64 * (k - 1), "y": 70, "v": False}]))
    pile = picture(f"{folder}/wood_pile.svg", 200, 40, "round", C["wood"], "woods")
    items.append(pic(pile, [-100, 50, 200, 40], frames=(2, 47)))
    pot = picture(f"{folder}/pot.svg", 90, 70, "pot", C["soil"], "pot")
    items.append(pic(pot, centered(90, 70), frames=(3, 46),
                     keys=[{"f": 3, "y": -140, "a": 0.3}, {"f": 9, "y": 10}, {"f": 46, "y": 10}]))
    flame = picture(f"{folder}/flame.svg", 140, 60, "ellipse", C["fire"], "")
    items.append(pic(flame, [-70, 10, 140, 60], frames=(11, 47),
                     keys=[{"f": 11, "a": 0}, {"f": 28, "a": 1}, {"f": 47, "a": 1}]))
    tool = picture(f"{folder}/tool.svg", 70, 30, "round", C["metal"], "tool")
    items.append(pic(tool, centered(70, 30), frames=(30, 46),
                     keys=[{"f": 30, "x": 150, "y": -80}, {"f": 46, "x": 30, "y": 0}]))
    items.append(clip("fire", add(F, "pick_fire", {"frames": 1, "items": [
        pic(picture(f"{folder}/pick_fire.svg", 60, 50, "round", C["fire"], "fire"), centered(60, 50))]}),
        0, -20, frames=(47, 47)))
    add(F, "Symbol66_408", {"frames": 47, "labels": {"a3": 10, "a4": 11, "a5": 29, "a6": 30, "a7": 47},
                            "items": items})


def spoons():
    """"f3" m4: two holes take a spoon each (sub-clips 2..19); the second spoon opens the box (2..5)."""
    F = "special_clips.json"
    folder = "spots/f3/m4_holes"
    w, h = 340, 220
    hole = picture(f"{folder}/hole.svg", 90, 90, "ellipse", C["hole"], "")
    spoon = picture(f"{folder}/spoon.svg", 26, 90, "round", C["metal"], "")
    for k, cls in ((1, "Symbol172_391"), (2, "Symbol172copy_392")):
        add(F, cls, {"frames": 20, "labels": {"a3": 20}, "items": [
            pic(hole, centered(90, 90)), text(f"hole {k}", [-45, 48, 90, 16], 12), hit(90, 90),
            pic(spoon, centered(26, 90), frames=(2, 20), keys=[{"f": 2, "y": -120, "a": 0.4}, {"f": 19, "y": 0},
                                                             {"f": 20, "y": 0}])]})
    items = [pic(picture(f"{folder}/stone_box.svg", w, h, "rect", C["stone"], ""), centered(w, h)),
             text("two holes", [-w / 2, -h / 2 + 8, w, 20], 15),
             clip("d1", "Symbol172_391", -80, -10), clip("d2", "Symbol172copy_392", 80, -10)]
    drawer = picture(f"{folder}/drawer.svg", 200, 50, "rect", C["dark"], "")
    items.append(moving(drawer, 200, 50, (2, 5), (0, 70), (0, 110), 0.3))
    items.append(clip("broom", add(F, "pick_broom", {"frames": 1, "items": [
        pic(picture(f"{folder}/pick_broom.svg", 120, 36, "round", C["wood"], "broom"), centered(120, 36))]}),
        0, 75, frames=(6, 6)))
    add(F, "Symbol55_389", {"frames": 6, "labels": {"a3": 6}, "items": items})


def tree_top():
    """"f4" tree1: the bow shoots the stick loose (2..28); frame 29 opens slot m3."""
    F = "special_clips.json"
    folder = "spots/f4/tree_top"
    crown = picture(f"{folder}/crown.svg", 150, 110, "tree", C["green"], "tree top")
    arrow = picture(f"{folder}/arrow.svg", 60, 10, "rect", C["wood"], "")
    add(F, "Symbol176copy_423", {"frames": 30, "labels": {"a3": 30}, "items": [
        pic(crown, centered(150, 110)), hit(150, 110),
        pic(arrow, centered(60, 10), frames=(2, 30),
            keys=[{"f": 2, "x": -200, "y": 40}, {"f": 20, "x": 10, "y": 0}, {"f": 30, "x": 10, "y": 0}])]})


def water():
    """"f5" water: the rope hook fishes the box out (2..35)."""
    F = "special_clips.json"
    folder = "spots/f5/water"
    pond = picture(f"{folder}/pond.svg", 150, 80, "water", C["blue"], "")
    hook = picture(f"{folder}/hook.svg", 20, 60, "round", C["cloth"], "")
    add(F, "Symbol95_459", {"frames": 36, "labels": {"a3": 36}, "items": [
        pic(pond, centered(150, 80)), hit(150, 80),
        pic(hook, centered(20, 60), frames=(2, 35), keys=[{"f": 2, "y": -80}, {"f": 18, "y": 0}, {"f": 35, "y": -40}]),
        companion(folder, "box", 0, -10, (36, 36)),
        clip("box", add(F, "pick_box", {"frames": 1, "items": [
            pic(picture(f"{folder}/pick_box.svg", 50, 40, "rect", C["wood"], "box"), centered(50, 40))]}),
            0, -10, frames=(36, 36))]})


def panel_clips():
    F = "special_clips.json"
    folder = "spots/panel"
    # Frame 6, item 42: the lace and the arrow make the bow.
    lace = picture(f"{folder}/bow_lace.svg", 12, 200, "round", C["red"], "")
    arr = picture(f"{folder}/bow_arrow.svg", 200, 14, "round", C["wood"], "")
    add(F, "Symbol176_125", {"frames": 2, "labels": {"a3": 2}, "items": [
        hit(260, 260),
        pic(lace, [40, -100, 12, 200], frames=(1, 1), name="lase", keys=[{"v": False}]),
        pic(arr, [-100, -7, 200, 14], frames=(1, 1), name="arrow", keys=[{"v": False}]),
        clip("vill", add(F, "pick_vill", {"frames": 1, "items": [
            pic(picture(f"{folder}/pick_vill.svg", 120, 160, "round", C["yellow"], "bow"), centered(120, 160))]}),
            0, 0, frames=(2, 2))]})
    # Frame 7, item 28: the three colour holes of the game board; frame 7 hands item 19 back.
    for cls, colour in (("Symbol188copy7_135", "red"), ("Symbol188copy3_132", "pink"),
                        ("Symbol188copy5_133", "yellow")):
        empty = picture(f"{folder}/board_hole_{colour}.svg", 56, 56, "ellipse", C["hole"], "")
        full = picture(f"{folder}/board_colour_{colour}.svg", 56, 56, "ellipse", C[colour], colour)
        add(F, cls, {"frames": 8, "labels": {"a3": 8}, "items": [
            pic(empty, centered(56, 56)),
            pic(full, centered(56, 56), frames=(2, 8), keys=[{"f": 2, "sx": 0.2, "sy": 0.2},
                                                             {"f": 7, "sx": 1, "sy": 1}, {"f": 8}])]})
    # Frame 8, item 24: the lens passes over the note and shows the symbols of the symbol lock.
    lens = picture(f"{folder}/lens.svg", 90, 90, "ellipse", C["glass"], "")
    items = [hit(260, 260)]
    for k, sym in enumerate(["triangle", "cross", "moon", "square"]):
        svg = write_svg(f"{folder}/note_symbol_{sym}.svg", 44, 44, symbol_svg(sym, 44, 44, C["blue"]))
        f0 = 10 + 12 * k
        items.append(pic(svg, [-22, -22, 44, 44], frames=(f0, 63),
                         keys=[{"f": f0, "x": -90 + 60 * k, "y": 0, "a": 0.2}, {"f": f0 + 6, "x": -90 + 60 * k, "a": 1},
                               {"f": 63, "x": -90 + 60 * k, "a": 1}]))
    items.append(pic(lens, centered(90, 90), frames=(2, 64),
                     keys=[{"f": 2, "x": -150, "y": 40}, {"f": 10, "x": -90, "y": 0}, {"f": 46, "x": 90, "y": 0},
                           {"f": 64, "x": 150, "y": 40}]))
    add(F, "Symbol184_138", {"frames": 65, "items": items})
    # Frame 12, item 19: the grinder; frames 2, 3 and 4 grind one flower each.
    add(F, "Symbol223_147", {"frames": 4, "items": [
        hit(260, 220),
        clip("red", "Symbol188copy10_150", 0, 0, frames=(2, 2)),
        clip("pink", "Symbol188copy13_153", 0, 0, frames=(3, 3)),
        clip("yellow", "Symbol188copy14_157", 0, 0, frames=(4, 4))]})


def main():
    dial_locks()
    sequence_puzzle()
    tile_puzzle()
    reveal_clips()
    colour_clips()
    cupboard()
    chest()
    pipe()
    plank()
    fireplace()
    spoons()
    tree_top()
    water()
    panel_clips()
    for file, defs in libraries.items():
        with open(os.path.join(LIB_DIR, file), "w") as f:
            json.dump({"classes": defs}, f, indent=1, sort_keys=True)
            f.write("\n")


if __name__ == "__main__":
    main()
