"""The 65 item pictures, each drawn in a 60 x 60 square: the bar, the drag proxy and the pick-ups
lying in the scenes all show the same drawing (pick-ups fit it into their own box)."""
import math

from style import (INK, P, circle, colour_cue, digits, ellipse, f, hi, line, path, pips, poly, rect, shade_path, shadow,
                   star_points, svg, symbol, clock_face)

W = P["woodl"]


def knife():
    return (path("M12,49 L25,36 L30,41 L17,54 C14,57 9,52 12,49 Z", P["wood"]) +
            line(15, 50, 18, 47, P["woodd"], 2) +
            path("M27,34 L48,9 C52,6 55,9 52,13 L32,39 Z", P["metal"]) +
            hi("M31,33 L47,14", 0.7, 2) +
            path("M24,33 L33,42", None, INK, 4))


def paper():
    # A folded sheet with a sketch of three rows of marks: the clue of the tile box.
    b = poly([(10, 8), (44, 8), (52, 16), (52, 54), (10, 54)], P["cream"])
    b += poly([(44, 8), (44, 16), (52, 16)], P["woodl"])
    for r, kind, col in ((0, "circle", P["red"]), (1, "triangle", P["green"]), (2, "square", P["blue"])):
        for c in range(3):
            b += symbol(kind, 19 + c * 11, 24 + r * 11, 3.6, col, INK, 1.4)
    return b


def key():
    # The key held fast by a rusty little padlock.
    b = path("M18,26 L18,19 C18,9 34,9 34,19 L34,26", None, INK, 7) + path("M18,26 L18,19 C18,9 34,9 34,19 L34,26", None, P["metal"], 3.2)
    b += rect(10, 25, 32, 25, "#b5653a", 5)
    b += circle(17, 33, 2.2, P["woodd"], None) + circle(35, 44, 2.6, P["woodd"], None) + circle(30, 30, 1.6, P["woodd"], None)
    b += circle(26, 37, 3.4, INK, None) + rect(24.8, 37, 2.4, 7, INK, 0, None)
    b += rect(34, 38, 20, 5, P["yellow"], 1.5) + rect(48, 43, 3, 6, P["yellow"], 0.5) + rect(43, 43, 3, 4, P["yellow"], 0.5)
    return b


def wood(n):
    # Split firewood: each log has its own shape and count of rings so the four can be told apart.
    lens = {1: 40, 2: 44, 3: 38, 4: 46}[n]
    y = 30
    x0 = 30 - lens / 2
    b = shadow(30, 46, 22, 4)
    b += path(f"M{x0+6},{y-10} L{x0+lens},{y-10} C{x0+lens+6},{y-10} {x0+lens+6},{y+10} {x0+lens},{y+10} "
              f"L{x0+6},{y+10} Z", P["wood"])
    b += line(x0 + 14, y - 4, x0 + lens - 6, y - 4, P["woodd"], 1.8) + line(x0 + 18, y + 4, x0 + lens - 2, y + 4, P["woodd"], 1.8)
    b += ellipse(x0 + 6, y, 7, 10, P["woodl"])
    for k in range(n):
        b += ellipse(x0 + 6, y, 1.8 + k * 1.6, 2.6 + k * 2.2, None, P["wood"], 1.3)
    return b


def iron():
    b = path("M8,46 L44,10 L52,18 L16,54 Z", P["metal"])
    b += hi("M13,45 L44,14", 0.7, 2)
    for t in (0.25, 0.5, 0.75):
        x, y = 12 + t * 36, 50 - t * 36
        b += circle(x, y, 1.8, INK, None)
    return b


def round_():
    b = shadow(30, 50, 20, 4)
    b += circle(30, 29, 21, P["metal"]) + circle(30, 29, 14, None, INK, 1.6) + circle(30, 29, 5, INK, None)
    b += hi("M16,20 A16,16 0 0 1 28,12", 0.7, 2.5)
    for k in range(8):
        a = math.radians(k * 45)
        b += line(30 + 16.5 * math.cos(a), 29 + 16.5 * math.sin(a), 30 + 19 * math.cos(a), 29 + 19 * math.sin(a), INK, 1.6)
    return b


