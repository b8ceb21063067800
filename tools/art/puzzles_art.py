"""The puzzles and the spots with steps of their own: dial locks, the button panel, the tile box,
reveals, the grinder, the cupboard, chest, pipe, plank, fireplace, holes, tree top and pond, and the
clues that answer the locks. The clues and the faces they answer are drawn from the same tables."""
import math

from style import (INK, P, circle, clock_face, colour_cue, digits, ellipse, empty, f, hi, line, path, pips, poly, rect,
                   shade_rect, shadow, star_points, svg, symbol)
import items
import things
from things import HOLE, SEQ, nails_at, planks_box

# The answers, as the dials' faces show them; the clues below are drawn from these.
COLOURS = [P["snow"], P["red"], P["yellow"], P["pink"], P["blue"]]
SYMBOLS = ["circle", "triangle", "square", "star", "moon", "cross"]
STICK_CODE = [5, 7, 3, 6]               # the four-dial lock of the workshop
NOTE_SYMBOLS = ["triangle", "cross", "moon", "square"]  # the symbol lock of the kitchen
CLOCK_CODE = [9, 7, 1, 10, 12, 11]      # the six-dial lock of the garden
NUMBER_CODE = [6, 1, 11, 13]            # the four-dial lock by the pond
SEQUENCE = [2, 5, 1, 6]                 # presses of buttons 1..4, in order
TILE_ROWS = [("circle", P["red"]), ("triangle", P["green"]), ("square", P["blue"])]
TILE_FACE4 = ("diamond", P["metal"])
BOARD_ORDER = {"yellow": 1, "red": 2, "pink": 3}  # the colour lock: d1 yellow, d2 red, d3 pink


def fitted_item(item_id, w, h, rot=None):
    return svg(w, h, items.fitted(item_id, w, h, -0.14, rot))


# ------------------------------------------------------------------ dials

def dial_body():
    b = rect(3, 4, 56, 69, P["metal"], 10, INK, 2.5)
    b += rect(8, 12, 46, 54, P["snow"], 6, INK, 2)
    b += line(10, 16, 52, 16, INK, 1.2, 'stroke-opacity="0.3"') + line(10, 62, 52, 62, INK, 1.2, 'stroke-opacity="0.3"')
    return svg(62, 76, b)


def dial_step_mark():
    return svg(20, 10, poly([(3, 2), (17, 2), (10, 9)], P["red"], INK, 1.8))


def colour_face(col):
    return svg(48, 48, circle(24, 24, 19, col, INK, 3) + hi("M14,18 C16,13 20,10 25,9", 0.6, 3) + colour_cue(col, 24, 25, 9))


def symbol_face(kind):
    return svg(52, 52, symbol(kind, 26, 26, 19, P["blue"], INK, 3))


# ------------------------------------------------------------------ dial locks: a big padlock

LOCK_COLOURS = {"main_m6": P["red"], "f1_m3": P["metal"], "f3_m5": "#8d9aa8", "f4_m6": P["blue"], "f5_m4": P["green"]}


def lock_body(w, h, col):
    b = shade_rect(8, 10, w - 10, h - 10, 0.3, 26)
    b += rect(4, 4, w - 10, h - 10, col, 24)
    b += rect(18, 48, w - 38, h - 82, "#5e6470", 12, INK, 2.5)
    b += nails_at([(22, 22), (w - 28, 22), (22, h - 24), (w - 28, h - 24)], 4)
    b += hi(f"M30,14 L{w-40},14", 0.45, 4)
    return svg(w, h, b)


def shackle():
    d = "M22,70 L22,40 C22,8 98,8 98,40 L98,70"
    return svg(120, 70, path(d, None, INK, 20) + path(d, None, P["metal"], 13) + hi("M30,44 C30,20 50,14 60,14", 0.6, 3))


def tap_hand(cx, cy, s=1.0):
    """The invitation to press: a pointing hand, its fingertip at (cx, cy), with two tap rings."""
    def X(v):
        return cx + v * s

    def Y(v):
        return cy + v * s
    b = path(f"M{f(X(-14))},{f(Y(-12))} A{f(14*s)},{f(14*s)} 0 0 1 {f(X(14))},{f(Y(-12))}", None, P["snow"], 3 * s)
    b += path(f"M{f(X(-22))},{f(Y(-6))} A{f(23*s)},{f(23*s)} 0 0 1 {f(X(22))},{f(Y(-6))}", None, P["snow"], 2.5 * s,
              'stroke-opacity="0.6"')
    hand = (f"M{f(X(-5))},{f(Y(30))} L{f(X(-5))},{f(Y(4))} C{f(X(-5))},{f(Y(-3))} {f(X(5))},{f(Y(-3))} {f(X(5))},{f(Y(4))} "
            f"L{f(X(5))},{f(Y(24))} L{f(X(15))},{f(Y(26))} C{f(X(22))},{f(Y(27))} {f(X(24))},{f(Y(32))} {f(X(23))},{f(Y(38))} "
            f"L{f(X(20))},{f(Y(52))} L{f(X(-8))},{f(Y(52))} L{f(X(-16))},{f(Y(38))} C{f(X(-19))},{f(Y(33))} {f(X(-14))},{f(Y(28))} "
            f"{f(X(-9))},{f(Y(32))} Z")
    b += path(hand, P["snow"], INK, 2.5 * s)
    b += line(X(5), Y(30), X(5), Y(38), INK, 1.6 * s) + line(X(14), Y(30), X(14), Y(38), INK, 1.6 * s)
    return b


def lock_cover(w, h, col):
    b = rect(3, 3, w - 6, h - 6, col, 12)
    for k in range(1, 5):
        b += line(14, h * k / 5, w - 14, h * k / 5, INK, 2, 'stroke-opacity="0.35"')
    b += rect(w / 2 - 30, h - 34, 60, 18, P["yellow"], 8, INK, 2)
    b += circle(w / 2, h / 2 - 12, 44, INK, None, extra='fill-opacity="0.25"')
    b += tap_hand(w / 2, h / 2 - 30, 1.0)
    return svg(w, h, b)


def open_compartment(w, h):
    b = rect(2, 2, w - 4, h - 4, HOLE, 10, INK, 3) + shade_rect(8, h - 30, w - 16, 22, 0.4, 6)
    return svg(w, h, b)


# ------------------------------------------------------------------ sequence puzzle

def seq_button(k):
    kind, col = SEQ[k - 1]
    b = circle(32, 34, 28, INK, None, extra='fill-opacity="0.35"') + circle(32, 32, 28, col, INK, 3)
    b += symbol(kind, 32, 32, 13, P["snow"], INK, 2.5)
    return svg(64, 64, b)


