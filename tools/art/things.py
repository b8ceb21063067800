"""The things in the slots of the scenes, each drawn once in a design box of 120 x 86 and fitted to
every box that shows it: the slot's wide picture, its miniature states and its close-up.

A close-up places a cover (the "lid", 270 x 66) over the band y 12..39 of the design box; a thing
with something inside keeps its opening in that band, so the cover closes it and lifting it shows
the inside. State names: "closed", "open", "further", "done"."""
import math
import re

from style import (INK, P, circle, colour_cue, digits, ellipse, f, hi, line, path, pips, poly, rect, shade_rect, shadow,
                   star_points, svg, symbol, clock_face)

DW, DH = 120, 86
HOLE = "#3a2c36"


def restroke(body, factor):
    return re.sub(r'stroke-width="([\d.]+)"', lambda m: f'stroke-width="{f(float(m.group(1)) * factor)}"', body)


def fit(body, w, h, bold=1.0, dw=DW, dh=DH):
    """The design-box drawing fitted into w x h, centred, with outlines kept about 2.5 px wide."""
    s = min(w / dw, h / dh)
    x0, y0 = (w - dw * s) / 2, (h - dh * s) / 2
    return f'<g transform="translate({f(x0)},{f(y0)}) scale({f(s)})">{restroke(body, bold / s)}</g>'


# ------------------------------------------------------------------ shared parts

def planks_box(x, y, w, h, fill, lines=3, vertical=False):
    b = rect(x, y, w, h, fill, 2)
    for k in range(1, lines):
        if vertical:
            b += line(x + w * k / lines, y + 2, x + w * k / lines, y + h - 2, P["woodd"], 1.6)
        else:
            b += line(x + 2, y + h * k / lines, x + w - 2, y + h * k / lines, P["woodd"], 1.6)
    return b


def nails_at(points, r=2.2):
    return "".join(circle(x, y, r, P["metal"], INK, 1.4) for x, y in points)


def opening(x=14, y=14, w=92, h=24):
    return rect(x, y, w, h, HOLE, 4, INK, 2.5) + shade_rect(x + 2, y + h - 8, w - 4, 6, 0.3, 2)


def base_shadow(cx=60, cy=80, rx=52, ry=5):
    return shadow(cx, cy, rx, ry, 0.28)


def dial_box(state, faces, fill=None):
    """A strongbox with a row of dials; open shows its door swung aside and the dark inside."""
    fill = fill or P["metal"]
    b = base_shadow()
    b += rect(8, 8, 104, 72, fill, 8)
    b += rect(14, 14, 92, 24, HOLE if state == "open" else "#7d8592", 4, INK, 2)
    if state == "open":
        b += poly([(14, 14), (4, 8), (4, 44), (14, 38)], "#7d8592", INK, 2)
    n = len(faces)
    for k, face in enumerate(faces):
        cx = 60 + (k - (n - 1) / 2) * min(20, 84 / n)
        b += dial_face(cx, 58, 8.5, face)
    b += rect(50, 20, 20, 6, P["yellow"], 2, INK, 1.5) if state != "open" else ""
    return b


def dial_face(cx, cy, r, face):
    kind, val = face
    b = rect(cx - r, cy - r * 1.15, 2 * r, 2.3 * r, P["snow"], 3, INK, 2)
    if kind == "colour":
        b += circle(cx, cy, r * 0.6, val, INK, 1.5) + colour_cue(val, cx, cy, r * 0.4, 0.9)
    elif kind == "symbol":
        b += symbol(val, cx, cy, r * 0.6, P["blue"], INK, 1.5)
    elif kind == "clock":
        b += clock_face(cx, cy, r * 0.8, val, sw=1.2)
    else:
        b += digits(str(val), cx, cy, r * 1.1, INK, 1.8)
    return b


# ------------------------------------------------------------------ the things