def symbol_piece():
    b = shadow(30, 51, 20, 4)
    b += path("M12,14 L46,10 L50,46 L14,50 Z", P["metal"])
    b += path("M16,18 L42,15 L45,42 L18,45 Z", "#7f8896", INK, 1.6)
    b += symbol("star", 30.5, 30, 10, P["yellow"], INK, 2)
    return b


def colour(col):
    # A small clay cup of ground colour.
    b = shadow(30, 50, 19, 4)
    b += path("M10,26 L50,26 L45,47 C44,50 16,50 15,47 Z", P["cream"])
    b += ellipse(30, 26, 20, 6, P["woodl"])
    b += path("M13,26 C14,19 22,14 30,16 C38,14 46,19 47,26 C40,30 20,30 13,26 Z", col)
    b += hi("M21,20 C24,18 27,18 29,19", 0.7, 2)
    return b + colour_cue(col, 30, 37, 6.5, 1.4)


def pine_cone():
    b = ellipse(30, 32, 13, 19, P["wood"])
    for y in (22, 30, 38):
        b += path(f"M19,{y} Q30,{y+6} 41,{y}", None, INK, 1.6)
    b += path("M30,13 L30,6", None, INK, 3) + path("M30,9 C36,5 42,7 44,10 C39,13 34,12 30,9 Z", P["green"], INK, 1.8)
    return b


def mitten():
    b = path("M18,46 L16,24 C15,14 22,9 30,10 C39,11 42,18 42,26 L42,46 Z", P["red"])
    b += path("M16,30 C9,28 7,21 12,18 C15,17 17,20 17,24", P["red"])
    b += rect(15, 44, 30, 9, P["snow"], 3)
    b += path("M22,24 h12 M22,31 h12", None, P["snow"], 2)
    return b


def cutter():
    b = path("M24,33 L10,52 C8,55 12,57 14,54 L28,37 Z", P["red"])
    b += path("M30,35 L46,52 C48,55 52,52 50,49 L34,32 Z", P["red"])
    b += path("M22,30 L32,10 C34,6 38,8 36,12 L30,32 Z", P["metal"])
    b += path("M36,30 L28,11 C26,7 22,9 24,13 L29,32 Z", P["metal"])
    b += circle(29.5, 31, 3.5, P["metal"]) + circle(29.5, 31, 1.2, INK, None)
    return b


def egg():
    b = shadow(30, 52, 15, 3.5)
    b += path("M30,8 C41,8 47,26 47,35 C47,46 39,52 30,52 C21,52 13,46 13,35 C13,26 19,8 30,8 Z", P["snow"])
    b += circle(24, 30, 1.8, P["woodl"], None) + circle(35, 24, 1.4, P["woodl"], None) + circle(37, 40, 2, P["woodl"], None)
    b += circle(26, 43, 1.4, P["woodl"], None)
    b += hi("M21,22 C22,18 24,15 26,14", 0.8, 2.5)
    return b


def axe():
    b = path("M16,54 L40,14 L45,17 L21,57 Z", P["wood"])
    b += path("M34,10 C38,4 50,4 56,10 L50,28 C45,22 41,21 36,22 Z", P["metal"])
    b += path("M36,12 L44,15 L41,22", None, INK, 2) 
    b += hi("M51,13 L47,24", 0.7, 2)
    return b


def ambi():
    # The grinding stone: a flat slab with its roller.
    b = shadow(30, 52, 26, 4)
    b += path("M4,38 L12,28 L56,28 L56,42 L48,50 L4,50 Z", P["metal"])
    b += path("M4,38 L48,38 L48,50 L4,50 Z", "#7f8896")
    b += path("M48,38 L56,28 L56,42 L48,50 Z", "#8b929d")
    b += rect(12, 18, 34, 12, "#b9bec6", 6)
    b += ellipse(12, 24, 3, 6, "#8b929d")
    return b


def bowl():
    b = shadow(30, 50, 22, 4)
    b += path("M6,26 L54,26 C54,40 44,48 30,48 C16,48 6,40 6,26 Z", P["wood"])
    b += ellipse(30, 26, 24, 7, P["woodd"])
    b += path("M12,34 C16,42 24,44 30,44", None, P["woodl"], 2)
    b += rect(22, 47, 16, 5, P["wood"], 2)
    return b