def seq_panel():
    w, h = 420, 240
    b = shade_rect(6, 8, w - 6, h - 6, 0.3, 20) + rect(3, 3, w - 8, h - 8, P["metal"], 18)
    b += rect(22, 40, w - 48, 90, "#7d8592", 12, INK, 2)
    b += rect(40, 150, w - 84, 70, "#7d8592", 8, INK, 2)
    b += nails_at([(18, 18), (w - 22, 18), (18, h - 22), (w - 22, h - 22)], 4)
    return svg(w, h, b)


def seq_cover():
    return lock_cover(360, 170, "#7d8592")


def seq_drawer():
    b = rect(3, 3, 334, 54, P["wood"], 6) + rect(140, 22, 60, 14, P["yellow"], 6, INK, 2)
    return svg(340, 60, b)


def seq_open_drawer():
    b = rect(3, 3, 334, 154, P["wood"], 8) + rect(16, 16, 308, 128, HOLE, 6, INK, 2.5)
    return svg(340, 160, b)


def button_clue():
    """Scratched on the wall under the plank: each button's sign and how many presses, in order."""
    b = rect(2, 2, 296, 46, P["cream"], 8, INK, 2.5)
    for k, ((kind, col), n) in enumerate(zip(SEQ, SEQUENCE)):
        x = 22 + k * 72
        b += circle(x + 10, 25, 14, col, INK, 2) + symbol(kind, x + 10, 25, 7, P["snow"], INK, 1.5)
        b += line(x + 28, 25, x + 36, 25, INK, 2.5)
        b += digits(str(n), x + 48, 25, 22, INK, 3.2)
    return svg(300, 50, b)


# ------------------------------------------------------------------ tile-move puzzle

def tile_face(n):
    kind, col = TILE_ROWS[n - 1] if n <= 3 else TILE_FACE4
    bg = P["cream"] if n <= 3 else "#6f7683"
    b = rect(1.5, 1.5, 33, 33, bg, 5, INK, 2.2) + symbol(kind, 18, 18, 11, col if n <= 3 else P["snow"], INK, 2)
    return svg(36, 36, b)


def tile_arrow(direction):
    rot = {"up": 0, "right": 90, "down": 180, "left": 270}[direction]
    b = circle(15, 15, 13, P["yellow"], INK, 2.2)
    b += f'<g transform="rotate({rot} 15 15)">' + poly([(15, 6), (23, 18), (7, 18)], INK, None) + "</g>"
    return svg(30, 30, b)


def reset_button():
    b = rect(2, 2, 76, 26, P["cream"], 12, INK, 2.2)
    d = "M48,10 C44,6 34,6 32,14 C30,22 40,25 46,21"
    b += path(d, None, INK, 3) + poly([(46, 5), (52, 11), (44, 13)], INK, None)
    return svg(80, 30, b)


def bezel(ow, oh, band):
    gw, gh = ow - 2 * band, oh - 2 * band
    d = f"M0,0 H{ow} V{oh} H0 Z M{band},{band} V{band+gh} H{band+gw} V{band} Z"
    b = path(d, P["metal"], INK, 2.5, 'fill-rule="evenodd"')
    b += rect(band - 2, band - 2, gw + 4, gh + 4, None, 2, INK, 3)
    return svg(ow, oh, b)


def grid_plate():
    b = rect(0, 0, 324, 144, HOLE, 0, None)
    for c in range(1, 9):
        b += line(c * 36, 0, c * 36, 144, INK, 1)
    return svg(324, 144, b)


def tile_box():
    w, h = 560, 330
    b = shade_rect(8, 10, w - 8, h - 8, 0.3, 22) + rect(3, 3, w - 10, h - 10, P["woodd"], 20)
    b += rect(16, 16, w - 36, h - 36, P["wood"], 12, INK, 2)
    b += nails_at([(14, 14), (w - 20, 14), (14, h - 20), (w - 20, h - 20)], 4)
    return svg(w, h, b)


def tile_cover():
    w, h = 480, 250
    b = rect(3, 3, w - 6, h - 6, P["woodl"], 12)
    for k in range(1, 5):
        b += line(10, h * k / 5, w - 10, h * k / 5, P["wood"], 2)
    for k in range(3):
        b += tile_face_mini(180 + k * 60, 110, k + 1)
    b += rect(w / 2 - 30, h - 40, 60, 18, P["yellow"], 8, INK, 2)
    return svg(w, h, b)


def tile_face_mini(cx, cy, n):
    kind, col = TILE_ROWS[n - 1]
    return rect(cx - 22, cy - 22, 44, 44, P["cream"], 6, INK, 2.5) + symbol(kind, cx, cy, 13, col, INK, 2.2)


def tile_box_lid():
    w, h = 480, 250
    b = rect(3, 3, w - 6, h - 6, P["woodl"], 12)
    for k in range(1, 5):
        b += line(10, h * k / 5, w - 10, h * k / 5, P["wood"], 2)
    return svg(w, h, b)


def open_tile_box():
    return svg(440, 210, rect(3, 3, 434, 204, HOLE, 12, INK, 3) + shade_rect(12, 150, 416, 46, 0.4, 8))


# ------------------------------------------------------------------ reveals

def reveal_body(w, h, kind):
    """The outside of a thing that opens; its inside and cover are drawn apart."""
    if kind == "parcel":
        b = shadow(w / 2, h - 10, w * 0.45, 10, 0.3) + rect(10, 30, w - 20, h - 44, P["woodl"], 8)
        b += line(w / 2, 30, w / 2, h - 14, P["red"], 8)
    elif kind == "crate":
        b = shadow(w / 2, h - 10, w * 0.45, 10, 0.3) + planks_box(10, 30, w - 20, h - 44, P["wood"], 4)
        b += nails_at([(24, 44), (w - 24, 44), (24, h - 28), (w - 24, h - 28)], 5)
    elif kind == "flower_bed":
        b = shadow(w / 2, h - 8, w * 0.4, 9, 0.3)
        b += path(f"M30,60 L{w-30},60 L{w-54},{h-12} L54,{h-12} Z", P["red"]) + rect(20, 48, w - 40, 22, P["red"], 6)
    elif kind == "rock":
        b = shadow(w / 2, h - 10, w * 0.46, 12, 0.3)
        b += path(f"M14,{h-14} C4,120 30,40 110,28 C170,18 250,26 300,70 C334,110 330,170 {w-14},{h-14} Z", P["metal"])
        b += path(f"M40,{h-18} Q{w/2},{h-40} {w-40},{h-18}", None, P["snow"], 10)
    else:  # the covered pot
        b = shadow(w / 2, h - 10, w * 0.4, 10, 0.3)
        b += path(f"M70,60 C20,90 30,{h-16} 90,{h-14} L{w-90},{h-14} C{w-30},{h-16} {w-20},90 {w-70},60 Z", P["wood"])
        b += path(f"M60,140 C110,160 190,160 240,140", None, P["yellow"], 5)
    return svg(w, h, b)