def magnet_box(state):
    b = base_shadow()
    b += rect(10, 10, 100, 70, P["blue"], 8) + opening()
    if state == "closed":
        for k in range(7):
            b += line(20 + k * 13.3, 12, 20 + k * 13.3, 40, P["metal"], 3.5)
        b += line(14, 26, 106, 26, P["metal"], 3.5)
    b += rect(44, 50, 32, 18, P["metal"], 3) + circle(60, 59, 4, INK, None)
    return b


def parcel(state):
    b = base_shadow()
    if state == "closed":
        b += rect(12, 14, 96, 64, P["woodl"], 4)
        b += line(60, 14, 60, 78, P["red"], 4) + line(12, 46, 108, 46, P["red"], 4)
        b += path("M60,14 C50,4 44,12 56,16 M60,14 C70,4 76,12 64,16", None, P["red"], 3)
    else:
        b += rect(12, 30, 96, 48, P["woodl"], 4) + rect(16, 22, 88, 14, HOLE, 3, INK, 2)
        b += poly([(12, 30), (2, 14), (30, 18), (40, 26)], P["woodl"]) + poly([(108, 30), (118, 14), (90, 18), (80, 26)], P["woodl"])
        b += path("M30,78 C34,70 28,66 22,70", None, P["red"], 3)
    return b


def crate(state):
    b = base_shadow()
    b += rect(10, 12, 100, 68, P["wood"], 3)
    b += opening(16, 14, 88, 24) if state != "closed" else planks_box(10, 12, 100, 28, P["woodl"], 2)
    b += planks_box(10, 40, 100, 40, P["wood"], 2)
    b += line(10, 40, 110, 80, P["woodd"], 3) + line(110, 40, 10, 80, P["woodd"], 3)
    b += nails_at([(16, 46), (104, 46), (16, 74), (104, 74)])
    return b


def cupboard(state):
    b = base_shadow(60, 82, 46, 4)
    b += rect(18, 4, 84, 78, P["woodd"], 4)
    if state == "closed":
        b += rect(22, 8, 37, 70, P["wood"], 2) + rect(61, 8, 37, 70, P["wood"], 2)
        b += rect(26, 14, 29, 26, None, 2, P["woodd"], 1.8) + rect(65, 14, 29, 26, None, 2, P["woodd"], 1.8)
        b += circle(55, 46, 2.6, P["yellow"], INK, 1.5) + circle(65, 46, 2.6, P["yellow"], INK, 1.5)
        b += nails_at([(30, 50), (52, 50), (68, 50), (90, 50)], 2.4)
    else:
        b += rect(22, 8, 76, 70, HOLE, 2, INK, 2)
        b += poly([(22, 8), (8, 14), (8, 76), (22, 78)], P["wood"]) + poly([(98, 8), (112, 14), (112, 76), (98, 78)], P["wood"])
        b += line(50, 12, 44, 76, P["woodl"], 4) + line(70, 12, 76, 76, P["woodl"], 4)
        for k in range(5):
            b += line(49 - k * 1.2, 20 + k * 12, 71 + k * 1.2, 20 + k * 12, P["woodl"], 3)
    return b


def chest(state):
    b = base_shadow()
    b += rect(8, 30, 104, 50, P["wood"], 4) + line(8, 55, 112, 55, P["woodd"], 2)
    b += rect(52, 44, 16, 16, P["yellow"], 2)
    if state == "closed":
        b += path("M8,32 C8,12 112,12 112,32 Z", P["woodl"])
        b += nails_at([(20, 28), (40, 24), (60, 23), (80, 24), (100, 28)], 2.6)
    else:
        b += ellipse(60, 30, 48, 8, HOLE, INK, 2.5)
        b += path("M10,28 C4,8 40,0 70,4 L60,24 Z", P["woodl"]) if state == "open" else ""
        if state == "further":
            b += ellipse(60, 28, 30, 7, P["woodl"], INK, 2) + path("M34,26 Q60,36 86,26", None, P["woodd"], 1.5)
    return b


