"""The screens and controls around the scenes: start-up, title, instruction and closing screens,
buttons, arrows, pause, fade curtain, the inventory bar and the close-up panel's card."""
import math
import random

from style import (INK, P, circle, digits, ellipse, empty, f, hi, line, path, poly, rect, shade_rect, shadow,
                   star_points, svg, symbol, vgrad)
import items
import ending_art


# ------------------------------------------------------------------ a winter evening outside the cabin

def pine(x, y, h, col=None, snow=True):
    col = col or P["green"]
    w = h * 0.5
    b = rect(x - h * 0.04, y - h * 0.12, h * 0.08, h * 0.14, P["woodd"], 0, INK, 2)
    for k in range(3):
        top = y - h + k * h * 0.25
        bw = w * (0.55 + k * 0.22)
        bot = top + h * 0.42
        b += poly([(x, top), (x + bw / 2, bot), (x - bw / 2, bot)], col, INK, 2)
        if snow:
            b += path(f"M{f(x - bw*0.18)},{f(top + h*0.13)} L{f(x)},{f(top)} L{f(x + bw*0.18)},{f(top + h*0.13)} "
                      f"Q{f(x)},{f(top + h*0.17)} {f(x - bw*0.18)},{f(top + h*0.13)} Z", P["snow"], None)
    return b


def flakes(w, h, n, seed, r=(1.2, 2.6), opacity=0.85):
    rnd = random.Random(seed)
    return "".join(circle(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(*r), P["snow"], None,
                          extra=f'fill-opacity="{opacity}"') for _ in range(n))


def cabin(x, y, s=1.0, door_open=False):
    """The cabin, its base at (x, y), about 300 wide at s = 1."""
    def X(v):
        return x + v * s

    def Y(v):
        return y + v * s
    b = shadow(x, Y(6), 170 * s, 12 * s, 0.25)
    b += rect(X(-140), Y(-150), 280 * s, 150 * s, P["wood"], 0)
    for k in range(1, 7):
        b += line(X(-140), Y(-k * 21.4), X(140), Y(-k * 21.4), P["woodd"], 2)
    b += rect(X(60), Y(-250), 34 * s, 70 * s, P["metal"], 2)
    b += rect(X(56), Y(-258), 42 * s, 12 * s, P["metal"], 2)
    b += poly([(X(-170), Y(-140)), (X(0), Y(-250)), (X(170), Y(-140))], P["woodd"])
    b += path(f"M{f(X(-176))},{f(Y(-136))} L{f(X(0))},{f(Y(-256))} L{f(X(176))},{f(Y(-136))} "
              f"L{f(X(160))},{f(Y(-128))} Q{f(X(120))},{f(Y(-148))} {f(X(80))},{f(Y(-132))} "
              f"Q{f(X(30))},{f(Y(-150))} {f(X(-20))},{f(Y(-134))} Q{f(X(-80))},{f(Y(-150))} {f(X(-160))},{f(Y(-128))} Z",
              P["snow"])
    # door
    if door_open:
        b += rect(X(-28), Y(-96), 56 * s, 96 * s, P["yellow"], 0)
        b += poly([(X(-28), Y(-96)), (X(-52), Y(-104)), (X(-52), Y(8)), (X(-28), Y(0))], P["woodd"])
    else:
        b += rect(X(-28), Y(-96), 56 * s, 96 * s, P["woodd"], 3 * s)
        b += circle(X(16), Y(-48), 3.5 * s, P["yellow"])
    # lit windows
    for wx in (-100, 62):
        b += rect(X(wx), Y(-110), 40 * s, 40 * s, P["yellow"], 2)
        b += line(X(wx + 20), Y(-110), X(wx + 20), Y(-70), INK, 2.5) + line(X(wx), Y(-90), X(wx + 40), Y(-90), INK, 2.5)
        b += path(f"M{f(X(wx-4))},{f(Y(-112))} Q{f(X(wx+20))},{f(Y(-120))} {f(X(wx+44))},{f(Y(-112))}", None, P["snow"], 5 * s)
    b += path(f"M{f(X(-150))},{f(Y(2))} Q{f(X(-60))},{f(Y(-16))} {f(X(-30))},{f(Y(2))} M{f(X(30))},{f(Y(2))} "
              f"Q{f(X(90))},{f(Y(-14))} {f(X(150))},{f(Y(2))}", P["snow"], INK, 2)
    return b


