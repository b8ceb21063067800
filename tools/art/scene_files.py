"""Which drawing goes in which file of assets/svg/scenes/: slots, miniatures, close-ups, pick-ups."""
import math

import style

from style import INK, P, circle, digits, ellipse, empty, f, line, path, poly, rect, shade_rect, shadow, svg, symbol
import items
import things
import scenes

# scene -> slot -> (file stem, thing, has a miniature)
SLOTS = {
    "main": {"m1": ("m1_magnet_box", "magnet_box", True), "m2": ("m2_parcel", "parcel", True),
             "m3": ("m3_wooden_crate", "crate", True), "m4": ("m4_cupboard", "cupboard", True),
             "m5": ("m5_nailed_chest", "chest", True), "m6": ("m6_colour_lock", "colour_lock", True),
             "m7": ("m7_stone_slab", "stone_slab", True)},
    "f1": {"m1": ("m1_cobweb_corner", "cobweb", True), "m2": ("m2_rope_net", "rope_net", False),
           "m3": ("m3_four-dial_lock", "digit_lock", True), "m4": ("m4_nest", "nest", True),
           "m5": ("m5_exit_door_lock", "exit_lock", False), "m6": ("m6_pipe", "pipe", True),
           "m7": ("m7_soil_patch", "soil", True), "m8": ("m8_wooden_plank", "plank", False),
           "m9": ("m9_rope_bundle", "rope_bundle", False)},
    "f2": {"m1": ("m1_small_padlock", "padlock", True), "m2": ("m2_sack", "sack", False),
           "m3": ("m3_button_panel", "button_panel", True), "m4": ("m4_bowl_stand", "bowl_stand", True),
           "m5": ("m5_pot_cover", "covered_pot", True), "m6": ("m6_high_shelf", "high_shelf", False)},
    "f3": {"m1": ("m1_fireplace", "fireplace", True), "m2": ("m2_round_slots", "round_slots", True),
           "m3": ("m3_nailed_crate", "nailed_crate", False), "m4": ("m4_two_holes", "two_holes", False),
           "m5": ("m5_symbol_lock", "symbol_lock", True), "m6": ("m6_flower_pot", "flower_pot", False),
           "m7": ("m7_yellow_box", "yellow_box", False)},
    "f4": {"m1": ("m1_window", "window", False), "m2": ("m2_stick_holder", "stick_holder", False),
           "m3": ("m3_high_branch", "branch", True), "m4": ("m4_symbol_slab", "symbol_slab", True),
           "m5": ("m5_drum_stand", "drum_stand", False), "m6": ("m6_six-dial_lock", "clock_lock", False)},
    "f5": {"m1": ("m1_rock", "rock", False), "m2": ("m2_ice_block", "ice_block", True),
           "m3": ("m3_leather_bag", "leather_bag", False), "m4": ("m4_four-dial_lock", "number_lock", True),
           "m5": ("m5_carved_panel", "carved_panel", False), "m6": ("m6_tile_box", "tile_box", False)},
}

MINI_STATE = {"untouched": "closed", "opened": "open", "further": "further", "done": "done"}

# Item pictures by the stem used in pick-up and miniature file names.
STEM_ITEM = {"knife": 1, "paper": 2, "key": 3, "wood1": 4, "wood2": 5, "wood3": 6, "wood4": 7, "iron": 8,
             "round": 9, "round_1": 9, "round_2": 9, "symbol": 10, "symbol_1": 10, "symbol_2": 10, "symbol_3": 10,
             "red": 11, "pink": 12, "yellow1": 13, "cutter": 16, "egg": 17, "axe": 18, "ambi": 19, "bowl": 20,
             "stick": 21, "stick_1": 21, "stick_2": 21, "stick_3": 21, "stick_4": 21, "lamp": 22, "bug": 23,
             "note": 24, "magnet": 25, "sissor": 26, "tool": 27, "game": 28, "rope": 29, "rice": 30, "pot": 31,
             "ladder": 32, "fire": 33, "drim": 34, "tool2": 35, "broom": 36, "shavel": 37, "hammer": 38,
             "flower1": 39, "flower2": 40, "flower3": 41, "yellow": 42, "arrow": 43, "crowbar": 44, "bottle": 45,
             "box": 46, "yellowstick": 47, "tool4": 48, "spary": 49, "stone1": 50, "stone2": 51, "stone3": 52,
             "stone4": 53, "stone5": 54, "lase": 55, "blade": 56, "key1": 57, "pin": 58, "ropehook": 59,
             "vill": 60, "spoon": 61, "lens": 62, "nail": 63, "nail_1": 63, "nail_2": 63, "nail_3": 63,
             "nail_4": 63, "kambi": 64, "paper1": 65}

