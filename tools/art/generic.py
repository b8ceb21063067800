"""Pictures named by pattern across the art: pick-ups show their item, shadows and hit areas."""
import glob
import os

import style
from style import empty
import scene_files
from scene_files import STEM_ITEM, item_pic, shadow_pic


def boxes_of(lib):
    out = {}
    for c in lib.values():
        for it in c.get("items", []):
            if it["kind"] == "picture":
                out.setdefault(it["svg"], it["box"][2:])
    return out


def viewbox_size(rel):
    import re
    t = open(os.path.join(style.ROOT, rel)).read()
    m = re.search(r'viewBox="([-\d. ]+)"', t)
    v = [float(x) for x in m.group(1).split()]
    return v[2], v[3]


def write_generic(write, lib):
    boxes = boxes_of(lib)
    every = sorted(os.path.relpath(p, style.ROOT) for p in glob.glob(os.path.join(style.ROOT, "**", "*.svg"), recursive=True))
    for rel in every:
        if rel in style.written:
            continue
        name = os.path.basename(rel)[:-4]
        w, h = boxes.get(rel) or viewbox_size(rel)
        if name.startswith("pick_") and name[5:] in STEM_ITEM:
            write(rel, item_pic(STEM_ITEM[name[5:]], w, h))
        elif name.endswith("_shadow"):
            write(rel, shadow_pic(w, h))
        elif name in ("hit_area", "pressable_area"):
            write(rel, empty(100, 100) if name == "hit_area" else empty(w, h))