def stone_slab(state, placed=0):
    b = base_shadow()
    b += path("M6,30 L18,14 L102,14 L114,30 L114,74 L6,74 Z", P["metal"])
    b += line(6, 30, 114, 30, INK, 2)
    for k in range(5):
        b += circle(20 + k * 20, 58, 7, HOLE, INK, 2)
    b += rect(44, 16, 32, 12, HOLE if state == "open" else "#7d8592", 3, INK, 2)
    b += symbol("star", 60, 22, 4.5, P["yellow"], INK, 1.2) if state != "open" else ""
    return b


def cobweb(state):
    b = rect(4, 4, 112, 78, P["woodd"], 2, None) + line(4, 4, 4, 82, INK, 2) + line(4, 4, 116, 4, INK, 2)
    b += planks_box(4, 4, 112, 78, "#7a4a34", 4, vertical=True)
    if state == "closed":
        web = ""
        for k in range(5):
            a = math.radians(k * 22.5)
            web += line(6, 6, 6 + 100 * math.cos(a), 6 + 76 * math.sin(a), P["snow"], 1.6)
        for r in (20, 38, 56, 74):
            web += path(f"M{6+r},6 Q{6+r*0.8},{6+r*0.6} {6+r*0.7},{6+r*0.7} Q{6+r*0.5},{6+r*0.8} 6,{6+r*0.9}", None, P["snow"], 1.6)
        b += f'<g opacity="0.9">{web}</g>'
        b += circle(70, 36, 5, INK, None) + line(70, 36, 70, 10, INK, 1)
    else:
        b += path("M6,6 L20,6 Q12,12 6,20 Z", P["snow"], None, extra='fill-opacity="0.6"')
    return b


def rope_net(state):
    b = rect(4, 4, 112, 78, "#7a4a34", 2, None) + planks_box(4, 4, 112, 78, "#7a4a34", 4, vertical=True)
    b += nails_at([(14, 10), (106, 10)], 3)
    net = ""
    for k in range(8):
        net += line(14 + k * 13, 10, 20 + k * 11, 78, P["woodl"], 2.4)
        net += line(14, 14 + k * 9, 106, 14 + k * 9, P["woodl"], 2.4)
    b += net if state == "closed" else path("M14,10 L30,40 L20,70 M106,10 L92,42 L100,72", None, P["woodl"], 2.4)
    return b


def nest(state):
    b = rect(0, 60, 120, 12, P["wood"], 2)
    b += base_shadow(60, 62, 44, 4)
    b += path("M16,40 C16,64 104,64 104,40 Z", P["woodl"])
    for k in range(6):
        b += path(f"M{20+k*14},{44+(k%2)*6} q8,-4 16,2", None, P["wood"], 2)
    b += ellipse(60, 40, 44, 9, HOLE, INK, 2.5)
    b += path("M18,38 q10,-6 20,0 q10,-6 20,0 q10,-6 20,0 q10,-6 24,0", None, P["woodl"], 3)
    if state == "open":
        b += ellipse(60, 34, 9, 12, P["snow"], INK, 2)  # the egg, once the rice has been given
    return b


def exit_lock(state):
    b = rect(20, 2, 80, 84, P["woodd"], 3)
    b += rect(30, 18, 60, 52, P["yellow"], 8)
    b += circle(60, 36, 7, INK, None) + poly([(56, 38), (64, 38), (67, 58), (53, 58)], INK, None)
    b += nails_at([(36, 24), (84, 24), (36, 64), (84, 64)], 2.2)
    return b


def pipe(state):
    """A thick iron pipe coming out of the floor and bending into the wall, with a capped outlet."""
    b = base_shadow(60, 82, 46, 4)
    b += path("M24,82 L24,40 C24,22 36,14 54,14 L120,14 L120,34 L54,34 C48,34 44,38 44,44 L44,82 Z", P["metal"])
    b += hi("M30,78 L30,42 C30,28 40,20 54,20 L116,20", 0.6, 2.5)
    b += rect(16, 70, 36, 10, "#7d8592", 2)
    b += rect(60, 30, 40, 40, P["metal"], 5)
    if state == "closed":
        b += circle(80, 50, 13, "#b9bec6", INK, 2.5) + nails_at([(66, 36), (94, 36), (66, 64), (94, 64)], 2)
    else:
        b += circle(80, 50, 13, HOLE, INK, 2.5)
        if state == "open":
            b += circle(80, 50, 8, "#b9bec6", INK, 2)
    return b