# Mini item markers named d1.. stand for pieces set into the thing.
MINI_PARTS = {("main", "m7"): [50, 51, 52, 53, 54], ("f3", "m2"): [9, 9]}


def item_pic(item_id, w, h, rot=None):
    """An item lying in a scene: its bar picture, filling the pick-up's box (the drawing keeps a margin)."""
    return svg(w, h, items.fitted(item_id, w, h, -0.14, rot))


def shadow_pic(w, h):
    return svg(w, h, shadow(w / 2, h / 2, w / 2 - 2, h / 2 - 2, 0.3))


# ------------------------------------------------------------------ covers of the close-ups

def lid(kind):
    w, h = 270, 66
    wood = lambda fill: (rect(3, 6, 264, 54, fill, 6) + line(10, 24, 260, 24, P["woodd"], 2) +
                         line(10, 42, 260, 42, P["woodd"], 2) +
                         "".join(circle(x, y, 3.5, P["metal"], INK, 1.6) for x in (16, 254) for y in (15, 51)))
    plate = lambda fill: rect(3, 6, 264, 54, fill, 10) + rect(12, 14, 246, 38, None, 6, INK, 1.6, 'stroke-opacity="0.5"')
    if kind in ("crate", "nailed_crate", "chest"):
        b = wood(P["woodl"])
    elif kind in ("magnet_box",):
        b = plate(P["metal"]) + "".join(line(30 + k * 30, 10, 30 + k * 30, 56, INK, 3) for k in range(8))
    elif kind == "parcel":
        b = rect(3, 6, 264, 54, P["woodl"], 4) + line(135, 6, 135, 60, P["red"], 6)
    elif kind == "yellow_box":
        b = plate(P["yellow"])
    elif kind == "cobweb":
        b = "".join(path(f"M{10+k*36},8 Q{28+k*36},40 {46+k*36},8", None, P["snow"], 2.5) for k in range(7))
        b += "".join(line(10 + k * 36, 8, 28 + k * 36, 58, P["snow"], 2) for k in range(8))
    elif kind == "rope_net":
        b = "".join(line(10 + k * 26, 6, 24 + k * 26, 60, P["woodl"], 4) for k in range(10))
        b += "".join(line(6, 10 + k * 14, 264, 10 + k * 14, P["woodl"], 4) for k in range(4))
    elif kind in ("soil",):
        b = path("M4,60 C20,10 250,10 266,60 Z", "#5a3426") + path("M60,40 q20,-10 40,0 M160,34 q20,-10 40,0", None, P["woodd"], 3)
    elif kind == "rope_bundle":
        b = ellipse(135, 33, 130, 29, P["woodl"], INK, 3)
        b += "".join(ellipse(135, 33, 118 - k * 18, 24 - k * 4, None, P["wood"], 3) for k in range(5))
        b += rect(125, 2, 20, 62, P["red"], 3)
    elif kind == "sack":
        b = path("M10,60 C6,20 60,6 135,6 C210,6 264,20 260,60 Z", P["cream"]) + line(60, 40, 210, 40, P["woodd"], 4)
    elif kind == "padlock":
        b = plate(P["yellow"]) + circle(135, 30, 8, INK, None) + rect(132, 30, 6, 18, INK, 1, None)
    elif kind == "bowl_stand":
        b = path("M30,60 C30,20 240,20 240,60 Z", P["snow"], INK, 2.5, 'fill-opacity="0.5"')
    elif kind == "leather_bag":
        b = path("M6,60 L24,8 L246,8 L264,60 Z", P["woodd"]) + rect(120, 34, 30, 24, P["yellow"], 3)
    elif kind == "ice_block":
        # frost and steam rising off the block as it melts
        b = path("M10,60 C20,30 50,40 60,20 C80,40 100,10 130,24 C160,6 190,36 210,18 C230,34 250,30 260,60 Z", P["snow"], INK, 2, 'fill-opacity="0.8"')
    elif kind == "carved_panel":
        b = rect(3, 4, 264, 58, P["ice"], 10) + path("M20,50 L60,20 L90,44 L140,16 L200,46 L250,22", None, P["snow"], 3)
    elif kind == "drum_stand":
        # a snow-capped board over the stand's plate, until the drum stands there
        b = rect(3, 6, 264, 56, P["wood"], 8) + path("M3,22 C40,0 230,0 267,22 L267,30 C200,18 70,18 3,30 Z", P["snow"], INK, 2)
    elif kind == "nest":
        b = path("M10,60 C20,20 250,20 260,60 Z", P["woodl"]) + "".join(path(f"M{20+k*30},50 q15,-14 30,0", None, P["wood"], 3) for k in range(8))
    elif kind == "exit_lock":
        b = plate(P["yellow"])
    elif kind == "round_slots":
        b = wood(P["wood"])
    else:
        b = plate(P["metal"])
    return svg(w, h, b)


