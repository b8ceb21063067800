#!/usr/bin/env python3
"""Placeholder art for the six scenes and the close-up panel's clips, until the art pass.

Writes the clip library entries of the scenes (assets/library/scene_*.json, panel_clips.json) and
flat labelled pictures for the ones that have no picture yet (assets/svg/scenes/...); pictures that
exist are the art, drawn by tools/art/make_art.py, and are left alone. Every scripted frame number, label and child
name the game's code relies on is laid down here; the frames between are a few frames of simple
movement. The artist redraws the SVG files in place and may then edit the JSON by hand: run this
again only to start the placeholders afresh.

    tools/placeholder_scenes.py [ASSETS_DIR]
"""
import json
import os
import sys
from xml.sax.saxutils import escape

ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
SVG_DIR = os.path.join(ASSETS, "svg")
LIB_DIR = os.path.join(ASSETS, "library")

# The scene area of the stage (the bar is the column at the left, the banner strip at the bottom).
AREA_X, AREA_Y, AREA_W, AREA_H = 100, 10, 690, 410
CX, CY = AREA_X + AREA_W / 2, AREA_Y + AREA_H / 2

PALETTE = {
    "wood": "#b07a45", "metal": "#8e9aa6", "stone": "#9b958c", "cloth": "#c9b38a", "paper": "#efe6cf",
    "green": "#6fa35a", "blue": "#5b8fc7", "red": "#c75b5b", "yellow": "#e3c14b", "pink": "#e38fb5",
    "dark": "#4a4036", "glass": "#a8d3de", "fire": "#e8843a", "soil": "#7a5a3a", "white": "#f4f4f4",
}
SCENE_BG = {"main": "#d8c7a8", "f1": "#c3cfb4", "f2": "#b9c7d6", "f3": "#d6c0b0", "f4": "#bcd3b8",
            "f5": "#c2c8d8", "panel": "#e6dcc6"}

written_svgs = set()


# ------------------------------------------------------------------ pictures

SHAPE_WORDS = [("lock", "lock"), ("pot", "pot"), ("nest", "pot"), ("stand", "pot"), ("door", "door"),
               ("cupboard", "door"), ("panel", "door"), ("window", "door"), ("chest", "box"), ("crate", "box"),
               ("box", "box"), ("parcel", "box"), ("bag", "box"), ("sack", "box"), ("rock", "ellipse"),
               ("hole", "ellipse"), ("slots", "ellipse"), ("branch", "tree"), ("pipe", "drawer"),
               ("fireplace", "drawer"), ("holder", "drawer"), ("slab", "drawer")]


def shape_of(what):
    for word, shape in SHAPE_WORDS:
        if word in what:
            return shape
    return "rect"


def shape_body(shape, w, h, fill):
    o = 'stroke="#2b2420" stroke-width="3" stroke-linejoin="round"'
    if shape == "ellipse":
        return f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w/2-2}" ry="{h/2-2}" fill="{fill}" {o}/>'
    if shape == "drawer":
        return (f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="4" fill="{fill}" {o}/>'
                f'<rect x="{w*0.4}" y="{h*0.45}" width="{w*0.2}" height="{max(4, h*0.1)}" rx="3" fill="#2b2420"/>')
    if shape == "box":
        return (f'<rect x="2" y="{h*0.25}" width="{w-4}" height="{h*0.75-2}" fill="{fill}" {o}/>'
                f'<rect x="2" y="2" width="{w-4}" height="{h*0.25}" fill="{fill}" {o}/>')
    if shape == "lock":
        return (f'<path d="M{w*0.3},{h*0.45} v-{h*0.18} a{w*0.2},{h*0.2} 0 0 1 {w*0.4},0 v{h*0.18}" '
                f'fill="none" stroke="#2b2420" stroke-width="5"/>'
                f'<rect x="{w*0.15}" y="{h*0.42}" width="{w*0.7}" height="{h*0.55}" rx="6" fill="{fill}" {o}/>')
    if shape == "pot":
        return (f'<path d="M{w*0.1},{h*0.3} h{w*0.8} l-{w*0.08},{h*0.65} h-{w*0.64} z" fill="{fill}" {o}/>'
                f'<rect x="{w*0.05}" y="{h*0.2}" width="{w*0.9}" height="{h*0.12}" rx="4" fill="{fill}" {o}/>')
    if shape == "door":
        return (f'<rect x="2" y="2" width="{w-4}" height="{h-4}" fill="{fill}" {o}/>'
                f'<circle cx="{w*0.8}" cy="{h*0.55}" r="{max(3, w*0.05)}" fill="#2b2420"/>')
    if shape == "item":
        return f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="{min(w, h)*0.3}" fill="{fill}" {o}/>'
    if shape == "tree":
        return (f'<rect x="{w*0.42}" y="{h*0.5}" width="{w*0.16}" height="{h*0.5-2}" fill="#7a5a3a" {o}/>'
                f'<ellipse cx="{w/2}" cy="{h*0.32}" rx="{w/2-2}" ry="{h*0.3}" fill="{fill}" {o}/>')
    if shape == "water":
        return (f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w/2-2}" ry="{h/2-2}" fill="{fill}" {o}/>'
                f'<path d="M{w*0.2},{h*0.5} q{w*0.1},-{h*0.1} {w*0.2},0 t{w*0.2},0 t{w*0.2},0" fill="none" '
                f'stroke="#ffffff" stroke-width="2"/>')
    if shape == "ladder":
        rungs = "".join(f'<line x1="{w*0.2}" y1="{h*k/6}" x2="{w*0.8}" y2="{h*k/6}" stroke="#2b2420" stroke-width="3"/>'
                        for k in range(1, 6))
        return (f'<line x1="{w*0.2}" y1="0" x2="{w*0.2}" y2="{h}" stroke="{fill}" stroke-width="7"/>'
                f'<line x1="{w*0.8}" y1="0" x2="{w*0.8}" y2="{h}" stroke="{fill}" stroke-width="7"/>' + rungs)
    return f'<rect x="2" y="2" width="{w-4}" height="{h-4}" rx="6" fill="{fill}" {o}/>'