def outdoor(w=800, h=480, ground=380, seed=3, door_open=False, cabin_at=(560, 390), cabin_s=0.95, moon=(120, 80)):
    defs = vgrad("sky", P["night"], "#8b8fb8", [(0, P["night"]), (0.7, "#6f6f9e"), (1, "#b0a8c4")])
    b = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
    b += circle(moon[0], moon[1], 34, P["snow"], None, extra='fill-opacity="0.2"') + circle(moon[0], moon[1], 24, P["cream"], INK, 2.5)
    b += flakes(w, ground, 50, seed, (0.8, 1.6), 0.6)
    b += path(f"M0,{ground-40} Q{w*0.2},{ground-90} {w*0.45},{ground-50} Q{w*0.7},{ground-110} {w},{ground-60} L{w},{h} L0,{h} Z",
              "#c9cde0", None)
    rnd = random.Random(seed)
    for k in range(14):
        x = rnd.uniform(0, w)
        b += pine(x, ground - 30 + rnd.uniform(-10, 10), rnd.uniform(60, 100), "#3f7550")
    b += path(f"M0,{ground} Q{w*0.3},{ground-24} {w*0.6},{ground-6} Q{w*0.8},{ground+4} {w},{ground-14} L{w},{h} L0,{h} Z",
              P["snow"], INK, 2.5)
    b += cabin(cabin_at[0], cabin_at[1], cabin_s, door_open)
    b += pine(w - 40, ground + 30, 170) + pine(40, ground + 40, 150)
    b += flakes(w, h, 70, seed + 1, (1.3, 3), 0.9)
    return b, defs


def logo(cx, cy, height):
    """The word of the title, drawn as shapes: snow-white letters on a dark outline."""
    b = digits("ESCAPE", cx + 3, cy + 4, height, INK, height * 0.22, under=None)
    b += digits("ESCAPE", cx, cy, height, P["snow"], height * 0.16, under=INK)
    return b


def sign(x, y, w, h, fill=None):
    """A wooden plank sign with two nails."""
    fill = fill or P["wood"]
    b = shade_rect(x + 4, y + 6, w, h, 0.3, 10)
    b += rect(x, y, w, h, fill, 10)
    b += line(x + 12, y + h * 0.5, x + w - 12, y + h * 0.5, P["woodd"], 1.5)
    b += circle(x + 14, y + 12, 3, P["metal"], INK, 1.5) + circle(x + w - 14, y + 12, 3, P["metal"], INK, 1.5)
    return b


def startup_screen():
    b, d = outdoor(seed=7)
    b += sign(200, 150, 400, 120)
    b += logo(400, 210, 64)
    return svg(800, 480, b, d)


def intro_card():
    b = rect(2, 2, 396, 76, P["woodd"], 14) + rect(10, 10, 380, 60, P["wood"], 10, INK, 2)
    for k in range(5):
        cx = 110 + k * 45
        b += snowflake(cx, 40, 12, P["snow"])
    return svg(400, 80, b)


def snowflake(cx, cy, r, col, sw=3):
    b = ""
    for k in range(3):
        a = math.radians(k * 60)
        dx, dy = r * math.cos(a), r * math.sin(a)
        b += line(cx - dx, cy - dy, cx + dx, cy + dy, INK, sw + 2.2) 
    for k in range(3):
        a = math.radians(k * 60)
        dx, dy = r * math.cos(a), r * math.sin(a)
        b += line(cx - dx, cy - dy, cx + dx, cy + dy, col, sw)
    return b


def intro_progress():
    return svg(300, 14, rect(1.5, 1.5, 297, 11, P["yellow"], 5.5, INK, 2))


# The title's sign stands apart from its backdrop, above the snow and its slideshow of pictures.
TITLE_SIGN_BOX = (104, 18, 470, 118)