def close_up(kind, w=300, h=220):
    """The close-up's picture of the thing: its open look, which the cover keeps closed until used."""
    state = "open" if kind not in ("window", "branch", "high_shelf", "plank", "exit_lock", "rope_bundle") else "closed"
    if kind == "nest":
        state = "empty"     # the egg is the close-up's own pick-up
    if kind == "ice_block":
        state = "block"     # the block melts away over the fire's reaction (its picture fades out)
    body = things.THINGS[kind](state)
    return svg(w, h, things.fit(body, w, h, 1.2))


def write_scene_files(write):
    lib = scenes.library()
    for scene, slots in SLOTS.items():
        places = scenes.slot_places(lib, scene)
        write(f"scenes/{scene}/wide_view.svg", scenes.wide_view(scene, places))
        write(f"scenes/{scene}/closeup_background.svg", scenes.closeup_background(scene))
        write(f"scenes/{scene}/scene_name.svg", scenes.scene_name(scene))
        for slot, (stem, kind, has_mm) in slots.items():
            d = f"scenes/{scene}"
            put = style.write_existing
            put(f"{d}/{slot}_closeup_title.svg", scenes.closeup_title())
            if kind == "branch":
                wide = empty(120, 86)  # the branch is the tree's, drawn in the wide view; its miniature shows the stick
            else:
                wide = things.backdrop(120, 86) if has_mm else things.thing(kind, 120, 86)
            put(f"{d}/{stem}_wide.svg", wide)
            put(f"{d}/{stem}.svg", close_up(kind))
            put(f"{d}/{stem}_lid.svg", lid(kind))
    # The porch beyond the pond is a view only: no slots, no close-ups.
    write("scenes/f6/wide_view.svg", scenes.wide_view("f6", []))
    write("scenes/f6/scene_name.svg", scenes.scene_name("f6"))
    write_minis(write, lib)


def write_minis(write, lib):
    for cname, c in lib.items():
        if not cname.startswith("mm_"):
            continue
        _, scene, slot = cname.split("_", 2)
        stem, kind, _ = SLOTS[scene][slot]
        for it in c["items"]:
            if it["kind"] != "picture":
                continue
            rel = it["svg"]
            w, h = it["box"][2], it["box"][3]
            leaf = rel.split("/")[-1][:-4].split("_mini_", 1)[1]
            if leaf in MINI_STATE:
                write(rel, things.thing(kind, w, h, MINI_STATE[leaf]))
            elif leaf.startswith("d") and leaf[1:].isdigit():
                write(rel, item_pic(MINI_PARTS[(scene, slot)][int(leaf[1:]) - 1], w, h))
            else:
                write(rel, item_pic(STEM_ITEM[leaf], w, h))