def stick():
    b = path("M8,50 L47,11 C49,9 53,13 51,15 L12,54 C10,56 6,52 8,50 Z", P["woodl"])
    b += path("M28,31 L22,22", None, INK, 2.5) + path("M22,22 C19,20 19,17 21,16", None, P["green"], 3)
    b += line(16, 45, 20, 41, P["wood"], 1.6) + line(36, 25, 41, 21, P["wood"], 1.6)
    return b


def lamp():
    b = shadow(30, 54, 16, 3.5)
    b += path("M22,14 C22,6 38,6 38,14", None, INK, 2.5)
    b += rect(19, 14, 22, 6, P["metal"], 2)
    b += path("M21,20 L39,20 L41,44 L19,44 Z", P["ice"])
    b += path("M30,40 C25,36 26,31 30,25 C34,31 35,36 30,40 Z", P["yellow"], INK, 1.8)
    b += line(25, 20, 24, 44, INK, 1.6) + line(35, 20, 36, 44, INK, 1.6)
    b += rect(16, 44, 28, 8, P["red"], 2)
    return b


def bug():
    b = shadow(30, 52, 17, 3.5)
    for y in (28, 36, 44):
        b += line(14, y - 2, 8, y, INK, 2.5) + line(46, y - 2, 52, y, INK, 2.5)
    b += circle(30, 16, 8, INK)
    b += line(27, 9, 22, 4, INK, 2) + line(33, 9, 38, 4, INK, 2)
    b += ellipse(30, 35, 17, 17, P["red"])
    b += line(30, 19, 30, 52, INK, 2)
    for x, y in ((23, 29), (37, 29), (22, 41), (38, 41)):
        b += circle(x, y, 3.2, INK, None)
    b += hi("M19,27 C20,24 22,22 24,21", 0.6, 2)
    return b


def note():
    b = rect(11, 9, 38, 44, P["cream"], 2)
    b += path("M11,15 L49,15", None, P["red"], 2)
    for y in (23, 30, 37, 44):
        b += line(16, y, 44, y, P["woodl"], 1.5)
    b += path("M40,53 L49,44 L49,53 Z", P["woodl"])
    return b


def magnet():
    b = path("M12,12 L12,32 C12,44 20,51 30,51 C40,51 48,44 48,32 L48,12 L37,12 L37,32 C37,36 34,40 30,40 "
             "C26,40 23,36 23,32 L23,12 Z", P["red"])
    b += rect(12, 8, 11, 9, P["metal"], 1) + rect(37, 8, 11, 9, P["metal"], 1)
    b += hi("M16,20 L16,32 C16,40 20,45 25,47", 0.55, 2)
    return b


def scissors():
    b = circle(17, 45, 7.5, P["red"]) + circle(17, 45, 3.5, P["snow"], INK, 1.8)
    b += circle(33, 50, 7.5, P["red"]) + circle(33, 50, 3.5, P["snow"], INK, 1.8)
    b += path("M21,39 L48,8 L50,10 L28,42 Z", P["metal"])
    b += path("M28,44 L53,16 L51,13 L24,40 Z", P["metal"])
    b += circle(26, 39.5, 2, INK, None)
    return b


def tongs():
    arm1 = "M27,12 C22,24 18,40 16,55"
    arm2 = "M33,12 C38,24 42,40 44,55"
    b = path(arm1, None, INK, 7) + path(arm1, None, P["metal"], 3.5)
    b += path(arm2, None, INK, 7) + path(arm2, None, P["metal"], 3.5)
    b += path("M16,55 L22,53 M44,55 L38,53", None, INK, 5)
    b += circle(30, 10, 6, P["metal"]) + circle(30, 10, 2.3, INK, None)
    b += rect(23, 20, 14, 7, P["wood"], 2)
    return f'<g transform="rotate(35 30 32)">{b}</g>'


def game():
    b = shadow(30, 54, 24, 3.5)
    b += rect(5, 10, 50, 40, P["wood"], 5) + rect(9, 14, 42, 32, P["woodl"], 3, INK, 1.8)
    for k, col in enumerate((P["yellow"], P["red"], P["pink"])):
        b += circle(18 + k * 12, 30, 5, INK, None) + circle(18 + k * 12, 30, 3, col, None)
    return b