def title_screen():
    """The title's backdrop, shown until the snow's first slideshow picture has faded in."""
    b, d = outdoor(seed=11, cabin_at=(600, 400), cabin_s=0.6, moon=(720, 70))
    return svg(800, 480, b, d)


def title_sign():
    x, y, w, h = TITLE_SIGN_BOX
    b = sign(110 - x, 24 - y, 450, 100) + logo(335 - x, 74 - y, 56)
    return svg(w, h, b)


def button(w, h, fill, icon, dim=False):
    b = shade_rect(3, 5, w - 6, h - 6, 0.35, h * 0.3)
    b += rect(2, 2, w - 6, h - 7, fill, h * 0.3)
    b += path(f"M{f(h*0.3)},{f(8)} L{f(w - h*0.3 - 4)},{f(8)}", None, P["snow"], 3, 'stroke-opacity="0.45"')
    b += icon
    if dim:
        b += rect(2, 2, w - 6, h - 7, "#6f6f80", h * 0.3, None, extra='fill-opacity="0.55"')
    return svg(w, h, b)


def play_tri(cx, cy, r, col=None):
    col = col or P["snow"]
    return poly([(cx - r * 0.7, cy - r), (cx + r, cy), (cx - r * 0.7, cy + r)], col, INK, 3)


def play_button():
    return button(160, 60, P["green"], play_tri(78, 27, 15))


def continue_button(active):
    icon = play_tri(64, 27, 13) + play_tri(90, 27, 13)
    return button(160, 60, P["blue"] if active else P["metal"], icon, dim=not active)


def next_button():
    icon = path("M40,26 L90,26 M76,12 L94,26 L76,40", None, INK, 9) + path("M40,26 L90,26 M76,12 L94,26 L76,40", None, P["snow"], 5)
    return button(140, 56, P["green"], icon)


def again_button():
    d = "M108,18 C101,10 79,10 72,24 C66,38 80,48 92,46 C100,45 106,40 108,34"
    icon = path(d, None, INK, 9) + path(d, None, P["snow"], 5)
    icon += poly([(98, 8), (116, 16), (102, 28)], P["snow"], INK, 2.5)
    return button(180, 60, P["yellow"], icon)


def countdown_badge():
    """Behind the advert countdown: a cream tag like the scene's own, with an hourglass that says
    the number counts down to the next break; the number itself is the library's text, in ink."""
    b = rect(1.5, 1.5, 73, 23, P["cream"], 8, INK, 2)
    glass = "M9,5 L21,5 L21,7 C21,11 16,12 16,13 C16,14 21,15 21,19 L21,21 L9,21 L9,19 C9,15 14,14 14,13 C14,12 9,11 9,7 Z"
    b += path(glass, P["ice"], INK, 1.8)
    b += path("M11.5,19.5 Q15,16.5 18.5,19.5 Z", P["yellow"], None) + path("M12,8 L18,8 L15,11 Z", P["yellow"], None)
    b += line(8, 5, 22, 5, P["wood"], 2.5) + line(8, 21, 22, 21, P["wood"], 2.5)
    return svg(76, 26, b)


def round_button(fill, icon, size=40):
    b = circle(size / 2, size / 2 + 1.5, size / 2 - 2, INK, None, extra='fill-opacity="0.35"')
    b += circle(size / 2, size / 2, size / 2 - 2.5, fill)
    b += icon
    return svg(size, size, b)


def pause_button(paused):
    if paused:
        return round_button(P["green"], play_tri(21.5, 20, 9))
    icon = rect(13, 11, 5, 18, P["snow"], 1.5, INK, 2) + rect(22, 11, 5, 18, P["snow"], 1.5, INK, 2)
    return round_button(P["blue"], icon)


def rate_button():
    return round_button(P["yellow"], poly(star_points(20, 21, 12, 0.45), P["snow"], INK, 2.2))


def settings_button():
    # A cog: the settings.
    pts = []
    for k in range(16):
        a = math.radians(k * 22.5)
        r = 12.5 if k % 2 == 0 else 9
        pts.append((20 + r * math.cos(a), 20 + r * math.sin(a)))
    icon = poly(pts, P["snow"], INK, 2) + circle(20, 20, 4, P["metal"], INK, 1.8)
    return round_button(P["night"], icon)