def picture(path, w, h, shape="rect", fill="#cccccc", label="", transparent=False):
    """Writes assets/svg/PATH once and returns PATH."""
    if path in written_svgs:
        return path
    written_svgs.add(path)
    w, h = int(w), int(h)
    if transparent:
        body = f'<rect x="0" y="0" width="{w}" height="{h}" fill="#000000" fill-opacity="0"/>'
    else:
        body = shape_body(shape, w, h, fill)
        if label:
            size = max(9, min(18, int(w / max(4, len(label)) * 1.3), int(h / 3)))
            body += (f'<text x="{w/2}" y="{h/2 + size/3}" font-family="DejaVu Sans" font-weight="bold" '
                     f'font-size="{size}" text-anchor="middle" fill="#1d1915">{escape(label)}</text>')
    full = os.path.join(SVG_DIR, path)
    if os.path.exists(full):
        return path  # drawn by the art pass (tools/art/make_art.py): never overwritten here
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n')
    return path


def pic_item(svg, box, frames=None, keys=None, name=None):
    item = {"kind": "picture", "svg": svg, "box": [round(v, 1) for v in box]}
    if name:
        item["name"] = name
    if frames:
        item["frames"] = list(frames)
    if keys:
        item["keys"] = keys
    return item


def clip_item(name, cls, x=0, y=0, frames=None, keys=None, visible=True):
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


# ------------------------------------------------------------------ classes

classes = {}      # file -> {name: class}
pending = {}      # classes of the puzzles' code, minimal until their owner takes them over


def add_class(file, name, cls):
    classes.setdefault(file, {})[name] = cls


def plain_clip_class(file, name, svg, w, h):
    add_class(file, name, {"frames": 1, "items": [pic_item(svg, centered(w, h))]})
    return name


def pickup_class(file, scene, stem, label, fill, w=54, h=40):
    """A pick-up child: a plain clip showing the item where it lies."""
    name = f"pick_{stem}"
    if any(name in c for c in classes.values()) or name in pending:
        return name
    svg = picture(f"scenes/{scene}/pick_{stem}.svg", w, h, "item", PALETTE.get(fill, fill), label)
    add_class(file, name, {"frames": 1, "items": [pic_item(svg, centered(w, h))]})
    return name


def hit_item(scene, w, h, frames=None):
    return pic_item(picture("scenes/common/hit_area.svg", 100, 100, transparent=True), centered(w, h),
                    frames, name="hit")


def hotspot_box(file, scene, slot, cls, what, frames, lock=2, open_frame=None, labels=None, shape="box",
                fill="wood", w=300, h=220, offers=(), parts=None, parts_frames=None, cover=None,
                extra_items=(), lid=True, dest=None):
    """A hotspot clip in the usual layout: the thing itself, its hit area, a part that moves during
    the reaction (lock .. open), what it offers on the open frame and its sub-parts."""
    open_frame = open_frame or frames
    base = f"scenes/{scene}/{slot}_{what.replace(' ', '_')}"
    items = [pic_item(picture(f"{base}.svg", w, h, shape, PALETTE.get(fill, fill), what), centered(w, h)),
             hit_item(scene, w, h)]
    if lid and lock:
        lid_svg = picture(f"{base}_lid.svg", w * 0.9, h * 0.3, "rect", PALETTE["dark"], "")
        closed = {"f": 1, "x": 0, "y": -h * 0.2}
        keys = [closed, {"f": lock, "x": 0, "y": -h * 0.2},
                {"f": open_frame, "x": 0, "y": -h * 0.2 - 70, "a": 0.35}]
        items.append(pic_item(lid_svg, centered(w * 0.9, h * 0.3), keys=sorted_keys(keys)))
    if parts:
        stem, count, pfill, plabel = parts
        pf = parts_frames or (1, 1)
        for k in range(count):
            px = -w / 2 + (k + 0.5) * w / count
            svg = picture(f"{base}_{stem}{k+1}.svg", min(50, w / count - 6), 40, "ellipse", PALETTE[pfill],
                          f"{plabel}{k+1}")
            items.append(pic_item(svg, centered(min(50, w / count - 6), 40), frames=pf, name=f"{stem}{k+1}",
                                  keys=[{"x": round(px, 1), "y": h * 0.25, "v": False}]))
    items.extend(extra_items)
    for n, (child, label, ofill, companion) in enumerate(offers):
        px = -w / 4 + n * 70 if len(offers) > 1 else 0
        if companion:
            ss = picture(f"{base}_{child}_shadow.svg", 60, 18, "ellipse", "#3b332b", "")
            items.append(pic_item(ss, centered(60, 18), frames=(open_frame, frames), name="ss",
                                  keys=[{"x": px, "y": 26}]))
        ccls = pickup_class(dest or file, scene, child, label, PALETTE.get(ofill, ofill))
        items.append(clip_item(child, ccls, px, 0, frames=(open_frame, frames)))
    if cover:
        cfile = f"{base}_cover.svg"
        ccls = f"cover_{scene}_{slot}"
        add_class(dest or file, ccls, {"frames": 1, "items": [pic_item(picture(cfile, w * 0.8, h * 0.7, "door",
                                                                                PALETTE["dark"], cover),
                                                                        centered(w * 0.8, h * 0.7))]})
        items.append(clip_item("cc", ccls, 0, 0, frames=(1, 1)))
    entry = {"frames": frames, "items": items}
    if labels:
        entry["labels"] = labels
    add_class(dest or file, cls, entry)
    return cls