def reveal_inside(w, h, kind):
    fill = {"flower_bed": P["woodd"], "rock": "#5e6470"}.get(kind, HOLE)
    if kind == "pot":
        # the pot's open mouth under its lid
        b = ellipse(w / 2, 40, w / 2 - 20, 30, HOLE, INK, 3) + path(f"M24,40 C30,66 {w-30},66 {w-24},40", None, P["woodd"], 4)
        return svg(w, h, b)
    if kind == "rock":
        b = path(f"M10,{h-10} C4,{h*0.5} 30,12 {w*0.5},10 C{w*0.8},8 {w-6},{h*0.45} {w-10},{h-10} Z", "#5e6470", INK, 2.5)
        b += path(f"M30,{h-20} L60,{h*0.5} L50,30 M{w-40},{h-24} L{w-70},{h*0.45}", None, INK, 2, 'stroke-opacity="0.5"')
        return svg(w, h, b)
    b = rect(2, 2, w - 4, h - 4, fill, 14, INK, 2.5) + shade_rect(8, 8, w - 16, 20, 0.35, 8)
    if kind == "flower_bed":
        b += "".join(path(f"M{20+k*40},{h-20} q10,-16 20,0", None, "#5a3426", 3) for k in range(5))
    return svg(w, h, b)


def reveal_lid(w, h, kind):
    if kind == "parcel":
        b = rect(3, 3, w - 6, h - 6, P["woodl"], 8) + line(w / 2, 3, w / 2, h - 3, P["red"], 8) + line(3, h / 2, w - 3, h / 2, P["red"], 8)
        b += path(f"M{w/2},{h/2} C{w/2-40},{h/2-50} {w/2-60},{h/2-10} {w/2-6},{h/2-4} M{w/2},{h/2} C{w/2+40},{h/2-50} {w/2+60},{h/2-10} {w/2+6},{h/2-4}", None, P["red"], 6)
    elif kind == "crate":
        b = planks_box(3, 3, w - 6, h - 6, P["woodl"], 4) + line(3, 3, w - 3, h - 3, P["woodd"], 6) + line(w - 3, 3, 3, h - 3, P["woodd"], 6)
        b += nails_at([(16, 16), (w - 16, 16), (16, h - 16), (w - 16, h - 16)], 5)
    elif kind == "flower_bed":
        b = ""
        for k in range(11):
            x = 16 + k * (w - 32) / 10
            d = f"M{x},{h} C{x-30},{h*0.6} {x+24},{h*0.3} {x+6},6"
            b += path(d, None, INK, 8) + path(d, None, "#3f7550", 4.5)
            b += poly([(x - 4, h * 0.55), (x - 14, h * 0.5), (x - 6, h * 0.45)], "#3f7550", INK, 1.5)
    elif kind == "rock":
        b = path(f"M6,{h-6} C0,{h*0.5} 40,10 {w*0.45},8 C{w*0.75},6 {w-4},{h*0.4} {w-6},{h-6} Z", "#8b929d")
        b += path(f"M{w*0.45},8 L{w*0.5},{h*0.5} L{w*0.4},{h-6} M{w*0.75},20 L{w*0.62},{h*0.55}", None, INK, 3)
    else:
        b = path(f"M10,{h-10} C10,20 {w-10},20 {w-10},{h-10} Z", P["red"])
    return svg(w, h, b)


def pot_lid():
    w, h = 220, 120
    b = path(f"M8,{h-10} C8,24 {w-8},24 {w-8},{h-10} Z", P["red"]) + line(8, h - 10, w - 8, h - 10, INK, 3)
    b += circle(w / 2, 30, 12, P["woodd"], INK, 2.5) + path("M50,80 q30,-20 60,0 q30,-20 60,0", None, P["snow"], 3, 'stroke-opacity="0.6"')
    return svg(w, h, b)


# ------------------------------------------------------------------ the grinder

def grinder_bowl():
    w, h = 220, 150
    b = shadow(w / 2, h - 8, 90, 8, 0.3)
    b += path(f"M10,40 L{w-10},40 C{w-14},110 {w-60},{h-14} {w/2},{h-14} C60,{h-14} 14,110 10,40 Z", P["metal"])
    b += ellipse(w / 2, 40, w / 2 - 10, 22, "#6f7683", INK, 3)
    return svg(w, h, b)


def pestle():
    b = rect(10, 4, 20, 80, P["wood"], 10, INK, 2.5) + ellipse(20, 90, 16, 16, P["metal"], INK, 2.5)
    return svg(40, 110, b)


def petals(col):
    b = ""
    for k in range(9):
        x = 14 + k * 11.5
        y = 22 + (k % 3 - 1) * 5
        b += ellipse(x, y, 9, 6, col, INK, 1.8).replace("/>", f' transform="rotate({k*37} {x} {y})"/>')
    return svg(120, 40, b)


# ------------------------------------------------------------------ cupboard, chest, pipe, plank

def cupboard_body():
    w, h = 340, 260
    b = shade_rect(10, 12, w - 12, h - 12, 0.3, 10) + rect(4, 4, w - 12, h - 12, P["woodd"], 10)
    b += rect(4, 4, w - 12, 24, P["wood"], 10)
    return svg(w, h, b)


def cupboard_inside():
    w, h = 300, 210
    b = rect(2, 2, w - 4, h - 4, HOLE, 6, INK, 2.5) + line(10, 120, w - 10, 120, P["woodd"], 5)
    return svg(w, h, b)


def ladder_shape():
    b = line(14, 4, 14, 186, INK, 9, 'stroke-opacity="0.45"') + line(46, 4, 46, 186, INK, 9, 'stroke-opacity="0.45"')
    for k in range(1, 7):
        b += line(14, k * 27, 46, k * 27, INK, 6, 'stroke-opacity="0.45"')
    return svg(60, 190, b)


def cupboard_door(open_, k):
    if open_:
        b = poly([(2, 10), (38, 2), (38, 228), (2, 220)], P["wood"])
        return svg(40, 230, b)
    w, h = 160, 230
    b = rect(3, 3, w - 6, h - 6, P["wood"], 6) + rect(18, 18, w - 36, 86, None, 4, P["woodd"], 3) + rect(18, 120, w - 36, 90, None, 4, P["woodd"], 3)
    kx = w - 20 if k == 1 else 20
    b += circle(kx, h / 2, 7, P["yellow"], INK, 2.5)
    return svg(w, h, b)


def nail_pic(w=24, h=54):
    b = rect(2, 2, 20, 7, P["metal"], 2, INK, 2) + path("M9,9 L15,9 L15,42 L12,52 L9,42 Z", P["metal"], INK, 2)
    return svg(w, h, b)


def hammer_pic():
    return svg(60, 70, items.fitted(38, 60, 70, 0, 0))