def soil(state):
    b = path("M4,60 C10,40 110,40 116,60 L116,76 L4,76 Z", P["woodd"])
    b += path("M4,60 C10,40 110,40 116,60", None, INK, 2.5)
    if state == "closed":
        b += path("M30,52 C40,30 80,30 90,52 Z", "#5a3426")
        b += path("M56,34 l0,-14 M56,26 c-6,-4 -10,-2 -12,0 M56,24 c6,-4 10,-2 12,0", None, P["green"], 2.5)
    else:
        b += ellipse(60, 54, 28, 8, HOLE, INK, 2.5)
        b += path("M86,50 C92,40 104,42 106,52 Z", "#5a3426")
    return b


def plank(state):
    """A loose board nailed over a gap in the floor."""
    b = base_shadow(60, 76, 56, 5)
    b += path("M6,44 L114,36 L116,66 L4,72 Z", P["woodl"])
    b += line(10, 54, 112, 47, P["wood"], 1.5) + line(10, 63, 112, 57, P["wood"], 1.5)
    b += nails_at([(14, 50), (106, 43), (14, 66), (106, 60)], 2.6)
    b += path("M40,44 L44,40 M74,42 L78,38", None, INK, 2)
    return b


def rope_bundle(state):
    """A coil of rope hanging from a nail, tied with a red cord."""
    b = line(60, 2, 60, 14, INK, 3) + circle(60, 12, 3.5, P["metal"], INK, 1.5)
    for k in range(5):
        b += ellipse(60, 46, 36 - k * 3, 28 - k * 2, None, INK, 5.5) + ellipse(60, 46, 36 - k * 3, 28 - k * 2, None, P["woodl"], 3)
    b += rect(54, 14, 12, 62, P["red"], 2)
    return b


def padlock(state):
    b = rect(0, 0, 120, 86, "#7a4a34", 0, None) + planks_box(0, 0, 120, 86, "#7a4a34", 4, vertical=True)
    b += rect(14, 30, 40, 16, P["metal"], 3) + rect(66, 30, 40, 16, P["metal"], 3)
    if state == "closed":
        b += path("M50,46 L50,36 C50,22 70,22 70,36 L70,46", None, INK, 7) + path("M50,46 L50,36 C50,22 70,22 70,36 L70,46", None, P["metal"], 3.5)
        b += rect(44, 44, 32, 30, P["yellow"], 5) + circle(60, 56, 3.5, INK, None) + rect(58.5, 56, 3, 8, INK, 0, None)
    else:
        b += path("M50,62 L50,40 C50,26 70,26 70,40 L70,46", None, INK, 7) + path("M50,62 L50,40 C50,26 70,26 70,40 L70,46", None, P["metal"], 3.5)
        b += rect(36, 60, 32, 22, P["yellow"], 5).replace("/>", ' transform="rotate(-20 52 70)"/>')
    return b


def sack(state):
    b = base_shadow()
    b += path("M26,30 C10,44 12,72 24,80 L96,80 C108,72 110,44 94,30 Z", P["cream"])
    b += path("M40,30 C36,18 46,10 60,10 C74,10 84,18 80,30 Z", P["cream"])
    b += line(38, 30, 82, 30, P["woodd"], 4)
    b += path("M44,52 q16,10 32,0", None, P["woodl"], 2)
    return b