def sorted_keys(keys):
    out = {}
    for k in keys:
        out[k["f"]] = k
    return [out[f] for f in sorted(out)]


def pending_box(scene, slot, cls, what, frames, labels=None, extra=(), w=300, h=220, fill="metal", shape="box"):
    """A minimal entry for a clip whose code belongs to the puzzles: frames, labels, hit."""
    if cls in pending:
        return cls
    base = f"scenes/{scene}/{slot}_{what.replace(' ', '_')}"
    items = [pic_item(picture(f"{base}.svg", w, h, shape, PALETTE.get(fill, fill), what), centered(w, h)),
             hit_item(scene, w, h)]
    items.extend(extra)
    entry = {"frames": frames, "items": items}
    if labels:
        entry["labels"] = labels
    pending[cls] = entry
    return cls


# ------------------------------------------------------------------ slots and miniatures

def miniature_class(file, scene, slot, what, mm_frames, children, w, h, fill):
    """`mm` of a slot: one look per frame, children named after what they show."""
    name = f"mm_{scene}_{slot}"
    items = []
    for f in range(1, mm_frames + 1):
        look = ["untouched", "opened", "further", "done"][f - 1]
        svg = picture(f"scenes/{scene}/{slot}_mini_{look}.svg", w, h, shape_of(what), PALETTE[fill],
                      f"{what}" if f == 1 else f"{what} ({look})")
        items.append(pic_item(svg, centered(w, h), frames=(f, f)))
    for child, frame, label, cfill, x in children:
        svg = picture(f"scenes/{scene}/{slot}_mini_{child}.svg", 26, 20, "item", PALETTE.get(cfill, cfill), label)
        items.append(pic_item(svg, centered(26, 20), frames=(frame, frame), name=child,
                              keys=[{"x": x, "y": h * 0.22}]))
    add_class(file, name, {"frames": mm_frames, "items": items})
    return name


def slot_class(file, scene, slot, cls, what, sx, sy, box_cls, box_name="box", mm=None, w=120, h=86,
               fill="wood", frame1_extra=(), frame2_extra=(), shape="rect"):
    """A hotspot slot: frame 1 the spot in the wide view (with `mm`), frame 2 its close-up."""
    shape = shape_of(what) if shape == "rect" else shape
    items = [pic_item(picture(f"scenes/{scene}/{slot}_{what.replace(' ', '_')}_wide.svg", w, h, shape,
                              PALETTE.get(fill, fill), "" if mm else what), centered(w, h), frames=(1, 1))]
    if mm:
        items.append(clip_item("mm", mm, 0, 0, frames=(1, 1)))
    items.extend(frame1_extra)
    close_bg = picture(f"scenes/{scene}/closeup_background.svg", AREA_W, AREA_H, "rect", SCENE_BG[scene], "")
    items.append(pic_item(close_bg, [AREA_X - sx, AREA_Y - sy, AREA_W, AREA_H], frames=(2, 2)))
    title = picture(f"scenes/{scene}/{slot}_closeup_title.svg", 220, 30, "rect", "#f4efe4", what)
    items.append(pic_item(title, [AREA_X - sx + 8, AREA_Y - sy + 8, 220, 30], frames=(2, 2)))
    if box_cls:
        items.append(clip_item(box_name, box_cls, CX - sx, CY - sy + 10, frames=(2, 2)))
    items.extend(frame2_extra)
    add_class(file, cls, {"frames": 2, "items": items})
    return cls


# ------------------------------------------------------------------ the scenes

def view_class(file, scene, cls, slots, loose=(), spots=()):
    items = [pic_item(picture(f"scenes/{scene}/wide_view.svg", AREA_W, AREA_H, "rect", SCENE_BG[scene],
                              ""), [AREA_X, AREA_Y, AREA_W, AREA_H])]
    name_svg = picture(f"scenes/{scene}/scene_name.svg", 90, 24, "rect", "#f4efe4", f"scene {scene}")
    items.append(pic_item(name_svg, [AREA_X + 6, AREA_Y + 6, 90, 24]))
    for spot in spots:
        items.append(spot)
    for slot_name, slot_cls, x, y in slots:
        items.append(clip_item(slot_name, slot_cls, x, y))
    for child, pcls, x, y in loose:
        items.append(clip_item(child, pcls, x, y))
    add_class(file, cls, {"frames": 1, "items": items})


def regular_slot(file, scene, slot, x, y, what, box_cls, box_frames, lock, offers=(), slot_cls=None, mm=None,
                 labels=None, shape="box", fill="wood", parts=None, parts_frames=None, cover=None, lid=True,
                 open_frame=None, wide_shape="rect"):
    if box_cls:
        hotspot_box(file, scene, slot, box_cls, what, box_frames, lock=lock, labels=labels, shape=shape,
                    fill=fill, offers=offers, parts=parts, parts_frames=parts_frames, cover=cover, lid=lid,
                    open_frame=open_frame)
    cls = slot_cls or f"slot_{scene}_{slot}"
    slot_class(file, scene, slot, cls, what, x, y, box_cls, mm=mm, fill=fill, shape=wide_shape)
    return (slot, cls, x, y)