def chest_body():
    w, h = 320, 220
    b = shadow(w / 2, h - 10, w * 0.45, 10, 0.3) + rect(10, 60, w - 20, h - 74, P["wood"], 10)
    b += line(10, 130, w - 10, 130, P["woodd"], 3) + rect(w / 2 - 22, 100, 44, 44, P["yellow"], 4)
    b += ellipse(w / 2, 62, w / 2 - 16, 24, HOLE, INK, 3)
    return svg(w, h, b)


def chest_lid():
    w, h = 300, 70
    b = path(f"M4,{h-4} C4,6 {w-4},6 {w-4},{h-4} Z", P["woodl"])
    b += nails_at([(30, 50), (80, 30), (150, 22), (220, 30), (270, 50)], 6)
    return svg(w, h, b)


def chest_nest():
    w, h = 160, 70
    b = path(f"M6,24 C6,64 {w-6},64 {w-6},24 Z", P["woodl"]) + ellipse(w / 2, 24, w / 2 - 6, 14, HOLE, INK, 2.5)
    b += "".join(path(f"M{12+k*20},{40+(k%2)*8} q10,-6 20,2", None, P["wood"], 2.5) for k in range(7))
    return svg(w, h, b)


def chest_egg():
    return svg(50, 64, path("M25,4 C37,4 45,26 45,38 C45,52 36,60 25,60 C14,60 5,52 5,38 C5,26 13,4 25,4 Z", P["snow"])
               + path("M10,36 L18,30 L24,38 L32,28 L40,36", None, INK, 2))


def pipe_body():
    w, h = 320, 200
    b = rect(0, 0, w, h, "#8a8478", 0, None)
    for r in range(7):
        for c in range(7):
            b += rect(c * 56 - (28 if r % 2 else 0), r * 30, 56, 30, None, 0, INK, 1.2, 'stroke-opacity="0.35"')
    b += rect(0, 80, w, 50, P["metal"], 0) + hi("M4,92 L316,92", 0.5, 4)
    b += rect(60, 30, 200, 150, P["metal"], 14)
    return svg(w, h, b)


def pipe_open():
    w, h = 180, 110
    return svg(w, h, ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, HOLE, INK, 3) + shade_rect(30, 60, 120, 30, 0.4, 14))


def pipe_cover():
    w, h = 170, 110
    b = ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, "#b9bec6", INK, 3)
    b += nails_at([(30, 30), (140, 30), (30, 80), (140, 80)], 5) + rect(w / 2 - 26, h / 2 - 8, 52, 16, P["metal"], 6, INK, 2)
    return svg(w, h, b)


def plank_wall():
    w, h = 340, 200
    b = rect(0, 0, w, h, P["woodd"], 0, None)
    for y in range(0, h, 26):
        b += line(0, y, w, y, INK, 1.5, 'stroke-opacity="0.4"')
    return svg(w, h, b)


def plank_board():
    w, h = 310, 90
    b = rect(3, 3, w - 6, h - 6, P["woodl"], 6) + line(10, 32, w - 10, 32, P["wood"], 2) + line(10, 58, w - 10, 58, P["wood"], 2)
    b += nails_at([(18, 20), (w - 18, 20), (18, h - 20), (w - 18, h - 20)], 5)
    return svg(w, h, b)


def clue_cover():
    w, h = 310, 70
    b = rect(3, 3, w - 6, h - 6, P["wood"], 6) + line(10, 35, w - 10, 35, P["woodd"], 2)
    b += nails_at([(18, 18), (w - 18, 18)], 5)
    return svg(w, h, b)


# ------------------------------------------------------------------ fireplace and holes

def fireplace_body():
    w, h = 320, 240
    b = rect(0, 0, w, h, "#8a8478", 12)
    for r in range(8):
        for c in range(7):
            b += rect(c * 50 - (25 if r % 2 else 0), r * 30, 50, 30, None, 0, INK, 1.2, 'stroke-opacity="0.35"')
    b += rect(0, 0, w, 30, P["woodd"], 8) + rect(2, 2, w - 4, h - 4, None, 12, INK, 3)
    return svg(w, h, b)


def hearth():
    w, h = 240, 160
    b = path(f"M4,{h} L4,60 C4,10 {w-4},10 {w-4},60 L{w-4},{h} Z", HOLE) + shade_rect(10, h - 30, w - 20, 28, 0.4, 4)
    return svg(w, h, b)


def log_pic(w, h, n=1):
    b = path(f"M10,3 L{w-8},3 C{w-2},3 {w-2},{h-3} {w-8},{h-3} L10,{h-3} Z", P["wood"])
    b += ellipse(10, h / 2, 7, h / 2 - 3, P["woodl"]) + ellipse(10, h / 2, 3, h / 4, None, P["wood"], 1.5)
    return svg(w, h, b)


def wood_pile():
    w, h = 200, 40
    b = ""
    for k in range(4):
        x = 20 + k * 42
        b += path(f"M{x},{8 + (k%2)*6} L{x+44},{4 + (k%2)*6} L{x+46},{30 + (k%2)*4} L{x+2},{34 + (k%2)*2} Z", P["wood"])
    return svg(w, h, b)


def hearth_pot():
    return svg(90, 70, path("M6,14 L84,14 C84,50 70,64 45,64 C20,64 6,50 6,14 Z", INK, INK, 2.5)
               + rect(2, 8, 86, 10, "#4a4454", 4) + path("M20,8 C20,-6 70,-6 70,8", None, INK, 3)
               + path("M30,30 q15,-8 30,0", None, P["metal"], 3))


def flame():
    w, h = 140, 60
    b = path(f"M10,{h-4} C4,40 22,26 30,8 C36,26 46,30 52,18 C60,30 70,24 72,4 C82,22 92,28 98,16 C104,30 120,36 {w-10},{h-4} Z", P["red"])
    b += path(f"M30,{h-4} C28,44 40,38 46,28 C52,38 62,36 70,22 C78,36 88,38 94,32 C100,42 108,48 {w-30},{h-4} Z", P["yellow"], INK, 2)
    return svg(w, h, b)


def hearth_tool():
    return svg(70, 30, items.fitted(27, 70, 30, 0.05, 45))


def stone_box():
    w, h = 340, 220
    b = shadow(w / 2, h - 8, w * 0.45, 10, 0.3) + rect(6, 6, w - 12, h - 18, P["metal"], 14)
    b += line(6, 150, w - 6, 150, INK, 2.5) + rect(w / 2 - 90, 158, 180, 40, "#7d8592", 6, INK, 2)
    return svg(w, h, b)


def hole_pic():
    return svg(90, 90, ellipse(45, 45, 40, 34, "#7d8592", INK, 3) + ellipse(45, 45, 30, 24, HOLE, INK, 2.5))


def spoon_pic():
    return svg(26, 90, items.fitted(61, 26, 90, 0, -45))