def rope():
    b = shadow(30, 51, 22, 4)
    b += ellipse(30, 32, 22, 17, P["woodl"]) + ellipse(30, 32, 15, 11, None, INK, 2) + ellipse(30, 32, 8, 5.5, P["wood"], INK, 2)
    for a in range(0, 360, 40):
        r = math.radians(a)
        b += line(30 + 15 * math.cos(r), 32 + 11 * math.sin(r), 30 + 21 * math.cos(r + 0.25), 32 + 16 * math.sin(r + 0.25), P["wood"], 1.5)
    b += path("M47,40 C52,46 54,52 50,56", None, INK, 5) + path("M47,40 C52,46 54,52 50,56", None, P["woodl"], 2.2)
    return b


def rice():
    b = shadow(30, 54, 20, 3.5)
    b += path("M14,24 C10,36 10,46 14,52 L46,52 C50,46 50,36 46,24 Z", P["cream"])
    b += path("M17,24 C20,14 24,12 30,12 C36,12 40,14 43,24 Z", P["snow"])
    b += path("M18,24 L42,24", None, P["red"], 3)
    for x, y in ((24, 16), (30, 14), (35, 17), (28, 19), (21, 20), (38, 21)):
        b += ellipse(x, y, 2.2, 1.3, P["woodl"], INK, 1)
    b += circle(30, 38, 6, None, P["woodl"], 2.2)
    return b


def oil_pot():
    b = shadow(30, 53, 19, 3.5)
    b += path("M16,22 C6,30 8,48 18,51 L42,51 C52,48 54,30 44,22 Z", P["wood"])
    b += path("M44,30 C52,28 56,22 58,18", None, INK, 5.5) + path("M44,30 C52,28 56,22 58,18", None, P["wood"], 2.5)
    b += rect(18, 14, 24, 9, P["woodd"], 2)
    b += path("M14,36 C22,40 38,40 46,36", None, P["yellow"], 2.5)
    b += path("M30,4 C34,8 34,11 30,13 C26,11 26,8 30,4 Z", P["yellow"], INK, 1.6)
    return b


def ladder():
    b = line(16, 55, 30, 4, INK, 6.5) + line(16, 55, 30, 4, P["wood"], 3.5)
    b += line(32, 57, 46, 6, INK, 6.5) + line(32, 57, 46, 6, P["wood"], 3.5)
    for k in range(5):
        t = 0.12 + k * 0.19
        x1, y1 = 16 + 14 * t, 55 - 51 * t
        b += line(x1, y1, x1 + 16, y1 + 2, INK, 5) + line(x1, y1, x1 + 16, y1 + 2, P["woodl"], 2.4)
    return b


def torch():
    b = path("M14,52 L32,30 L37,34 L19,56 Z", P["wood"])
    b += rect(27, 24, 12, 10, P["metal"], 2, INK, 2.5, 'transform="rotate(40 33 29)"')
    b += path("M36,27 C28,22 30,12 38,4 C39,10 44,10 46,14 C52,22 46,30 36,27 Z", P["red"])
    b += path("M37,24 C33,20 35,15 39,11 C40,15 43,16 44,19 C45,23 42,26 37,24 Z", P["yellow"], INK, 1.8)
    return b


def drum():
    b = shadow(30, 53, 21, 3.5)
    b += path("M10,20 L10,44 C10,50 50,50 50,44 L50,20 Z", P["red"])
    for x in (16, 25, 35, 44):
        b += line(x, 27, x + (4 if x < 30 else -4), 46, P["snow"], 1.8)
    b += path("M10,44 C10,50 50,50 50,44", None, INK, 2.5)
    b += ellipse(30, 20, 20, 6, P["cream"])
    b += line(38, 12, 54, 3, INK, 4.5) + line(38, 12, 54, 3, P["woodl"], 2) + circle(37, 13, 3, P["woodl"])
    return b


def hook_tool():
    b = rect(6, 42, 22, 10, P["wood"], 4, INK, 2.5, 'transform="rotate(-40 17 47)"')
    b += path("M24,40 L42,18 C47,12 43,4 36,6 C31,8 31,14 35,16", None, INK, 6.5)
    b += path("M24,40 L42,18 C47,12 43,4 36,6 C31,8 31,14 35,16", None, P["metal"], 3)
    return b