A3 = lambda f: {"a3": f}


def scene_main():
    F, S = "scene_main.json", "main"
    slots = [
        regular_slot(F, S, "m1", 220, 120, "magnet box", "Symbol17_88", 20, 2,
                     offers=[("key", "key", "yellow", True)], slot_cls="Symbol16_83", labels=A3(20), fill="metal",
                     mm=miniature_class(F, S, "m1", "magnet box", 2, [("key", 2, "key", "yellow", 0)], 100, 70,
                                        "metal")),
    ]
    pending_box(S, "m2", "Symbol126_95", "parcel", 42, A3(42), fill="cloth")
    slots.append(slot_entry(F, S, "m2", 360, 120, "parcel", "Symbol126_95", "Symbol125_90", "cloth",
                            miniature_class(F, S, "m2", "parcel", 2,
                                            [("paper", 2, "paper", "paper", -28), ("round_1", 2, "r1", "stone", 0),
                                             ("round_2", 2, "r2", "stone", 28)], 100, 70, "cloth")))
    pending_box(S, "m3", "Symbol12_82", "wooden crate", 25, A3(25), fill="wood")
    slots.append(slot_entry(F, S, "m3", 500, 120, "wooden crate", "Symbol12_82", "Symbol11_76", "wood",
                            miniature_class(F, S, "m3", "crate", 2,
                                            [(f"wood{k}", 2, f"w{k}", "wood", -36 + 24 * (k - 1)) for k in range(1, 5)],
                                            100, 70, "wood")))
    # The cupboard: two covers, four nails, the hammering chain (its links are the puzzles' code).
    for k, cls in enumerate(["Symbol190_67", "Symbol190copy9_70", "Symbol190copy10_68", "Symbol190copy11_69"], 1):
        if cls not in pending:
            nail = picture(f"scenes/main/m4_nail_link{k}.svg", 30, 60, "rect", PALETTE["metal"], f"n{k}")
            pending[cls] = {"frames": 15, "labels": {"a3": 15},
                            "items": [pic_item(nail, centered(30, 60),
                                               keys=[{"f": 1, "y": 0}, {"f": 2, "y": 0}, {"f": 15, "y": 20}])]}
    nails = []
    for k in range(1, 5):
        svg = picture(f"scenes/main/m4_nail{k}.svg", 24, 50, "rect", PALETTE["metal"], f"n{k}")
        nails.append(pic_item(svg, centered(24, 50), frames=(2, 2), name=f"d{k}",
                              keys=[{"x": -90 + 60 * (k - 1), "y": 20, "v": False}]))
    links = [clip_item(f"d{k}", cls, -90 + 60 * (k - 1), 20, frames=(3, 3)) for k, cls in
             enumerate(["Symbol190_67", "Symbol190copy9_70", "Symbol190copy10_68", "Symbol190copy11_69"], 1)]
    covers = []
    for k in (1, 2):
        cname = f"cover_main_m4_c{k}"
        if cname not in pending:
            pending[cname] = {"frames": 2, "items": [
                pic_item(picture(f"scenes/main/m4_door{k}_closed.svg", 140, 200, "door", PALETTE["wood"],
                                 f"door {k}"), centered(140, 200), frames=(1, 1)),
                pic_item(picture(f"scenes/main/m4_door{k}_open.svg", 40, 200, "door", PALETTE["dark"], ""),
                         centered(40, 200), frames=(2, 2))]}
        covers.append(clip_item(f"c{k}", cname, -72 if k == 1 else 72, 0, frames=(1, 1)))
    pending_box(S, "m4", "Symbol10copy_57", "cupboard", 4, None, extra=covers + nails + links +
                [clip_item("ladder", pickup_class("pending", S, "ladder", "ladder", "wood", 40, 90), 0, 0,
                           frames=(4, 4))], fill="wood")
    slots.append(slot_entry(F, S, "m4", 640, 120, "cupboard", "Symbol10copy_57", "Symbol9_55", "wood",
                            miniature_class(F, S, "m4", "cupboard", 2, [], 100, 80, "wood")))
    pending_box(S, "m5", "Symbol8_53", "nailed chest", 110, {"a3": 12, "a4": 13, "a5": 110}, fill="wood")
    slots.append(slot_entry(F, S, "m5", 290, 270, "nailed chest", "Symbol8_53", "Symbol7_50", "wood",
                            miniature_class(F, S, "m5", "chest", 3, [("symbol_2", 3, "s2", "blue", 0)], 100, 70,
                                            "wood")))
    pending_box(S, "m6", "Symbol2_35", "colour lock", 10, A3(10), shape="lock", fill="metal")
    slots.append(slot_entry(F, S, "m6", 430, 270, "colour lock", "Symbol2_35", "Symbol1_32", "metal",
                            miniature_class(F, S, "m6", "colour lock", 2, [("iron", 2, "iron", "metal", 0)], 90,
                                            70, "metal")))
    slots.append(regular_slot(F, S, "m7", 570, 270, "stone slab", "Symbol6_49", 5, 2, slot_cls="Symbol5_41",
                              labels=A3(5), fill="stone", shape="rect", parts=("d", 5, "stone", "st"),
                              mm=miniature_class(F, S, "m7", "stone slab", 2,
                                                 [(f"d{k}", 1, f"{k}", "stone", -40 + 20 * (k - 1))
                                                  for k in range(1, 6)] + [("symbol_1", 2, "s1", "blue", 0)],
                                                 110, 70, "stone")))
    add_symbol_piece(F, S, "Symbol6_49", "symbol_1", 5)
    knife = pickup_class(F, S, "knife", "knife", "metal", 60, 26)
    view_class(F, S, "Symbol91_31", slots, loose=[("knife", knife, 700, 395)])