def holes_drawer():
    return svg(200, 50, rect(3, 3, 194, 44, "#7d8592", 6) + rect(80, 18, 40, 12, P["yellow"], 5, INK, 2))


# ------------------------------------------------------------------ tree top and pond

def crown():
    w, h = 150, 110
    b = ""
    for cx, cy, r in ((40, 60, 34), (75, 40, 38), (110, 62, 34), (75, 74, 30)):
        b += circle(cx, cy, r, "#3f7550", INK, 3)
    for cx, cy in ((50, 34), (86, 20), (116, 40)):
        b += path(f"M{cx-18},{cy+4} Q{cx},{cy-10} {cx+18},{cy+4} Z", P["snow"], INK, 1.5)
    b += line(75, 60, 110, 36, P["woodd"], 5)
    return svg(w, h, b)


def tree_arrow():
    return svg(60, 10, line(6, 5, 50, 5, INK, 5) + line(6, 5, 50, 5, P["woodl"], 2.5)
               + poly([(58, 5), (48, 0.5), (48, 9.5)], P["metal"], INK, 1.5) + poly([(2, 1), (10, 5), (2, 9)], P["red"], INK, 1.2))


def tree_trunk():
    w, h = 120, 220
    b = shadow(60, h - 8, 50, 8, 0.3)
    b += path(f"M44,{h-8} C48,150 50,80 52,0 L68,0 C70,80 72,150 76,{h-8} Z", P["woodd"])
    b += path(f"M50,{h-10} C54,160 56,100 58,30", None, P["wood"], 3)
    b += path(f"M20,{h-10} Q60,{h-26} 100,{h-10}", None, P["snow"], 8)
    return svg(w, h, b)


def pond():
    w, h = 150, 80
    b = f'<defs><linearGradient id="pw" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{P["blue"]}"/><stop offset="1" stop-color="#3a5d8f"/></linearGradient></defs>'
    b += ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, "url(#pw)", INK, 3)
    b += path("M30,40 q10,-6 20,0 t20,0 M70,56 q10,-6 20,0 t20,0", None, P["ice"], 2.5)
    return svg(w, h, b)


def rope_hook_pic():
    b = line(10, 0, 10, 40, INK, 5) + line(10, 0, 10, 40, P["woodl"], 2.5)
    b += path("M10,40 L10,48 C10,58 2,58 2,50", None, INK, 5) + path("M10,40 L10,48 C10,58 2,58 2,50", None, P["metal"], 2.5)
    return svg(20, 60, b)


# ------------------------------------------------------------------ close-up panel parts

def board_hole(colour):
    col = {"red": P["red"], "pink": P["pink"], "yellow": P["yellow"]}[colour]
    b = circle(28, 28, 24, P["woodd"], INK, 3) + circle(28, 28, 17, HOLE, col, 3) + colour_cue(col, 28, 28, 12, 2)
    return svg(56, 56, b)


def board_colour(colour):
    col = {"red": P["red"], "pink": P["pink"], "yellow": P["yellow"]}[colour]
    return svg(56, 56, circle(28, 28, 17, col, INK, 2.5) + hi("M18,22 C20,17 24,15 28,14", 0.6, 3) + colour_cue(col, 28, 29, 12, 2))


def bow_arrow():
    return svg(200, 14, line(10, 7, 186, 7, INK, 6) + line(10, 7, 186, 7, P["woodl"], 3)
               + poly([(198, 7), (182, 1), (182, 13)], P["metal"], INK, 2) + poly([(2, 1), (16, 7), (2, 13)], P["red"], INK, 1.5))


def bow_lace():
    return svg(12, 200, line(6, 4, 6, 196, INK, 5) + line(6, 4, 6, 196, P["red"], 2.5))


def lens_pic():
    b = line(70, 70, 86, 86, INK, 12) + line(70, 70, 86, 86, P["wood"], 7)
    b += circle(42, 42, 36, P["metal"], INK, 3) + circle(42, 42, 28, P["ice"], INK, 2.5, 'fill-opacity="0.55"')
    b += hi("M24,34 C26,26 32,20 40,18", 0.85, 4)
    return svg(90, 90, b)


def note_symbol(kind):
    return svg(44, 44, symbol(kind, 22, 22, 15, P["blue"], INK, 2.5))


def glint():
    return svg(40, 40, poly(star_points(20, 20, 18, 0.22, 4), P["snow"], INK, 1.5))


def panel_thing(w, h, kind):
    """The close-up panel's look at a thing: drawn large, to fill its 260 x 180 box."""
    b = ""
    if kind == "rusty_lock":
        b += path("M80,96 L80,62 C80,20 170,20 170,62 L170,96", None, INK, 22) + path("M80,96 L80,62 C80,20 170,20 170,62 L170,96", None, P["metal"], 14)
        b += rect(54, 92, 142, 80, "#b5653a", 14)
        for x, y, r in ((80, 110, 8), (170, 150, 10), (140, 104, 6), (96, 156, 7)):
            b += circle(x, y, r, P["woodd"], None)
        b += circle(125, 124, 10, INK, None) + rect(121, 124, 8, 24, INK, 2, None)
    elif kind == "wire_knot":
        for rx, ry, a in ((90, 50, -20), (70, 70, 30), (95, 40, 70), (60, 60, -60)):
            e = ellipse(130, 94, rx, ry, None, INK, 9)
            b += e.replace("/>", f' transform="rotate({a} 130 94)"/>')
            b += ellipse(130, 94, rx, ry, None, P["yellow"], 4).replace("/>", f' transform="rotate({a} 130 94)"/>')
    elif kind == "hook_tool":
        b += items.fitted(35, 260, 180, 0.05, 0)
    elif kind == "bug":
        b += items.fitted(23, 260, 180, 0.02, 0)
        b += rect(92, 96, 76, 30, HOLE, 6, INK, 3)
    elif kind == "small_box":
        b += shadow(130, 168, 100, 10, 0.3) + rect(30, 44, 200, 124, P["wood"], 10) + rect(44, 50, 172, 40, HOLE, 6, INK, 3)
        b += rect(116, 120, 28, 26, P["yellow"], 4)
    elif kind == "bottle":
        b += shadow(130, 170, 50, 8, 0.3)
        b += path("M110,10 L150,10 L150,50 C180,64 184,86 184,104 L184,160 C184,172 76,172 76,160 L76,104 C76,86 80,64 110,50 Z", P["green"])
        b += rect(96, 92, 68, 52, P["cream"], 4, INK, 2.5).replace("/>", ' transform="rotate(-10 130 118)"/>')
    return svg(w, h, b)