def broom():
    b = line(44, 6, 24, 38, INK, 6.5) + line(44, 6, 24, 38, P["wood"], 3.5)
    b += path("M20,34 L30,40 L28,44 C24,52 16,58 6,56 C6,48 10,40 16,36 Z", P["yellow"])
    b += path("M18,46 L10,54 M22,47 L14,56 M25,46 L20,55", None, P["woodd"], 1.5)
    b += path("M19,34 L30,41", None, P["red"], 3.5)
    return b


def shovel():
    b = line(12, 8, 36, 38, INK, 6.5) + line(12, 8, 36, 38, P["wood"], 3.5)
    b += path("M6,6 L16,4 L18,12 L10,14 Z", P["woodd"])
    b += path("M33,33 L43,29 C50,34 55,42 54,52 C46,54 36,51 31,44 L33,33 Z", P["metal"])
    b += hi("M38,36 C44,40 48,44 49,48", 0.6, 2)
    return b


def hammer():
    b = rect(26.5, 20, 7, 36, P["wood"], 2.5)
    b += path("M12,9 L42,9 L44,7 L52,9 C54,14 52,20 48,21 L44,17 L42,19 L12,19 Z", P["metal"])
    b += rect(8, 8, 6, 12, P["metal"], 1.5)
    b += hi("M16,12 L38,12", 0.6, 2)
    return f'<g transform="rotate(35 30 32)">{b}</g>'


def flower(col):
    b = line(30, 56, 30, 30, INK, 5) + line(30, 56, 30, 30, P["green"], 2.5)
    b += path("M30,46 C36,38 44,38 46,42 C42,46 36,48 30,46 Z", P["green"], INK, 2)
    for k in range(6):
        a = k * 60
        b += ellipse(30, 12, 6, 10, col, INK, 2.2).replace("/>", f' transform="rotate({a} 30 22)"/>')
    b += circle(30, 22, 5.5, P["yellow"] if col != P["yellow"] else P["wood"])
    return b + colour_cue(col, 30, 22, 5, 1.2)


def bow():
    d = "M14,6 C42,12 50,34 48,56"
    b = path(d, None, INK, 9) + path(d, None, P["yellow"], 5)
    b += rect(40, 25, 9, 12, P["wood"], 2, INK, 2.5, 'transform="rotate(20 44 31)"')
    b += circle(14, 6, 3, P["woodd"]) + circle(48, 56, 3, P["woodd"])
    b += path("M18,9 C26,12 30,16 34,20", None, P["snow"], 1.5, 'stroke-opacity="0.6"')
    return b


def arrow():
    b = line(10, 50, 46, 14, INK, 5.5) + line(10, 50, 46, 14, P["woodl"], 2.5)
    b += poly([(52, 8), (40, 12), (48, 20)], P["metal"])
    b += poly([(12, 48), (4, 46), (8, 42), (16, 44)], P["red"], INK, 2)
    b += poly([(12, 48), (14, 56), (18, 52), (16, 44)], P["red"], INK, 2)
    return b


def crowbar():
    b = path("M14,52 L44,14 C48,8 56,10 54,18", None, INK, 7.5)
    b += path("M14,52 L44,14 C48,8 56,10 54,18", None, P["red"], 4)
    b += path("M14,52 L8,50", None, INK, 7.5) + path("M14,52 L8,50", None, P["red"], 4)
    return b


def bottle():
    b = shadow(30, 55, 13, 3)
    b += path("M24,10 L36,10 L36,20 C44,24 45,30 45,36 L45,50 C45,53 15,53 15,50 L15,36 C15,30 16,24 24,20 Z", P["green"])
    b += rect(25, 5, 10, 7, P["woodl"], 1.5)
    b += rect(21, 30, 18, 14, P["cream"], 1, INK, 1.6, 'transform="rotate(-12 30 37)"')
    b += hi("M19,34 L19,46", 0.6, 2.5)
    return b