def slot_entry(file, scene, slot, x, y, what, box_cls, slot_cls, fill, mm):
    cls = slot_cls or f"slot_{scene}_{slot}"
    slot_class(file, scene, slot, cls, what, x, y, box_cls, mm=mm, fill=fill)
    return (slot, cls, x, y)


def add_symbol_piece(file, scene, box_cls, child, frame, fill="blue"):
    """A stacked-item piece on the open frame of one of our hotspot clips."""
    cls = classes[file][box_cls]
    pcls = pickup_class(file, scene, child, child.replace("_", " "), fill, 44, 36)
    cls["items"].append(clip_item(child, pcls, 0, -10, frames=(frame, cls["frames"])))


def scene_f1():
    F, S = "scene_f1.json", "f1"
    slots = [
        regular_slot(F, S, "m1", 220, 120, "cobweb corner", "Symbol27_320", 8, 2, labels=A3(8), fill="white",
                     offers=[("cutter", "cutter", "metal", False)], slot_cls="Symbol26_317",
                     mm=miniature_class(F, S, "m1", "cobwebs", 2, [("cutter", 2, "cut", "metal", 0)], 90, 60,
                                        "white")),
        regular_slot(F, S, "m2", 360, 120, "rope net", "Symbol24_315", 28, 2, labels=A3(28), fill="cloth",
                     offers=[("kambi", "wire", "metal", False)]),
    ]
    pending_box(S, "m3", "Symbol19_308", "four-dial lock", 10, A3(10), shape="lock")
    slots.append(slot_entry(F, S, "m3", 500, 120, "four-dial lock", "Symbol19_308", "Symbol18_305", "metal",
                            miniature_class(F, S, "m3", "dial box", 2, [("axe", 2, "axe", "metal", 0)], 90, 60,
                                            "metal")))
    slots.append(regular_slot(F, S, "m4", 640, 120, "nest", "Symbol21_345", 5, 2, labels=A3(5), fill="soil",
                              offers=[("egg", "egg", "white", False)], slot_cls="Symbol20_342", shape="pot",
                              mm=miniature_class(F, S, "m4", "nest", 2, [], 90, 60, "soil")))
    slots.append(regular_slot(F, S, "m5", 690, 340, "exit door lock", "Symbol34_331", 63, 2, labels=A3(63),
                              fill="dark", shape="door", lid=True))
    slots.append(regular_slot(F, S, "m6", 220, 260, "pipe", None, 0, 0, slot_cls="Symbol30_324",
                              mm=miniature_class(F, S, "m6", "pipe", 3, [], 90, 60, "metal"), fill="metal"))
    pending_box(S, "m6", "Symbol31_328", "pipe", 16, A3(16), fill="metal",
                extra=[clip_item("cc", plain_clip_class("pending_inline", "cover_f1_m6",
                                                        picture("scenes/f1/m6_pipe_cover.svg", 160, 120, "door",
                                                                PALETTE["dark"], "pipe cover"), 160, 120),
                                 0, 0, frames=(2, 2)),
                       clip_item("bug", pickup_class("pending", S, "bug", "bug", "green"), 0, 0, frames=(16, 16))])
    set_box(F, "Symbol30_324", "Symbol31_328")
    slots.append(regular_slot(F, S, "m7", 360, 260, "soil patch", "Symbol72_340", 11, 2, labels=A3(11),
                              fill="soil", offers=[("note", "note", "paper", False)], slot_cls="Symbol71_337",
                              mm=miniature_class(F, S, "m7", "soil", 2, [("note", 2, "note", "paper", 0)], 90, 60,
                                                 "soil")))
    pending_box(S, "m8", "Symbol36_335", "wooden plank", 29, {"a3": 28, "a4": 29}, fill="wood",
                extra=[clip_item("cc", plain_clip_class("pending_inline", "cover_f1_m8",
                                                        picture("scenes/f1/m8_clue_cover.svg", 160, 120, "door",
                                                                PALETTE["dark"], "clue cover"), 160, 120),
                                 0, 0, frames=(28, 28))])
    slots.append(slot_entry(F, S, "m8", 500, 260, "wooden plank", "Symbol36_335", None, "wood", None))
    slots.append(regular_slot(F, S, "m9", 640, 260, "rope bundle", "Symbol29_323", 17, 2, labels=A3(17),
                              fill="cloth"))
    loose = [("bowl", pickup_class(F, S, "bowl", "bowl", "white"), 150, 390),
             ("lamp", pickup_class(F, S, "lamp", "lamp", "yellow"), 260, 390),
             ("ambi", pickup_class(F, S, "ambi", "grinder", "stone"), 370, 390),
             ("nail_1", pickup_class(F, S, "nail_1", "nail", "metal", 30, 40), 480, 390),
             ("stick_1", pickup_class(F, S, "stick_1", "stick", "wood", 60, 24), 580, 390)]
    view_class(F, S, "Symbol134_304", slots, loose=loose)


def set_box(file, slot_cls, box_cls):
    """Puts `box` of class box_cls on frame 2 of a slot class built without one."""
    cls = classes[file][slot_cls]
    bg = [i for i in cls["items"] if i.get("frames") == [2, 2]][0]
    sx, sy = AREA_X - bg["box"][0], AREA_Y - bg["box"][1]
    cls["items"].append(clip_item("box", box_cls, CX - sx, CY - sy + 10, frames=(2, 2)))