def button_panel(state):
    b = rect(8, 6, 104, 74, P["metal"], 8)
    for k, (kind, col) in enumerate(SEQ):
        cx = 25 + k * 23.5
        b += circle(cx, 30, 9, col, INK, 2) + symbol(kind, cx, 30, 4.5, P["snow"], INK, 1.2)
    b += rect(20, 52, 80, 20, HOLE if state == "open" else "#7d8592", 3, INK, 2)
    b += rect(52, 60, 16, 4, P["yellow"], 2, INK, 1.2) if state != "open" else ""
    return b


SEQ = [("circle", P["red"]), ("triangle", P["green"]), ("square", P["blue"]), ("star", P["yellow"])]


def bowl_stand(state):
    b = base_shadow(60, 82, 30, 4)
    b += path("M44,80 L50,48 L70,48 L76,80 Z", P["wood"])
    b += rect(30, 40, 60, 10, P["woodd"], 3)
    if state == "open":
        b += path("M34,40 C34,26 86,26 86,40 Z", P["wood"]) + ellipse(60, 30, 24, 5, P["cream"], INK, 2)
    return b


def covered_pot(state):
    b = base_shadow()
    b += path("M22,34 C8,48 14,78 30,80 L90,80 C106,78 112,48 98,34 Z", P["wood"])
    b += path("M16,36 C16,14 104,14 104,36 Z", P["red"]) + line(16, 36, 104, 36, INK, 2.5)
    b += path("M40,22 q10,-6 20,0 q10,-6 20,0", None, P["snow"], 2, 'stroke-opacity="0.6"')
    b += circle(60, 14, 5, P["woodd"], INK, 2)
    return b


def high_shelf(state):
    b = rect(0, 50, 120, 10, P["wood"], 2) + poly([(10, 60), (22, 60), (12, 76)], P["woodd"]) + poly([(98, 60), (110, 60), (108, 76)], P["woodd"])
    b += rect(20, 26, 26, 24, P["woodl"], 2) + rect(52, 34, 18, 16, P["red"], 2) + line(76, 48, 110, 40, P["woodl"], 4)
    return b


def fireplace(state):
    b = rect(4, 2, 112, 84, "#8a8478", 3)
    for r in range(4):
        for c in range(4):
            b += rect(4 + c * 28 + (14 if r % 2 else 0), 2 + r * 21, 28, 21, None, 0, INK, 1, 'stroke-opacity="0.4"')
    b += rect(0, 2, 120, 12, P["woodd"], 2)
    b += path("M24,86 L24,40 C24,24 96,24 96,40 L96,86 Z", HOLE)
    if state in ("open", "further", "done"):
        b += line(36, 76, 84, 70, P["wood"], 7) + line(36, 70, 84, 76, P["wood"], 7)
    if state in ("further", "done"):
        b += path("M44,48 L76,48 L72,66 L48,66 Z", INK, INK, 2) + line(60, 26, 60, 48, INK, 2)
    if state == "done":
        b += path("M44,72 C40,62 48,56 52,50 C54,58 58,58 60,52 C64,58 68,58 70,50 C76,58 80,64 76,72 Z", P["red"])
        b += path("M52,72 C50,66 54,62 56,60 C58,64 62,64 64,60 C67,64 70,68 68,72 Z", P["yellow"], INK, 1.5)
    return b


def round_slots(state):
    b = rect(6, 8, 108, 72, P["woodd"], 8)
    b += circle(34, 44, 16, HOLE, INK, 2.5) + circle(86, 44, 16, HOLE, INK, 2.5)
    b += rect(50, 70, 20, 8, HOLE if state == "open" else P["wood"], 2, INK, 1.5)
    return b


def nailed_crate(state):
    return crate(state) + (nails_at([(30, 26), (60, 26), (90, 26)], 3) if state == "closed" else "")


def two_holes(state):
    b = base_shadow()
    b += rect(8, 14, 104, 66, P["metal"], 6) + line(8, 60, 112, 60, INK, 2)
    b += ellipse(36, 36, 14, 10, HOLE, INK, 2.5) + ellipse(84, 36, 14, 10, HOLE, INK, 2.5)
    b += rect(34, 64, 52, 10, "#7d8592", 2, INK, 2)
    return b