def panel_lid(kind):
    w, h = 234, 54
    if kind == "rusty_lock":
        b = rect(3, 3, w - 6, h - 6, "#b5653a", 10) + "".join(circle(30 + k * 44, 27, 7, P["woodd"], None) for k in range(5))
    elif kind == "wire_knot":
        b = "".join(path(f"M{10+k*30},{h-6} C{30+k*30},0 {40+k*30},{h} {60+k*30},6", None, INK, 7) +
                    path(f"M{10+k*30},{h-6} C{30+k*30},0 {40+k*30},{h} {60+k*30},6", None, P["yellow"], 3) for k in range(6))
    elif kind == "hook_tool":
        return empty(w, h)  # the rope is tied on in one step: nothing covers the hook
    elif kind == "small_box":
        b = rect(3, 3, w - 6, h - 6, P["woodl"], 8) + line(10, 27, w - 10, 27, P["wood"], 2)
    else:  # bottle: the cork and neck
        b = rect(90, 3, 54, 48, P["woodl"], 8) + line(100, 20, 134, 20, P["wood"], 2)
    return svg(w, h, b)


def panel_cover(kind):
    w, h = 208, 126
    if kind == "small_box":
        b = rect(3, 3, w - 6, h - 6, P["woodl"], 10) + rect(w / 2 - 20, h - 40, 40, 26, P["yellow"], 4, INK, 2.5)
        b += line(12, 40, w - 12, 40, P["wood"], 2)
    else:
        b = rect(w / 2 - 40, 10, 80, h - 20, P["woodl"], 12) + "".join(line(w / 2 - 30, 30 + k * 20, w / 2 + 30, 30 + k * 20, P["wood"], 2) for k in range(4))
    return svg(w, h, b)


# ------------------------------------------------------------------ clues in the scenes

def clue_box(cx, cy, size, content):
    return rect(cx - size / 2, cy - size / 2, size, size, P["cream"], 6, INK, 2.5) + content


def position_dots(n, cx, cy, total=4, r=3):
    return "".join(circle(cx + (k - (total - 1) / 2) * r * 3, cy, r, INK if k == n else P["woodl"], INK, 1) for k in range(total))


def stick_piece(k):
    """A stick set into the holder: its carved number is one digit of the workshop lock, in slot order."""
    b = rect(18, 2, 14, 36, P["woodl"], 3, INK, 2.2) + digits(str(STICK_CODE[k]), 25, 20, 16, INK, 2.6)
    b += position_dots(k, 25, 38.5, 4, 1.2)
    return svg(50, 40, b)


def clue_numbers(w, h, codes, known, band=(33, 99)):
    """A row of four carved boxes; the known ones hold their numbers, the others stay empty."""
    y0, y1 = band
    cy = (y0 + y1) / 2
    size = min(58, (y1 - y0) - 4)
    b = ""
    for k, code in enumerate(codes):
        cx = w / 2 + (k - 1.5) * (size + 12)
        inner = digits(str(code), cx, cy, size * 0.5, INK, 4) if k in known else ""
        b += rect(cx - size / 2, cy - size / 2, size, size, P["cream"] if k in known else "#cbb894", 6, INK, 2.5) + inner
    return b


def clue_clocks(w, cy, hours, known, r=24):
    b = ""
    for k, hour in enumerate(hours):
        cx = w / 2 + (k - (len(hours) - 1) / 2) * (r * 2 + 10)
        if k in known:
            b += clock_face(cx, cy, r, hour)
        else:
            b += circle(cx, cy, r, "#cbb894", INK, 2.5, 'stroke-dasharray="6 5"')
    return b


def closeup_clue(kind, w=300, h=220):
    """The close-ups whose cover hides a clue: the clue sits in the band the cover closes."""
    base = things.fit(things.THINGS[kind]("open" if kind != "rope_bundle" else "closed"), w, h, 1.2)
    if kind == "rope_bundle":
        base = things.fit(things.THINGS["rope_bundle"]("closed").split('<rect x="54"')[0], w, h, 1.2)
        b = rect(20, 37, w - 40, 58, P["woodl"], 8, INK, 2.5) + clue_clocks(w, 66, CLOCK_CODE, {3, 4, 5}, 14)
    elif kind == "drum_stand":
        b = rect(20, 37, w - 40, 58, P["metal"], 8, INK, 2.5) + clue_numbers(w, h, NUMBER_CODE, {2, 3}, (40, 92))
    else:  # carved panel
        b = clue_numbers(w, h, NUMBER_CODE, {0, 1}, (40, 92))
    return svg(w, h, base + b)


# ------------------------------------------------------------------ the close-up panel's item frames

def panel_frame(item_id):
    """A close-up panel frame: the item large, with the detail that makes it a clue."""
    w = h = 300
    b = circle(150, 150, 138, P["snow"], None, extra='fill-opacity="0.6"')
    if item_id == 2:
        b += poly([(26, 36), (250, 36), (274, 60), (274, 264), (26, 264)], P["cream"], INK, 3)
        b += poly([(250, 36), (250, 60), (274, 60)], P["woodl"], INK, 3)
        for r, (kind, col) in enumerate(TILE_ROWS):
            for c in range(9):
                b += rect(36 + c * 26, 84 + r * 44, 24, 24, P["snow"], 3, INK, 1.5) + symbol(kind, 48 + c * 26, 96 + r * 44, 8, col, INK, 1.6)
        for c in range(9):
            b += rect(36 + c * 26, 84 + 3 * 44, 24, 24, "#cbb894", 3, INK, 1.2, 'stroke-dasharray="3 3"')
    elif item_id == 65:
        b += rect(30, 70, 240, 160, P["cream"], 6, INK, 3)
        b += ellipse(30, 150, 14, 82, P["woodl"], INK, 3) + ellipse(270, 150, 14, 82, P["woodl"], INK, 3)
        b += clue_clocks(300, 150, CLOCK_CODE, {0, 1, 2}, 19)
    elif item_id == 28:
        b += rect(14, 50, 272, 200, P["wood"], 18, INK, 3) + rect(28, 64, 244, 172, P["woodl"], 10, INK, 2.5)
        # the holes lie under the board's colour parts; each carries its place in the lock
        for colour, x in (("red", 50), ("pink", 120), ("yellow", 190)):
            b += digits(str(BOARD_ORDER[colour]), x, 186, 26, INK, 4)
            b += pips(BOARD_ORDER[colour], x, 218, 22, INK)
    elif item_id == 24:
        b += rect(30, 40, 240, 220, P["cream"], 6, INK, 3) + line(30, 70, 270, 70, P["red"], 3)
        for y in (110, 150, 190, 230):
            b += line(44, y, 256, y, P["woodl"], 2)
    elif item_id == 42:
        b += items.fitted(42, 300, 300, 0.1, 0)
    elif item_id == 19:
        b += items.fitted(19, 300, 300, 0.05, 0)
    else:
        b += items.fitted(item_id, 300, 300, 0.12, 0)
    return svg(w, h, b)