def walkthrough_button():
    # A light bulb: the hint.
    icon = path("M20,8 C13,8 10,13 10,17 C10,21 13,23 15,26 L25,26 C27,23 30,21 30,17 C30,13 27,8 20,8 Z", P["snow"], INK, 2.2)
    icon += rect(15, 26, 10, 6, P["metal"], 1.5, INK, 2)
    return round_button(P["green"], icon)


def arrow(w, h, direction):
    """A big chevron on a round plate; direction is the way it points."""
    s = min(w, h)
    cx, cy = w / 2, h / 2
    rot = {"right": 0, "down": 90, "left": 180, "up": 270}[direction]
    plate = ellipse(cx, cy + 2, w / 2 - 3, h / 2 - 3, INK, None, extra='fill-opacity="0.3"')
    plate += ellipse(cx, cy, w / 2 - 3, h / 2 - 3, P["yellow"], INK, 2.5)
    d = f"M{f(cx - s*0.12)},{f(cy - s*0.24)} L{f(cx + s*0.16)},{f(cy)} L{f(cx - s*0.12)},{f(cy + s*0.24)}"
    chev = path(d, None, INK, s * 0.2) + path(d, None, P["snow"], s * 0.11)
    return svg(w, h, plate + f'<g transform="rotate({rot} {f(cx)} {f(cy)})">{chev}</g>')


def fade_curtain():
    return svg(800, 480, f'<rect width="800" height="480" fill="{P["night"]}"/>')


def pause_overlay():
    b = f'<rect width="800" height="480" fill="{P["night"]}" fill-opacity="0.72"/>'
    b += flakes(800, 480, 60, 5, (1, 2.6), 0.7)
    b += circle(400, 240, 70, P["blue"], INK, 4)
    b += rect(372, 200, 20, 80, P["snow"], 5, INK, 3) + rect(408, 200, 20, 80, P["snow"], 5, INK, 3)
    return svg(800, 480, b)


def resume_button():
    return round_button(P["green"], play_tri(21.5, 20, 9))


def game_screen():
    """The frame around the scene area: a dark timber wall, the header for the clock, the banner strip."""
    b = f'<rect width="800" height="480" fill="{P["woodd"]}"/>'
    for k in range(0, 480, 24):
        b += line(0, k, 800, k, INK, 1.2, 'stroke-opacity="0.35"')
    b += rect(96, 6, 698, 418, INK, 6, None)
    b += rect(430, 4, 150, 32, INK, 10, None, extra='fill-opacity="0.6"')
    b += rect(0, 430, 800, 50, INK, 0, None, extra='fill-opacity="0.55"')
    return svg(800, 480, b)


def closing_screen():
    """The yard at night with the cabin's door open: the sign over the words that the player
    escaped, the plaque of the score, the card of the time and the best, and the prints of the
    walk out of the door (ending_art), the figure itself being a clip of its own."""
    b, d = outdoor(seed=21, door_open=True, cabin_at=(600, 395), cabin_s=0.8)
    b += sign(180, 14, 440, 100, P["wood"])
    b += logo(400, 66, 48)
    # The score plaque under the text field of the total, with a star.
    b += shade_rect(244, 190, 318, 84, 0.3, 16)
    b += rect(240, 184, 320, 84, P["cream"], 16)
    b += poly(star_points(214, 226, 30, 0.45), P["yellow"], INK, 3)
    # The card of the time taken and the best on this device.
    b += shade_rect(204, 284, 396, 66, 0.3, 14)
    b += rect(200, 278, 400, 66, P["cream"], 14)
    b += line(220, 311, 580, 311, P["woodl"], 1.5)
    b += ending_art.footprints()
    return svg(800, 480, b, d)