def small_box():
    b = shadow(30, 52, 22, 4)
    b += path("M8,24 L30,16 L52,24 L52,44 L30,53 L8,44 Z", P["wood"])
    b += path("M8,24 L30,32 L52,24", None, INK, 2.5) + line(30, 32, 30, 53, INK, 2.5)
    b += path("M8,24 L30,32 L30,53 L8,44 Z", P["woodd"], INK, 2.5)
    b += path("M8,24 L30,16 L52,24 L30,32 Z", P["woodl"], INK, 2.5)
    b += path("M26,20 L34,22", None, P["yellow"], 3)
    return b


def yellow_stick():
    b = path("M8,48 L46,10 L53,17 L15,55 Z", P["yellow"])
    b += path("M8,48 L15,55", None, INK, 2.5)
    for t in (0.3, 0.55, 0.8):
        x, y = 11.5 + t * 38, 51.5 - t * 38
        b += line(x - 3, y - 3, x + 3, y + 3, P["woodd"], 2)
    return b


def ice_pick():
    b = path("M10,54 L30,28 L35,32 L15,58 Z", P["blue"])
    b += path("M22,14 C34,12 46,16 54,24 C44,22 36,22 30,24 Z", P["metal"])
    b += path("M22,14 L18,12 L20,18 Z", P["metal"], INK, 2)
    b += rect(27, 20, 9, 12, P["metal"], 2, INK, 2.5, 'transform="rotate(38 31 26)"')
    return b


def spray():
    b = shadow(30, 55, 13, 3)
    b += rect(17, 18, 24, 36, P["green"], 4)
    b += rect(17, 28, 24, 14, P["snow"], 0, INK, 2)
    b += path("M22,34 L36,34", None, P["red"], 3)
    b += rect(22, 10, 14, 9, P["metal"], 2)
    b += rect(26, 5, 7, 6, P["red"], 1.5)
    b += path("M36,8 L46,4 M36,8 L47,9 M36,8 L45,13", None, P["ice"], 2)
    return b


def stone(n):
    shapes = {1: "M10,34 C8,22 20,14 32,15 C45,16 52,26 50,36 C48,46 38,50 27,49 C16,48 11,42 10,34 Z",
              2: "M8,30 C10,18 24,12 36,14 C48,16 54,28 50,38 C46,48 30,50 20,46 C11,43 7,38 8,30 Z",
              3: "M12,38 C8,26 16,14 30,13 C44,12 52,22 50,34 C48,46 40,50 28,50 C18,50 14,46 12,38 Z",
              4: "M9,32 C9,20 20,13 31,13 C43,13 51,21 51,32 C51,43 42,50 30,50 C18,50 9,44 9,32 Z",
              5: "M10,30 C12,19 22,14 34,15 C46,16 52,25 51,35 C49,45 39,50 28,49 C17,48 9,41 10,30 Z"}
    b = shadow(30, 50, 20, 4)
    b += path(shapes[n], P["metal"])
    b += hi("M17,24 C20,19 25,17 29,17", 0.6, 2.5)
    b += pips(n, 30, 32, 21, INK)
    return b


def lace():
    b = shadow(30, 50, 20, 4)
    b += ellipse(30, 32, 19, 15, None, INK, 5.5) + ellipse(30, 32, 19, 15, None, P["red"], 2.5)
    b += ellipse(30, 32, 12, 9, None, INK, 5.5) + ellipse(30, 32, 12, 9, None, P["red"], 2.5)
    b += path("M46,40 C52,46 50,52 44,55", None, INK, 5.5) + path("M46,40 C52,46 50,52 44,55", None, P["red"], 2.5)
    b += circle(44, 55, 2.5, P["woodd"])
    return b


def saw_blade():
    b = path("M6,30 L50,30 L54,36 L6,36 Z", P["metal"])
    teeth = "M6,36 " + " ".join(f"L{f(8 + k*4)},{40 if k % 2 == 0 else 36}" for k in range(12)) + " L54,36 Z"
    b += path(teeth, P["metal"], INK, 2)
    b += rect(4, 20, 12, 12, P["red"], 2) + circle(10, 26, 2, INK, None)
    b += circle(32, 33, 1.5, INK, None)
    return b