PANEL_FRAMES = {2: "paper", 3: "key", 64: "kambi", 35: "tool2", 42: "yellow", 28: "game", 24: "note", 23: "bug",
                46: "box", 45: "bottle", 19: "ambi", 65: "paper1"}


def write_puzzles(write):
    d = "puzzles/dials"
    write(f"{d}/dial_body.svg", dial_body())
    write(f"{d}/dial_step_mark.svg", dial_step_mark())
    for k, name in enumerate(["white", "red", "yellow", "pink", "blue"], 1):
        write(f"{d}/colour_{k}_{name}.svg", colour_face(COLOURS[k - 1]))
    for k, kind in enumerate(SYMBOLS, 1):
        write(f"{d}/symbol_{k}_{kind}.svg", symbol_face(kind))
    for hour in range(1, 13):
        write(f"{d}/clock_{hour}.svg", svg(38, 38, clock_face(19, 19, 17, hour)))
    for spot, w in (("main_m6", 320), ("f1_m3", 382), ("f3_m5", 382), ("f4_m6", 538), ("f5_m4", 382)):
        d = f"puzzles/locks/{spot}"
        col = LOCK_COLOURS[spot]
        write(f"{d}/body.svg", lock_body(w, 250, col))
        write(f"{d}/shackle.svg", shackle())
        write(f"{d}/cover.svg", lock_cover(w - 60, 170, "#7d8592"))
        write(f"{d}/open_compartment.svg", open_compartment(w - 80, 160))
    d = "puzzles/sequence"
    for k in range(1, 5):
        write(f"{d}/button_{k}.svg", seq_button(k))
    write(f"{d}/panel.svg", seq_panel())
    write(f"{d}/cover.svg", seq_cover())
    write(f"{d}/drawer.svg", seq_drawer())
    write(f"{d}/open_drawer.svg", seq_open_drawer())
    d = "puzzles/tiles"
    for n, name in enumerate(["circle", "triangle", "square", "plain"], 1):
        write(f"{d}/face_{n}_{name}.svg", tile_face(n))
    for direction in ("up", "down", "left", "right"):
        write(f"{d}/arrow_{direction}.svg", tile_arrow(direction))
    write(f"{d}/reset_button.svg", reset_button())
    write(f"{d}/bezel.svg", bezel(404, 224, 40))
    write(f"{d}/grid_plate.svg", grid_plate())
    write(f"{d}/tile_box.svg", tile_box())
    write(f"{d}/cover.svg", tile_cover())
    write(f"{d}/tile_box_lid.svg", tile_box_lid())
    write(f"{d}/open_tile_box.svg", open_tile_box())
    for spot, kind, w in (("main_m2", "parcel", 300), ("main_m3", "crate", 300), ("f3_m6", "flower_bed", 300),
                          ("f5_m1", "rock", 340), ("f2_m5", "pot", 300)):
        d = f"puzzles/reveals/{spot}"
        name = {"parcel": "parcel", "crate": "wooden_crate", "flower_bed": "flower_bed", "rock": "rock", "pot": "covered_pot"}[kind]
        write(f"{d}/{name}.svg", reveal_body(w, 220, kind))
        write(f"{d}/inside.svg", reveal_inside(w - 60, 140, kind))
        write(f"{d}/lid.svg", reveal_lid(w - 40, 160, kind))
    write("puzzles/reveals/f2_m5/pot_lid.svg", pot_lid())
    d = "puzzles/colours"
    write(f"{d}/grinder_bowl.svg", grinder_bowl())
    write(f"{d}/pestle.svg", pestle())
    for name in ("red", "pink", "yellow"):
        write(f"{d}/petals_{name}.svg", petals(P[name]))
    # spots
    d = "spots/main/m4_cupboard"
    write(f"{d}/cupboard.svg", cupboard_body())
    write(f"{d}/inside.svg", cupboard_inside())
    write(f"{d}/ladder_shape.svg", ladder_shape())
    for k in (1, 2):
        write(f"{d}/door{k}_closed.svg", cupboard_door(False, k))
        write(f"{d}/door{k}_open.svg", cupboard_door(True, k))
    write(f"{d}/nail.svg", nail_pic())
    write(f"{d}/hammer.svg", hammer_pic())
    d = "spots/main/m5_chest"
    write(f"{d}/chest.svg", chest_body())
    write(f"{d}/lid.svg", chest_lid())
    write(f"{d}/nest.svg", chest_nest())
    write(f"{d}/egg.svg", chest_egg())
    d = "spots/f1/m6_pipe"
    write(f"{d}/pipe.svg", pipe_body())
    write(f"{d}/pipe_open.svg", pipe_open())
    write(f"{d}/cover.svg", pipe_cover())
    write(f"{d}/cover_moving.svg", pipe_cover())
    d = "spots/f1/m8_plank"
    write(f"{d}/wall.svg", plank_wall())
    write(f"{d}/plank.svg", plank_board())
    write(f"{d}/button_clue.svg", button_clue())
    write(f"{d}/clue_cover.svg", clue_cover())
    d = "spots/f3/m1_fireplace"
    write(f"{d}/fireplace.svg", fireplace_body())
    write(f"{d}/hearth.svg", hearth())
    for k in range(1, 5):
        write(f"{d}/wood{k}.svg", log_pic(56, 22, k))
    write(f"{d}/wood_pile.svg", wood_pile())
    write(f"{d}/pot.svg", hearth_pot())
    write(f"{d}/flame.svg", flame())
    write(f"{d}/tool.svg", hearth_tool())
    d = "spots/f3/m4_holes"
    write(f"{d}/stone_box.svg", stone_box())
    write(f"{d}/hole.svg", hole_pic())
    write(f"{d}/spoon.svg", spoon_pic())
    write(f"{d}/drawer.svg", holes_drawer())
    write("spots/f4/tree_top/crown.svg", crown())
    write("spots/f4/tree_top/arrow.svg", tree_arrow())
    write("spots/f5/water/pond.svg", pond())
    write("spots/f5/water/hook.svg", rope_hook_pic())
    write("spots/f5/water/ripple.svg", ripple())
    d = "spots/panel"
    for colour in ("red", "pink", "yellow"):
        write(f"{d}/board_hole_{colour}.svg", board_hole(colour))
        write(f"{d}/board_colour_{colour}.svg", board_colour(colour))
    write(f"{d}/bow_arrow.svg", bow_arrow())
    write(f"{d}/bow_lace.svg", bow_lace())
    write(f"{d}/lens.svg", lens_pic())
    for kind in NOTE_SYMBOLS:
        write(f"{d}/note_symbol_{kind}.svg", note_symbol(kind))
    d = "scenes/panel"
    for stem, kind in (("frame3_key_with_rusty_lock", "rusty_lock"), ("frame4_wire_knot", "wire_knot"),
                       ("frame5_hook_tool", "hook_tool"), ("frame9_bug", "bug"), ("frame10_small_box", "small_box"),
                       ("frame11_bottle", "bottle")):
        write(f"{d}/{stem}.svg", panel_thing(260, 180, kind))
        if kind != "bug":
            write(f"{d}/{stem}_lid.svg", panel_lid(kind))
    write(f"{d}/frame10_small_box_cover.svg", panel_cover("small_box"))
    write(f"{d}/frame11_bottle_cover.svg", panel_cover("bottle"))
    write(f"{d}/glint.svg", glint())
    for item_id, stem in PANEL_FRAMES.items():
        write(f"items/panel/frame_item{item_id:02d}_{stem}.svg", panel_frame(item_id))
    # scenes: the clue close-ups, the pieces set into things, the garden's tree and window
    write("scenes/f1/m9_rope_bundle.svg", closeup_clue("rope_bundle"))
    write("scenes/f4/m5_drum_stand.svg", closeup_clue("drum_stand"))
    write("scenes/f5/m5_carved_panel.svg", closeup_clue("carved_panel"))
    for k in range(4):
        write(f"scenes/f4/m2_stick_holder_d{k+1}.svg", stick_piece(k))
    for k in range(5):
        write(f"scenes/main/m7_stone_slab_d{k+1}.svg", fitted_item(50 + k, 50, 40))
    for k in range(2):
        write(f"scenes/f3/m2_round_slots_d{k+1}.svg", fitted_item(9, 50, 40))
    for k in range(3):
        write(f"scenes/f4/m4_symbol_slab_d{k+1}.svg", fitted_item(10, 50, 40))
    write("scenes/f4/tree_trunk.svg", tree_trunk())
    write("house/video_progress.svg", svg(580, 6, rect(1, 1, 578, 4, P["yellow"], 2, INK, 1.2)))