def instruction_screen():
    """How to play, in four pictures: look closer, pick up, drag from the bar, go on by the arrows."""
    b = f'<rect width="800" height="480" fill="{P["woodd"]}"/>'
    for k in range(0, 480, 24):
        b += line(0, k, 800, k, INK, 1.2, 'stroke-opacity="0.35"')
    b += rect(40, 30, 720, 300, P["cream"], 20)
    cards = [(60, 50), (235, 50), (410, 50), (585, 50)]
    for k, (x, y) in enumerate(cards):
        b += rect(x, y, 155, 200, P["snow"], 14, INK, 2.5)
        b += circle(x + 24, y + 24, 15, P["yellow"], INK, 2.5) + digits(str(k + 1), x + 24, y + 24, 16, INK, 2.6)
    # 1: a tap on a box zooms in (magnifier over a chest).
    x, y = 60, 50
    b += rect(x + 40, y + 110, 80, 56, P["wood"], 4) + rect(x + 40, y + 98, 80, 18, P["woodl"], 3)
    b += circle(x + 100, y + 100, 30, P["ice"], INK, 3) + line(x + 121, y + 121, x + 138, y + 138, INK, 9)
    b += hand(x + 70, y + 150)
    # 2: a tap on a lying item sends it to the bar.
    x = 235
    b += items.fitted(1, 70, 40).replace("<g transform=\"translate(", f"<g transform=\"translate({x+30},{y+120}) translate(", 1)
    b += path(f"M{x+70},{y+120} Q{x+100},{y+60} {x+130},{y+80}", None, INK, 3, 'stroke-dasharray="6 6"')
    b += rect(x + 112, y + 70, 34, 90, P["woodd"], 6) + rect(x + 117, y + 76, 24, 24, P["cream"], 4, INK, 2)
    b += hand(x + 60, y + 158)
    # 3: drag from the bar onto a spot.
    x = 410
    b += rect(x + 12, y + 60, 34, 120, P["woodd"], 6) + rect(x + 17, y + 70, 24, 24, P["cream"], 4, INK, 2)
    b += items.fitted(38, 40, 40).replace("<g transform=\"translate(", f"<g transform=\"translate({x+9},{y+62}) translate(", 1)
    b += path(f"M{x+48},{y+86} Q{x+90},{y+70} {x+112},{y+120}", None, INK, 3, 'stroke-dasharray="6 6"')
    b += poly([(x + 104, y + 118), (x + 118, y + 130), (x + 120, y + 112)], INK, None)
    b += rect(x + 96, y + 136, 50, 40, P["wood"], 4)
    b += hand(x + 122, y + 160)
    # 4: the arrows lead to the next room.
    x = 585
    b += rect(x + 35, y + 70, 86, 100, P["ice"], 6) + rect(x + 60, y + 110, 36, 60, P["woodd"], 3)
    for (ax, ay, rot) in ((x + 18, y + 120, 180), (x + 138, y + 120, 0), (x + 78, y + 58, 270)):
        d = f"M{ax-6},{ay-10} L{ax+6},{ay} L{ax-6},{ay+10}"
        b += f'<g transform="rotate({rot} {ax} {ay})">' + path(d, None, INK, 8) + path(d, None, P["yellow"], 4) + "</g>"
    # the goal, under the four cards: the exit key opens the door to the snow
    b += items.fitted(57, 50, 50).replace('<g transform="translate(', '<g transform="translate(270,266) translate(', 1)
    b += path("M330,292 L380,292 M366,280 L382,292 L366,304", None, INK, 5)
    b += rect(400, 268, 50, 54, P["yellow"], 3) + poly([(400, 268), (388, 264), (388, 326), (400, 322)], P["woodd"])
    b += path("M404,314 Q425,300 446,314 L446,322 L404,322 Z", P["snow"], None)
    b += rect(394, 261, 62, 7, P["wood"], 2)
    b += flakes(800, 480, 40, 9, (1, 2.4), 0.6)
    return svg(800, 480, b)