def scene_f2():
    F, S = "scene_f2.json", "f2"
    slots = [
        regular_slot(F, S, "m1", 220, 120, "small padlock", "Symbol48_373", 27, 2, labels=A3(27), fill="metal",
                     shape="lock", offers=[("magnet", "magnet", "red", False)], slot_cls="Symbol47_371",
                     mm=miniature_class(F, S, "m1", "padlock", 2, [("magnet", 2, "mag", "red", 0)], 90, 70,
                                        "metal")),
        regular_slot(F, S, "m2", 360, 120, "sack", "Symbol38_354", 20, 2, labels=A3(20), fill="cloth",
                     offers=[("rope", "rope", "cloth", False)]),
    ]
    pending_box(S, "m3", "Symbol41_359", "button panel", 12, A3(12), fill="metal")
    slots.append(slot_entry(F, S, "m3", 500, 120, "button panel", "Symbol41_359", "Symbol40_356", "metal",
                            miniature_class(F, S, "m3", "buttons", 2, [("game", 2, "game", "yellow", 0)], 90, 70,
                                            "metal")))
    slots.append(regular_slot(F, S, "m4", 290, 270, "bowl stand", "Symbol46_370", 12, 2, labels=A3(12),
                              fill="white", shape="pot", offers=[("rice", "rice", "white", False)],
                              slot_cls="Symbol45_368",
                              mm=miniature_class(F, S, "m4", "bowl stand", 2, [("rice", 2, "rice", "white", 0)], 90,
                                                 70, "white")))
    pending_box(S, "m5", "Symbol43_366", "pot cover", 9, A3(9), fill="dark", shape="pot")
    slots.append(slot_entry(F, S, "m5", 450, 270, "pot cover", "Symbol43_366", "Symbol42_363", "dark",
                            miniature_class(F, S, "m5", "covered pot", 1, [("pot", 1, "pot", "dark", 0)], 90, 70,
                                            "dark")))
    # The high shelf: the ladder shows on frame 1 once placed, frame 2 holds the stick piece itself.
    ladder = pic_item(picture("scenes/f2/m6_ladder_placed.svg", 40, 120, "ladder", PALETTE["wood"], ""),
                      centered(40, 120), frames=(1, 1), name="ladder", keys=[{"x": 0, "y": 90, "v": False}])
    stick = clip_item("stick_3", pickup_class(F, S, "stick_3", "stick", "wood", 70, 24), CX - 640, CY - 120,
                      frames=(2, 2))
    shelf_bg = picture("scenes/f2/m6_high_shelf_closeup.svg", 320, 160, "rect", PALETTE["wood"], "high shelf")
    slot_class(F, S, "m6", "Symbol49_374", "high shelf", 640, 120, None, fill="wood",
               frame1_extra=[ladder],
               frame2_extra=[pic_item(shelf_bg, [CX - 640 - 160, CY - 120 - 80, 320, 160], frames=(2, 2)), stick])
    slots.append(("m6", "Symbol49_374", 640, 120))
    ll = pic_item(picture("scenes/f2/ladder_spot.svg", 110, 90, "rect", "#a89a84", "ladder spot"), centered(110, 90),
                  name="ll", keys=[{"x": 640, "y": 290}])
    loose = [("tool", pickup_class(F, S, "tool", "tool", "metal"), 160, 395),
             ("sissor", pickup_class(F, S, "sissor", "scissors", "metal"), 280, 395),
             ("nail_2", pickup_class(F, S, "nail_2", "nail", "metal", 30, 40), 520, 395),
             ("stick_2", pickup_class(F, S, "stick_2", "stick", "wood", 60, 24), 740, 395)]
    view_class(F, S, "Symbol138_352", slots, loose=loose, spots=[ll])