def exit_key():
    b = circle(16, 18, 11, P["yellow"]) + circle(16, 18, 4.5, P["snow"], INK, 2)
    b += path("M23,26 L48,51 L44,55 L19,30 Z", P["yellow"])
    b += path("M40,43 L34,49 L37,52 L43,46 M46,49 L42,53", None, INK, 2.5)
    b += path("M36,47 L40,51", None, P["yellow"], 3)
    b += hi("M10,14 C11,11 13,10 15,9", 0.7, 2)
    return b


def pin():
    b = path("M12,50 L44,10 C48,6 54,10 50,15 L22,50 C20,53 16,53 15,50 L40,18", None, INK, 5)
    b += path("M12,50 L44,10 C48,6 54,10 50,15 L22,50 C20,53 16,53 15,50 L40,18", None, P["metal"], 2.2)
    b += circle(12, 50, 3.5, P["red"])
    return b


def rope_hook():
    b = path("M8,8 C22,10 14,24 26,30 C36,34 30,40 34,44", None, INK, 6.5)
    b += path("M8,8 C22,10 14,24 26,30 C36,34 30,40 34,44", None, P["woodl"], 3.2)
    b += path("M34,42 L36,48 C38,56 50,56 50,46 C50,42 46,40 44,42", None, INK, 6)
    b += path("M34,42 L36,48 C38,56 50,56 50,46 C50,42 46,40 44,42", None, P["metal"], 3)
    b += rect(30, 38, 9, 7, P["metal"], 1.5, INK, 2)
    return b


def strung_bow():
    b = path("M14,6 C40,12 50,32 48,56", None, INK, 7) + path("M14,6 C40,12 50,32 48,56", None, P["yellow"], 3.5)
    b += line(14, 6, 48, 56, P["red"], 1.8)
    b += line(10, 44, 46, 20, INK, 4.5) + line(10, 44, 46, 20, P["woodl"], 2)
    b += poly([(52, 16), (42, 18), (47, 25)], P["metal"], INK, 2)
    b += poly([(12, 43), (5, 43), (9, 39)], P["red"], INK, 1.8) + poly([(12, 43), (12, 50), (16, 45)], P["red"], INK, 1.8)
    return b


def spoon():
    b = path("M14,52 L34,28", None, INK, 6.5) + path("M14,52 L34,28", None, P["metal"], 3.2)
    b += ellipse(41, 19, 9, 13, P["metal"]).replace("/>", ' transform="rotate(40 41 19)"/>')
    b += hi("M37,15 C39,12 42,11 44,12", 0.7, 2)
    return b


def lens():
    b = line(14, 50, 28, 36, INK, 8.5) + line(14, 50, 28, 36, P["wood"], 5)
    b += circle(37, 24, 16, P["metal"]) + circle(37, 24, 12, P["ice"], INK, 2)
    b += hi("M29,20 C30,16 33,14 36,13", 0.85, 2.5)
    return b


def nail():
    b = path("M26,13 L34,13 L34,44 L30,56 L26,44 Z", P["metal"])
    b += rect(16, 6, 28, 8, P["metal"], 2)
    b += hi("M29,18 L29,42", 0.6, 2)
    return f'<g transform="rotate(40 30 31)">{b}</g>'


def wire():
    # The wire knot with the pin caught inside.
    b = shadow(30, 52, 20, 3.5)
    for k, (rx, ry, a) in enumerate(((18, 11, -20), (14, 16, 30), (19, 9, 70))):
        b += ellipse(30, 31, rx, ry, None, INK, 5).replace("/>", f' transform="rotate({a} 30 31)"/>')
        b += ellipse(30, 31, rx, ry, None, P["yellow"], 2).replace("/>", f' transform="rotate({a} 30 31)"/>')
    b += path("M44,40 L54,50", None, INK, 5) + path("M44,40 L54,50", None, P["yellow"], 2)
    b += circle(30, 31, 2.5, P["red"])
    return b


def scroll():
    # A rolled sheet with small clocks on it: the clue of the six dials.
    b = rect(10, 14, 40, 34, P["cream"], 1)
    b += ellipse(10, 31, 4, 17, P["woodl"]) + ellipse(50, 31, 4, 17, P["woodl"])
    for k, h in enumerate((9, 7, 1)):
        b += circle(19 + k * 11, 31, 4.4, P["snow"], INK, 1.4)
        a = math.radians(h * 30 - 90)
        b += line(19 + k * 11, 31, 19 + k * 11 + 3.5 * math.cos(a), 31 + 3.5 * math.sin(a), P["red"], 1.6)
    return b