def flower_pot(state):
    b = base_shadow(60, 82, 40, 4)
    b += path("M26,44 L94,44 L86,80 L34,80 Z", P["red"]) + rect(22, 38, 76, 10, P["red"], 3)
    thorns = ""
    for k in range(7):
        x = 28 + k * 10
        thorns += path(f"M{x},40 C{x-8},24 {x+6},14 {x+2},4", None, INK, 4.5) + path(f"M{x},40 C{x-8},24 {x+6},14 {x+2},4", None, "#3f7550", 2)
    b += thorns
    return b


def yellow_box(state):
    b = base_shadow()
    b += rect(10, 12, 100, 68, P["yellow"], 6) + opening(16, 14, 88, 24)
    b += rect(52, 50, 16, 26, HOLE, 2, INK, 2)
    return b


def window(state):
    b = rect(8, 4, 104, 78, P["wood"], 4)
    b += rect(16, 12, 88, 62, P["night"], 2, INK, 2)
    b += circle(86, 26, 6, P["cream"], INK, 1.5)
    b += path("M16,64 Q40,52 64,60 Q84,66 104,56 L104,74 L16,74 Z", P["snow"], INK, 1.5)
    b += line(60, 12, 60, 74, P["wood"], 5) + line(16, 42, 104, 42, P["wood"], 5)
    b += rect(4, 78, 112, 8, P["snow"], 3)
    return b


def stick_holder(state):
    b = rect(6, 20, 108, 50, P["wood"], 4)
    for k in range(4):
        b += rect(16 + k * 25, 28, 14, 34, HOLE, 2, INK, 2)
    return b


def branch(state):
    b = path("M0,30 C40,26 80,40 120,34 L120,48 C80,52 40,42 0,46 Z", P["woodd"])
    b += path("M70,40 C80,30 90,22 104,18", None, INK, 6) + path("M70,40 C80,30 90,22 104,18", None, P["woodd"], 3)
    b += path("M10,38 q10,-12 24,-8 M40,34 q14,-8 28,2", None, P["snow"], 3)
    return b


def symbol_slab(state):
    b = base_shadow()
    b += path("M6,78 L6,28 C6,6 114,6 114,28 L114,78 Z", P["metal"])
    for k, kind in enumerate(("circle", "star", "moon")):
        b += rect(20 + k * 30, 44, 20, 20, HOLE, 3, INK, 2)
    b += rect(40, 16, 40, 16, HOLE if state == "open" else "#7d8592", 3, INK, 2)
    return b


def drum_stand(state):
    b = base_shadow(60, 82, 40, 4)
    b += line(30, 82, 50, 46, P["woodd"], 5) + line(90, 82, 70, 46, P["woodd"], 5) + line(60, 82, 60, 46, P["woodd"], 5)
    b += ellipse(60, 44, 34, 9, P["wood"], INK, 2.5)
    return b


def rock(state):
    b = base_shadow(60, 82, 54, 5)
    b += path("M6,80 C2,56 14,26 40,18 C58,12 80,14 96,28 C112,42 118,62 114,80 Z", P["metal"])
    b += path("M40,18 L52,40 L44,60 M96,28 L80,48", None, INK, 2)
    b += path("M20,34 C30,24 44,20 52,20", None, P["snow"], 4, 'stroke-opacity="0.9"')
    b += path("M10,80 Q60,70 110,80", None, P["snow"], 6)
    return b


def ice_block(state):
    b = base_shadow()
    if state in ("closed", "block"):
        b += rect(14, 10, 92, 70, P["ice"], 8)
        b += line(30, 48, 84, 30, P["blue"], 5, 'stroke-opacity="0.6"') + poly([(84, 30), (96, 22), (92, 38)], P["blue"], None, extra='fill-opacity="0.6"')
        b += hi("M22,18 L40,18 M22,26 L30,26", 0.8, 3)
        if state == "block":
            b += path("M20,80 C16,74 30,72 40,74 C50,70 70,70 80,74 C92,72 104,76 100,80 Z", P["ice"], INK, 1.5)
    else:
        b += path("M20,80 C16,70 30,66 40,70 C50,62 70,64 80,70 C92,66 104,72 100,80 Z", P["ice"])
        b += ellipse(60, 80, 50, 4, P["blue"], INK, 1.5, 'fill-opacity="0.5"')
    return b