def scene_f3():
    F, S = "scene_f3.json", "f3"
    wood_parts = [pic_item(picture(f"scenes/f3/m1_wood{k}.svg", 50, 24, "rect", PALETTE["wood"], f"wood{k}"),
                           centered(50, 24), frames=(1, 1), name=f"wood{k}",
                           keys=[{"x": -90 + 60 * (k - 1), "y": 60, "v": False}]) for k in range(1, 5)]
    pending_box(S, "m1", "Symbol66_408", "fireplace", 47, {"a3": 10, "a4": 11, "a5": 29, "a6": 30, "a7": 47},
                fill="stone", extra=wood_parts + [clip_item("fire", pickup_class("pending", S, "fire", "fire",
                                                                                   "fire"), 0, -20,
                                                                     frames=(47, 47))])
    slots = [slot_entry(F, S, "m1", 220, 120, "fireplace", "Symbol66_408", "Symbol65_402", "stone",
                        miniature_class(F, S, "m1", "fireplace", 4,
                                        [(f"wood{k}", 1, f"{k}", "wood", -36 + 24 * (k - 1)) for k in range(1, 5)],
                                        100, 70, "stone"))]
    slots.append(regular_slot(F, S, "m2", 360, 120, "round slots", "Symbol58_398", 10, 2, labels=A3(10),
                              fill="stone", offers=[("drim", "drum", "red", False)], parts=("d", 2, "stone", "r"),
                              slot_cls="Symbol57_393",
                              mm=miniature_class(F, S, "m2", "round slots", 2,
                                                 [("d1", 1, "1", "stone", -20), ("d2", 1, "2", "stone", 20),
                                                  ("drim", 2, "drum", "red", 0)], 100, 70, "stone")))
    slots.append(regular_slot(F, S, "m3", 500, 120, "nailed crate", "Symbol53_385", 13, 2, labels=A3(13),
                              fill="wood", offers=[("tool2", "hook tool", "metal", False)]))
    spoon_links = []
    for k, cls in ((1, "Symbol172_391"), (2, "Symbol172copy_392")):
        if cls not in pending:
            hole = picture(f"scenes/f3/m4_hole{k}.svg", 90, 90, "ellipse", PALETTE["dark"], f"hole {k}")
            pending[cls] = {"frames": 20, "labels": {"a3": 20},
                            "items": [pic_item(hole, centered(90, 90)), hit_item(S, 90, 90)]}
        spoon_links.append(clip_item(f"d{k}", cls, -70 if k == 1 else 70, 0))
    pending_box(S, "m4", "Symbol55_389", "two holes", 6, A3(6), fill="stone", extra=spoon_links +
                [clip_item("broom", pickup_class("pending", S, "broom", "broom", "wood"), 0, 60, frames=(6, 6))])
    slots.append(slot_entry(F, S, "m4", 640, 120, "two holes", "Symbol55_389", None, "stone", None))
    pending_box(S, "m5", "Symbol69_413", "symbol lock", 5, A3(5), shape="lock")
    slots.append(slot_entry(F, S, "m5", 290, 270, "symbol lock", "Symbol69_413", "Symbol68_411", "metal",
                            miniature_class(F, S, "m5", "symbol lock", 2, [("hammer", 2, "ham", "metal", 0)], 90,
                                            70, "metal")))
    pending_box(S, "m6", "Symbol60_400", "flower pot", 30, A3(30), fill="green", shape="pot")
    slots.append(slot_entry(F, S, "m6", 430, 270, "flower pot", "Symbol60_400", None, "green", None))
    slots.append(regular_slot(F, S, "m7", 570, 270, "yellow box", "Symbol51_382", 45, 2, labels=A3(45),
                              fill="yellow", offers=[("yellow", "bow", "yellow", False)]))
    loose = [("shavel", pickup_class(F, S, "shavel", "shovel", "metal", 60, 30), 160, 395),
             ("nail_3", pickup_class(F, S, "nail_3", "nail", "metal", 30, 40), 420, 395),
             ("nail_4", pickup_class(F, S, "nail_4", "nail", "metal", 30, 40), 720, 395)]
    view_class(F, S, "Symbol161_380", slots, loose=loose)


def scene_f4():
    F, S = "scene_f4.json", "f4"
    window = picture("scenes/f4/m1_window_view.svg", 320, 220, "rect", PALETTE["glass"], "view outside")
    add_class(F, "box_f4_m1", {"frames": 1, "items": [pic_item(window, centered(320, 220))]})
    slots = [slot_entry(F, S, "m1", 220, 120, "window", "box_f4_m1", None, "glass", None)]
    slots.append(regular_slot(F, S, "m2", 360, 120, "stick holder", "Symbol84_425", 1, 0, fill="wood",
                              parts=("d", 4, "wood", "st"), lid=False))
    # The stick in the tree: no miniature until the bow has been used on the tree.
    hotspot_box(F, S, "m3", "Symbol77_429", "branch", 1, lock=0, open_frame=1, fill="green", lid=False)
    add_symbol_piece(F, S, "Symbol77_429", "stick_4", 1, fill="wood")
    slots.append(slot_entry(F, S, "m3", 640, 105, "high branch", "Symbol77_429", "Symbol76_428", "green",
                            miniature_class(F, S, "m3", "stick", 1, [], 70, 40, "wood")))
    slots.append(regular_slot(F, S, "m4", 250, 270, "symbol slab", "Symbol81_433", 5, 2, labels=A3(5),
                              fill="stone", offers=[("arrow", "arrow", "metal", False)], parts=("d", 3, "blue", "s"),
                              slot_cls="Symbol80_430",
                              mm=miniature_class(F, S, "m4", "symbol slab", 2, [("arrow", 2, "arrow", "metal", 0)],
                                                 100, 70, "stone")))
    slots.append(regular_slot(F, S, "m5", 390, 270, "drum stand", "Symbol89_448", 54, 2, labels=A3(54),
                              fill="red"))
    pending_box(S, "m6", "Symbol86_438", "six-dial lock", 10, A3(10), shape="lock")
    slots.append(slot_entry(F, S, "m6", 500, 120, "six-dial lock", "Symbol86_438", None, "metal", None))
    tree1 = pending_box(S, "tree", "Symbol176copy_423", "tree top", 30, A3(30), w=160, h=120, fill="green",
                        shape="tree")
    tree_svg = picture("scenes/f4/tree_trunk.svg", 120, 220, "tree", PALETTE["green"], "tree")
    add_class(F, "tree_f4", {"frames": 1, "items": [pic_item(tree_svg, [-60, -110, 120, 220]),
                                                    clip_item("tree1", tree1, 0, -70)]})
    tree = clip_item("tree", "tree_f4", 640, 290)
    loose = [("crowbar", pickup_class(F, S, "crowbar", "crowbar", "red", 70, 26), 180, 395)]
    view_class(F, S, "Symbol169_421", slots, loose=loose, spots=[tree])