# ------------------------------------------------------------------ the attic's high shelf, the garden's window and branch

def ladder_spot():
    """Where the ladder stands: a pale patch of floor under the high shelf with the print of a ladder."""
    w, h = 110, 90
    b = ellipse(55, 72, 50, 15, P["woodl"], INK, 2, 'fill-opacity="0.55" stroke-dasharray="7 5"')
    for x in (34, 76):
        b += line(x, 74, x + (4 if x < 50 else -4), 8, P["snow"], 5, 'stroke-dasharray="9 6" stroke-opacity="0.45"')
    for y in (22, 40, 58):
        b += line(37, y, 73, y, P["snow"], 4, 'stroke-dasharray="6 5" stroke-opacity="0.45"')
    return svg(w, h, b)


def ladder_standing(w, h):
    """The ladder standing upright, as it leans in the cupboard."""
    b = ""
    for x in (w * 0.22, w * 0.78):
        b += line(x, 3, x, h - 3, INK, 9) + line(x, 3, x, h - 3, P["wood"], 5)
    for k in range(1, 8):
        y = k * h / 8
        b += line(w * 0.22, y, w * 0.78, y, INK, 7) + line(w * 0.22, y, w * 0.78, y, P["woodl"], 3.5)
    return svg(w, h, b)


def ladder_placed():
    w, h = 40, 120
    b = line(8, 118, 12, 2, INK, 7) + line(8, 118, 12, 2, P["wood"], 4) + line(32, 118, 28, 2, INK, 7) + line(32, 118, 28, 2, P["wood"], 4)
    for k in range(1, 7):
        y = k * 17
        b += line(11, y, 29, y, INK, 5) + line(11, y, 29, y, P["woodl"], 2.5)
    return svg(w, h, b)


def high_shelf_closeup():
    w, h = 320, 160
    b = rect(0, 0, w, h, "#8c6a50", 8) + "".join(line(x, 0, x, h, P["woodd"], 2) for x in range(40, w, 40))
    b += rect(10, 110, w - 20, 18, P["wood"], 4) + poly([(30, 128), (52, 128), (36, 156)], P["woodd"]) + poly([(w - 52, 128), (w - 30, 128), (w - 36, 156)], P["woodd"])
    b += rect(30, 60, 60, 50, P["woodl"], 4) + rect(230, 74, 50, 36, P["red"], 4)
    b += rect(2, 2, w - 4, h - 4, None, 8, INK, 3)
    return svg(w, h, b)


def window_view():
    """Through the garden window: the hall inside, warm and lit."""
    w, h = 320, 220
    b = rect(0, 0, w, h, P["wood"], 10)
    b += rect(20, 16, w - 40, h - 40, P["yellow"], 4, INK, 3)
    b += rect(20, 16, w - 40, h - 40, P["wood"], 4, None, extra='fill-opacity="0.35"')
    b += rect(60, 120, 80, 56, P["wood"], 4) + rect(64, 110, 72, 14, P["woodl"], 3)
    b += rect(190, 90, 60, 86, P["woodd"], 4) + circle(240, 134, 4, P["yellow"], INK, 1.5)
    b += garland(24, w - 24, 26)
    b += line(w / 2, 16, w / 2, h - 24, P["wood"], 10) + line(20, h / 2 - 4, w - 20, h / 2 - 4, P["wood"], 10)
    b += rect(10, h - 26, w - 20, 20, P["snow"], 8)
    return svg(w, h, b)


def garland(x1, x2, y):
    b = path(f"M{x1},{y} Q{(x1+x2)/2},{y+30} {x2},{y}", None, INK, 8) + path(f"M{x1},{y} Q{(x1+x2)/2},{y+30} {x2},{y}", None, P["green"], 5)
    return b


def branch_closeup():
    w, h = 300, 220
    b = rect(0, 0, w, h, "#c8d4e6", 10)
    b += path("M0,120 C80,100 180,140 300,110 L300,150 C180,176 80,140 0,160 Z", P["woodd"])
    b += path("M150,130 C170,90 200,60 240,40", None, INK, 16) + path("M150,130 C170,90 200,60 240,40", None, P["woodd"], 10)
    b += path("M20,128 q30,-26 70,-14 M120,120 q40,-16 80,4", None, P["snow"], 7)
    b += rect(2, 2, w - 4, h - 4, None, 10, INK, 3)
    return svg(w, h, b)


def write_leftovers(write):
    """Pictures the library places that neither the scene files nor the spots above draw."""
    write("scenes/f2/ladder_spot.svg", ladder_spot())
    write("scenes/f2/m6_ladder_placed.svg", ladder_placed())
    write("spots/main/m4_cupboard/pick_ladder.svg", ladder_standing(56, 180))
    write("scenes/f2/m6_high_shelf_closeup.svg", high_shelf_closeup())
    write("scenes/f4/m1_window_view.svg", window_view())
    write("scenes/f4/m3_branch.svg", branch_closeup())


def ripple():
    return svg(60, 20, ellipse(30, 10, 27, 7, None, P["snow"], 3) + ellipse(30, 10, 16, 4, None, P["ice"], 2))