def hand(x, y):
    """A pointing hand whose fingertip is at (x, y)."""
    d = (f"M{x},{y} C{x-4},{y} {x-6},{y+3} {x-6},{y+7} L{x-6},{y+22} C{x-10},{y+18} {x-17},{y+19} {x-17},{y+25} "
         f"C{x-12},{y+32} {x-8},{y+40} {x-2},{y+46} L{x+18},{y+46} C{x+22},{y+40} {x+24},{y+34} {x+24},{y+28} "
         f"L{x+24},{y+18} C{x+24},{y+14} {x+18},{y+13} {x+17},{y+17} C{x+17},{y+12} {x+11},{y+11} {x+10},{y+15} "
         f"C{x+10},{y+10} {x+4},{y+10} {x+4},{y+14} L{x+4},{y+4} C{x+4},{y+1} {x+2},{y} {x},{y} Z")
    return path(d, P["snow"], INK, 2.5) + f'<circle cx="{x}" cy="{y}" r="9" fill="none" stroke="{P["red"]}" stroke-width="2.5"/>'


# ------------------------------------------------------------------ the inventory bar

def bar_column():
    b = rect(0, 0, 80, 480, P["woodd"], 0, None)
    for y in range(0, 480, 30):
        b += line(4, y + 15, 76, y + 15, INK, 1.2, 'stroke-opacity="0.4"')
    b += line(78.5, 0, 78.5, 480, INK, 3)
    b += line(3, 0, 3, 480, P["wood"], 2)
    return svg(80, 480, b)


def bar_cap_top():
    b = rect(0, 0, 80, 78, P["wood"], 0, None) + line(0, 76.5, 80, 76.5, INK, 3) + line(78.5, 0, 78.5, 78, INK, 3)
    b += path("M0,70 Q20,62 40,70 Q60,78 80,68 L80,78 L0,78 Z", P["snow"], None)
    return svg(80, 78, b)


def bar_cap_bottom():
    b = rect(0, 0, 80, 60, P["wood"], 0, None) + line(0, 1.5, 80, 1.5, INK, 3) + line(78.5, 0, 78.5, 60, INK, 3)
    b += snowflake(40, 32, 12, P["snow"], 3)
    return svg(80, 60, b)


def bar_slot():
    b = rect(2, 2, 56, 56, P["cream"], 10, INK, 2.5)
    b += rect(6, 6, 48, 48, None, 7, P["woodl"], 1.5)
    return svg(60, 60, b)


def bar_arrow(direction):
    b = rect(2, 4, 33, 54, P["yellow"], 8)
    rot = 0 if direction == "up" else 180
    d = "M9,37 L18.5,25 L28,37"
    b += f'<g transform="rotate({rot} 18.5 31)">' + path(d, None, INK, 8) + path(d, None, P["snow"], 4) + "</g>"
    return svg(37, 62, b)


def counter_badge():
    return svg(22, 22, circle(11, 11, 9.5, P["red"], INK, 2))


# The examine card: one size for every item, clear of the bar's column, the arrows and the
# clock and controls along the top (the panel stands open at (440, 230)).
PANEL_CARD = (540, 330)


def panel_card():
    w, h = PANEL_CARD
    b = shade_rect(8, 10, w - 8, h - 10, 0.4, 24)
    b += rect(3, 3, w - 12, h - 12, P["wood"], 22)
    b += rect(16, 16, w - 38, h - 38, P["cream"], 14, INK, 2.5)
    for (x, y) in ((28, 28), (w - 34, 28), (28, h - 34), (w - 34, h - 34)):
        b += circle(x, y, 4, P["metal"], INK, 1.5)
    return svg(w, h, b)


def panel_close():
    b = circle(22, 23.5, 19, INK, None, extra='fill-opacity="0.35"') + circle(22, 22, 19, P["red"])
    d = "M15,15 L29,29 M29,15 L15,29"
    b += path(d, None, INK, 7.5) + path(d, None, P["snow"], 4)
    return svg(44, 44, b)


# The tag that names a bar item beside the pointer.
NAME_TIP = (180, 30)


def name_tip():
    w, h = NAME_TIP
    b = shade_rect(3, 4, w - 3, h - 4, 0.35, 9)
    b += rect(1, 1, w - 4, h - 4, P["cream"], 8, INK, 2)
    return svg(w, h, b)