def scene_f5():
    F, S = "scene_f5.json", "f5"
    pending_box(S, "m1", "Symbol98_465", "rock", 31, A3(31), fill="stone", shape="ellipse")
    slots = [slot_entry(F, S, "m1", 220, 120, "rock", "Symbol98_465", None, "stone", None)]
    slots.append(regular_slot(F, S, "m2", 360, 120, "ice block", "Symbol93_458", 17, 2, labels=A3(17),
                              fill="glass", offers=[("tool4", "pick", "metal", False)], slot_cls="Symbol92_454",
                              mm=miniature_class(F, S, "m2", "ice block", 2, [("tool4", 2, "pick", "metal", 0)], 90,
                                                 70, "glass")))
    slots.append(regular_slot(F, S, "m3", 500, 120, "leather bag", "Symbol105_472", 15, 2, labels=A3(15),
                              fill="cloth", offers=[("lase", "lace", "red", False)]))
    pending_box(S, "m4", "Symbol111_481", "four-dial lock", 10, A3(10), shape="lock")
    slots.append(slot_entry(F, S, "m4", 640, 120, "four-dial lock", "Symbol111_481", "Symbol110_478", "metal",
                            miniature_class(F, S, "m4", "dial box", 2, [("blade", 2, "blade", "metal", 0)], 90, 70,
                                            "metal")))
    slots.append(regular_slot(F, S, "m5", 290, 270, "carved panel", "Symbol109_477", 75, 2, labels=A3(75),
                              fill="wood"))
    pending_box(S, "m6", "Symbol114_488", "tile box", 17, A3(17), fill="metal")
    slots.append(slot_entry(F, S, "m6", 430, 270, "tile box", "Symbol114_488", None, "metal", None))
    water = pending_box(S, "water", "Symbol95_459", "water", 36, A3(36), w=150, h=80, fill="blue", shape="water")
    loose = [("yellowstick", pickup_class(F, S, "yellowstick", "yellow stick", "yellow", 70, 24), 180, 395),
             ("bottle", pickup_class(F, S, "bottle", "bottle", "glass", 36, 50), 330, 395)]
    view_class(F, S, "Symbol177_453", slots, loose=loose, spots=[clip_item("water", water, 600, 300)])


def panel_clips():
    F, S = "panel_clips.json", "panel"
    hotspot_box(F, S, "frame3", "Symbol183_115", "key with rusty lock", 56, 2, labels=A3(56), fill="metal",
                offers=[("key1", "exit key", "yellow", False)], w=260, h=180)
    hotspot_box(F, S, "frame4", "Symbol25copy_118", "wire knot", 14, 2, labels=A3(14), fill="metal",
                offers=[("pin", "pin", "metal", False)], w=260, h=180)
    hotspot_box(F, S, "frame5", "Symbol137_122", "hook tool", 4, 2, labels=A3(4), fill="metal",
                offers=[("ropehook", "rope hook", "cloth", False)], w=260, h=180)
    hotspot_box(F, S, "frame9", "Symbol90_140", "bug", 1, 0, open_frame=1, fill="green",
                offers=[("spoon", "spoon", "metal", False)], w=260, h=180, lid=False)
    hotspot_box(F, S, "frame10", "Symbol178copy_142", "small box", 10, 2, labels=A3(10), fill="wood",
                offers=[("lens", "lens", "glass", False)], cover="lid", w=260, h=180)
    hotspot_box(F, S, "frame11", "Symbol186_144", "bottle", 35, 2, labels=A3(35), fill="glass",
                offers=[("paper1", "paper", "paper", False)], cover="cork", w=260, h=180)
    glint = picture("scenes/panel/glint.svg", 40, 40, "ellipse", PALETTE["yellow"], "")
    add_class(F, "Symbol10_104", {"frames": 12, "items": [
        pic_item(glint, centered(40, 40), keys=[{"f": 1, "a": 0}, {"f": 6, "a": 1}, {"f": 12, "a": 0}])]})
    add_class(F, "dhfgj_107", {"frames": 1, "items": [
        pic_item(picture("scenes/panel/pressable_area.svg", 60, 60, transparent=True), centered(60, 60))]})


def main():
    scene_main()
    scene_f1()
    scene_f2()
    scene_f3()
    scene_f4()
    scene_f5()
    panel_clips()
    # Clips that only pending entries use go with them.
    for name in list(classes.get("pending", {})) + list(classes.get("pending_inline", {})):
        pending[name] = classes.get("pending", {}).get(name) or classes["pending_inline"][name]
    classes.pop("pending", None)
    classes.pop("pending_inline", None)
    for file, defs in classes.items():
        with open(os.path.join(LIB_DIR, file), "w") as f:
            json.dump({"classes": defs}, f, indent=1, sort_keys=True)
            f.write("\n")
    # pending.json is shared: keep the other areas' entries, drop those our files now define, and
    # add ours only where no other file of the library defines the class yet.
    path = os.path.join(LIB_DIR, "pending.json")
    existing = {}
    if os.path.exists(path):
        with open(path) as f:
            existing = json.load(f).get("classes", {})
    defined = {n for defs in classes.values() for n in defs}
    elsewhere = set()
    for other in os.listdir(LIB_DIR):
        if other.endswith(".json") and other != "pending.json" and other not in classes:
            with open(os.path.join(LIB_DIR, other)) as f:
                elsewhere |= set(json.load(f).get("classes", {}))
    clash = defined & elsewhere
    if clash:
        sys.exit(f"defined elsewhere too: {sorted(clash)}")
    existing = {n: e for n, e in existing.items() if n not in defined}
    for name, entry in pending.items():
        if name not in elsewhere:
            existing.setdefault(name, entry)
    with open(path, "w") as f:
        json.dump({"classes": existing}, f, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