def leather_bag(state):
    b = base_shadow()
    b += path("M14,40 C10,62 16,80 30,80 L90,80 C104,80 110,62 106,40 Z", P["wood"])
    b += path("M14,40 L106,40 L96,22 L24,22 Z", P["woodd"])
    b += path("M40,22 C40,4 80,4 80,22", None, INK, 6) + path("M40,22 C40,4 80,4 80,22", None, P["woodd"], 3)
    b += rect(54, 36, 12, 14, P["yellow"], 2) + line(24, 56, 96, 56, P["woodd"], 1.6, 'stroke-dasharray="4 3"')
    return b


def carved_panel(state):
    b = rect(6, 4, 108, 78, P["wood"], 6) + rect(14, 12, 92, 62, P["woodl"], 4, INK, 2)
    b += path("M24,40 C34,20 50,20 60,40 C70,60 86,60 96,40", None, P["wood"], 3)
    b += path("M14,12 L106,12 L106,40 C80,46 40,34 14,42 Z", P["ice"], INK, 2, 'fill-opacity="0.9"') if state == "closed" else ""
    return b


def tile_box(state):
    b = base_shadow()
    b += rect(6, 14, 108, 66, P["metal"], 6)
    cols = [P["red"], P["green"], P["blue"]]
    for r in range(3):
        for c in range(6):
            b += rect(16 + c * 15, 22 + r * 15, 12, 12, P["cream"], 2, INK, 1.4)
            b += circle(22 + c * 15, 28 + r * 15, 2.4, cols[(r + c) % 3], None)
    b += rect(26, 68, 68, 8, "#7d8592", 2, INK, 1.5)
    return b


THINGS = {
    "magnet_box": magnet_box, "parcel": parcel, "crate": crate, "cupboard": cupboard, "chest": chest,
    "colour_lock": lambda s: dial_box(s, [("colour", P["snow"])] * 3),
    "stone_slab": stone_slab, "cobweb": cobweb, "rope_net": rope_net,
    "digit_lock": lambda s: dial_box(s, [("digit", 1)] * 4, "#8d9aa8"),
    "nest": nest, "exit_lock": exit_lock, "pipe": pipe, "soil": soil, "plank": plank, "rope_bundle": rope_bundle,
    "padlock": padlock, "sack": sack, "button_panel": button_panel, "bowl_stand": bowl_stand,
    "covered_pot": covered_pot, "high_shelf": high_shelf, "fireplace": fireplace, "round_slots": round_slots,
    "nailed_crate": nailed_crate, "two_holes": two_holes,
    "symbol_lock": lambda s: dial_box(s, [("symbol", "circle")] * 4, "#8d9aa8"),
    "flower_pot": flower_pot, "yellow_box": yellow_box, "window": window, "stick_holder": stick_holder,
    "branch": branch, "symbol_slab": symbol_slab, "drum_stand": drum_stand,
    "clock_lock": lambda s: dial_box(s, [("clock", 12)] * 6, P["blue"]),
    "rock": rock, "ice_block": ice_block, "leather_bag": leather_bag,
    "number_lock": lambda s: dial_box(s, [("digit", 1)] * 4, P["green"]),
    "carved_panel": carved_panel, "tile_box": tile_box,
}


def thing(kind, w, h, state="closed", bold=1.0):
    return svg(w, h, fit(THINGS[kind](state), w, h, bold))


def backdrop(w, h):
    """Under a slot's miniature: a soft shadow where the thing stands."""
    return svg(w, h, shadow(w / 2, h * 0.86, w * 0.44, h * 0.08, 0.3))