# id -> (file stem, drawing, lies along the diagonal (rotated to lie flat in wide boxes))
ITEMS = {
    1: ("knife", knife, True), 2: ("paper", paper, False), 3: ("key", key, False),
    4: ("wood1", lambda: wood(1), False), 5: ("wood2", lambda: wood(2), False), 6: ("wood3", lambda: wood(3), False),
    7: ("wood4", lambda: wood(4), False), 8: ("iron", iron, True), 9: ("round", round_, False),
    10: ("symbol", symbol_piece, False), 11: ("red", lambda: colour(P["red"]), False),
    12: ("pink", lambda: colour(P["pink"]), False), 13: ("yellow1", lambda: colour(P["yellow"]), False),
    14: ("reserved", pine_cone, False), 15: ("reserved", mitten, False), 16: ("cutter", cutter, False),
    17: ("egg", egg, False), 18: ("axe", axe, True), 19: ("ambi", ambi, False), 20: ("bowl", bowl, False),
    21: ("stick", stick, True), 22: ("lamp", lamp, False), 23: ("bug", bug, False), 24: ("note", note, False),
    25: ("magnet", magnet, False), 26: ("sissor", scissors, False), 27: ("tool", tongs, True),
    28: ("game", game, False), 29: ("rope", rope, False), 30: ("rice", rice, False), 31: ("pot", oil_pot, False),
    32: ("ladder", ladder, True), 33: ("fire", torch, True), 34: ("drim", drum, False), 35: ("tool2", hook_tool, True),
    36: ("broom", broom, True), 37: ("shavel", shovel, True), 38: ("hammer", hammer, True),
    39: ("flower1", lambda: flower(P["red"]), False), 40: ("flower2", lambda: flower(P["pink"]), False),
    41: ("flower3", lambda: flower(P["yellow"]), False), 42: ("yellow", bow, False), 43: ("arrow", arrow, True),
    44: ("crowbar", crowbar, True), 45: ("bottle", bottle, False), 46: ("box", small_box, False),
    47: ("yellowstick", yellow_stick, True), 48: ("tool4", ice_pick, True), 49: ("spary", spray, False),
    50: ("stone1", lambda: stone(1), False), 51: ("stone2", lambda: stone(2), False),
    52: ("stone3", lambda: stone(3), False), 53: ("stone4", lambda: stone(4), False),
    54: ("stone5", lambda: stone(5), False), 55: ("lase", lace, False), 56: ("blade", saw_blade, False),
    57: ("key1", exit_key, True), 58: ("pin", pin, True), 59: ("ropehook", rope_hook, False),
    60: ("vill", strung_bow, False), 61: ("spoon", spoon, True), 62: ("lens", lens, False), 63: ("nail", nail, True),
    64: ("kambi", wire, False), 65: ("paper1", scroll, False),
}


def file_of(item_id):
    return f"items/item{item_id:02d}_{ITEMS[item_id][0]}.svg"


def body(item_id):
    return ITEMS[item_id][1]()


def fitted(item_id, w, h, margin=0.0, rot=None):
    """The item's drawing fitted into a w x h box: long items turn to lie along a wide or tall box."""
    stem, draw, diag = ITEMS[item_id]
    aspect = w / h
    if rot is None:
        rot = 0
        if diag and aspect > 1.3:
            rot = 45
        elif diag and aspect < 0.77:
            rot = -45
    ext_w, ext_h = (60, 60)
    if rot in (45, -45):
        ext_w, ext_h = (78, 34) if rot == 45 else (34, 78)
    s = min((w * (1 - margin)) / ext_w, (h * (1 - margin)) / ext_h)
    return (f'<g transform="translate({f(w/2)},{f(h/2)}) scale({f(s)}) rotate({rot}) translate(-30,-30)">'
            f'{draw()}</g>')


def write_items(write):
    for item_id in ITEMS:
        write(file_of(item_id), svg(60, 60, body(item_id)))