def write_shell(write):
    write("shell/startup_screen.svg", startup_screen())
    write("shell/intro_card.svg", intro_card())
    write("shell/intro_progress.svg", intro_progress())
    write("shell/title_screen.svg", title_screen())
    write("shell/title_sign.svg", title_sign())
    write("shell/instruction_screen.svg", instruction_screen())
    write("shell/game_screen.svg", game_screen())
    write("shell/closing_screen.svg", closing_screen())
    ending_art.write_ending(write)
    write("shell/play_button.svg", play_button())
    write("shell/continue_active.svg", continue_button(True))
    write("shell/continue_inactive.svg", continue_button(False))
    write("shell/next_button.svg", next_button())
    write("shell/again_button.svg", again_button())
    write("shell/pause_button.svg", pause_button(False))
    write("shell/pause_button_paused.svg", pause_button(True))
    write("shell/resume_button.svg", resume_button())
    write("shell/rate_button.svg", rate_button())
    write("shell/walkthrough_button.svg", walkthrough_button())
    write("shell/settings_button.svg", settings_button())
    write("shell/arrow_left.svg", arrow(50, 60, "left"))
    write("shell/arrow_right.svg", arrow(50, 60, "right"))
    write("shell/arrow_up.svg", arrow(60, 50, "up"))
    write("shell/arrow_down.svg", arrow(60, 50, "down"))
    write("shell/countdown_badge.svg", countdown_badge())
    write("shell/fade_curtain.svg", fade_curtain())
    write("shell/pause_overlay.svg", pause_overlay())
    write("items/bar_column.svg", bar_column())
    write("items/bar_cap_top.svg", bar_cap_top())
    write("items/bar_cap_bottom.svg", bar_cap_bottom())
    write("items/bar_slot.svg", bar_slot())
    write("items/bar_arrow_back.svg", bar_arrow("up"))
    write("items/bar_arrow_more.svg", bar_arrow("down"))
    write("items/counter_badge.svg", counter_badge())
    write("items/panel_card.svg", panel_card())
    write("items/panel_close.svg", panel_close())
    write("items/name_tip.svg", name_tip())
    write("items/hit_area.svg", empty(100, 100))


# ------------------------------------------------------------------ snow: flake samples and the slideshow's pictures

def flake(kind):
    """Flake samples for the snow effect: a soft round flake, a six-armed crystal, a small star."""
    if kind == 1:
        return svg(12, 12, circle(6, 6, 5, P["snow"], None) + circle(6, 6, 5, None, P["ice"], 1))
    if kind == 2:
        b = ""
        for k in range(3):
            a = math.radians(k * 60)
            b += line(12 - 10 * math.cos(a), 12 - 10 * math.sin(a), 12 + 10 * math.cos(a), 12 + 10 * math.sin(a), P["snow"], 2.4)
        return svg(24, 24, b + circle(12, 12, 2.5, P["snow"], None))
    return svg(16, 16, poly(star_points(8, 8, 7, 0.42, 6), P["snow"], None))


def snow_background(kind):
    if kind == "winter_night":
        b, d = outdoor(seed=61, cabin_at=(560, 396), cabin_s=0.7, moon=(660, 90))
    else:
        d = vgrad("sky", "#7f8fbc", "#d6deec")
        b = '<rect width="800" height="480" fill="url(#sky)"/>'
        rnd = random.Random(71)
        for row, (y, hgt, col) in enumerate(((300, 110, "#6f8f86"), (360, 150, "#3f7550"), (470, 230, P["green"]))):
            for k in range(9 + row * 2):
                b += pine(rnd.uniform(-20, 820), y + rnd.uniform(-12, 12), hgt * rnd.uniform(0.8, 1.15), col)
        b += path("M0,440 Q200,420 400,438 Q600,452 800,430 L800,480 L0,480 Z", P["snow"], INK, 2.5)
    return svg(800, 480, b, d)


def write_snow(write):
    for k in (1, 2, 3):
        write(f"effects/flake_{k}.svg", flake(k))
    write("../snow/winter_night.svg", snow_background("winter_night"))
    write("../snow/snowy_forest.svg", snow_background("snowy_forest"))
