"""Popups, advert cards and links: told by icons, since a picture carries no words."""
import math

from style import INK, P, circle, ellipse, f, line, path, poly, rect, shade_rect, star_points, svg, symbol
from shell import button, flakes, outdoor, play_tri, round_button, sign, logo, snowflake, cabin


def dim():
    return svg(800, 480, f'<rect width="800" height="480" fill="{P["night"]}" fill-opacity="0.7"/>')


def panel(w, h, head=P["blue"]):
    b = shade_rect(6, 8, w - 8, h - 8, 0.4, 20)
    b += rect(2, 2, w - 8, h - 8, P["cream"], 18)
    b += path(f"M2,20 Q2,2 20,2 L{w-24},2 Q{w-6},2 {w-6},20 L{w-6},46 L2,46 Z", head, INK, 2.5)
    return b


def signal_icon(cx, cy, s, crossed):
    b = ""
    for k in range(4):
        h = (k + 1) * 9 * s
        b += rect(cx - 24 * s + k * 13 * s, cy + 18 * s - h, 9 * s, h, P["snow"] if not crossed or k < 1 else P["metal"], 2 * s, INK, 2.5)
    if crossed:
        b += line(cx - 30 * s, cy - 22 * s, cx + 30 * s, cy + 22 * s, INK, 10 * s) + line(cx - 30 * s, cy - 22 * s, cx + 30 * s, cy + 22 * s, P["red"], 6 * s)
    return b


def offline_panel():
    b = panel(400, 240, P["red"])
    b += signal_icon(200, 120, 1.4, True)
    return svg(400, 240, b)


def new_game_panel():
    """Asked before play throws a saved game away: the saved game (the continue button's two
    triangles on blue) struck out, an arrow, and a fresh start (the play button's green)."""
    b = panel(400, 240, P["red"])
    b += rect(70, 80, 100, 70, P["blue"], 14) + play_tri(106, 115, 13) + play_tri(134, 115, 13)
    x = "M82,70 L158,160 M158,70 L82,160"
    b += path(x, None, INK, 13) + path(x, None, P["red"], 8)
    b += path("M186,115 L222,115 M210,102 L224,115 L210,128", None, INK, 6)
    b += rect(236, 80, 100, 70, P["green"], 14) + play_tri(284, 115, 15)
    return svg(400, 240, b)


def bulb(cx, cy, s):
    b = path(f"M{f(cx)},{f(cy-30*s)} C{f(cx-20*s)},{f(cy-30*s)} {f(cx-26*s)},{f(cy-14*s)} {f(cx-26*s)},{f(cy-4*s)} "
             f"C{f(cx-26*s)},{f(cy+8*s)} {f(cx-14*s)},{f(cy+14*s)} {f(cx-12*s)},{f(cy+22*s)} L{f(cx+12*s)},{f(cy+22*s)} "
             f"C{f(cx+14*s)},{f(cy+14*s)} {f(cx+26*s)},{f(cy+8*s)} {f(cx+26*s)},{f(cy-4*s)} C{f(cx+26*s)},{f(cy-14*s)} "
             f"{f(cx+20*s)},{f(cy-30*s)} {f(cx)},{f(cy-30*s)} Z", P["yellow"])
    b += rect(cx - 12 * s, cy + 22 * s, 24 * s, 12 * s, P["metal"], 3 * s)
    for k in range(5):
        a = math.radians(-150 + k * 30)
        b += line(cx + 34 * s * math.cos(a), cy - 4 * s + 34 * s * math.sin(a), cx + 44 * s * math.cos(a),
                  cy - 4 * s + 44 * s * math.sin(a), P["yellow"], 4 * s)
    return b


def screen_icon(cx, cy, s):
    b = rect(cx - 40 * s, cy - 28 * s, 80 * s, 56 * s, P["night"], 8 * s)
    b += play_tri(cx + 2 * s, cy, 14 * s)
    b += line(cx - 16 * s, cy + 36 * s, cx + 16 * s, cy + 36 * s, INK, 5 * s)
    return b


def walkthrough_panel():
    b = panel(420, 240, P["green"])
    b += bulb(140, 112, 1.15)
    b += path("M200,112 L240,112 M228,99 L242,112 L228,125", None, INK, 6)
    b += screen_icon(310, 106, 1.1)
    return svg(420, 240, b)


def check_button(w, h, ok=True):
    if ok:
        d = f"M{w*0.38},{h*0.5} L{w*0.47},{h*0.66} L{w*0.63},{h*0.3}"
        icon = path(d, None, INK, 9) + path(d, None, P["snow"], 5)
        return button(w, h, P["green"], icon)
    d = f"M{w*0.42},{h*0.3} L{w*0.56},{h*0.66} M{w*0.56},{h*0.3} L{w*0.42},{h*0.66}"
    icon = path(d, None, INK, 9) + path(d, None, P["snow"], 5)
    return button(w, h, P["red"], icon)


def break_card(video):
    b, d = outdoor(seed=31, cabin_at=(400, 400), cabin_s=0.7)
    b += f'<rect width="800" height="480" fill="{P["night"]}" fill-opacity="0.55"/>'
    b += panel(360, 220, P["yellow"]).replace("<rect", '<rect', 1)
    inner = panel(360, 220, P["yellow"])
    b = b.replace(inner, "")
    b += f'<g transform="translate(220,120)">{inner}</g>'
    if video:
        b += screen_icon(400, 205, 1.2)
    else:
        # An hourglass: the game waits a moment.
        b += path("M372,175 L428,175 L428,182 C428,200 408,204 408,210 C408,216 428,220 428,238 L428,245 L372,245 "
                  "L372,238 C372,220 392,216 392,210 C392,204 372,200 372,182 Z", P["ice"])
        b += path("M382,236 Q400,222 418,236 Z", P["yellow"], INK, 2) + path("M386,186 L414,186 L400,200 Z", P["yellow"], INK, 2)
        b += rect(365, 168, 70, 9, P["wood"], 3) + rect(365, 243, 70, 9, P["wood"], 3)
    b += rect(238, 254, 324, 20, P["night"], 8, INK, 2.5)
    return svg(800, 480, b, d)


def break_progress():
    return svg(316, 12, rect(1.5, 1.5, 313, 9, P["yellow"], 4.5, INK, 2))


def exit_button():
    b = circle(24, 25.5, 21, INK, None, extra='fill-opacity="0.35"') + circle(24, 24, 21, P["red"])
    d = "M17,15 A12,12 0 1 0 31,15"
    b += path(d, None, INK, 7.5) + path(d, None, P["snow"], 4)
    b += line(24, 10, 24, 24, INK, 7.5) + line(24, 10, 24, 24, P["snow"], 4)
    return svg(48, 48, b)


def more_game(k):
    """Four little covers of other games: a key, a lighthouse, a tent and a castle."""
    bg = [P["blue"], P["night"], P["green"], P["red"]][k - 1]
    b = rect(2, 2, 60, 60, bg, 12)
    if k == 1:
        b += circle(24, 24, 10, P["yellow"]) + circle(24, 24, 4, bg, INK, 2) + path("M31,31 L48,48 M42,42 L38,46 M46,46 L42,50", None, INK, 5)
        b += path("M31,31 L48,48", None, P["yellow"], 2.5)
    elif k == 2:
        b += poly([(26, 54), (29, 20), (35, 20), (38, 54)], P["snow"]) + rect(25, 12, 14, 10, P["yellow"], 2)
        b += line(29, 34, 35, 34, P["red"], 5) + path("M40,16 L58,10 L58,22 Z", P["yellow"], None, extra='fill-opacity="0.6"')
    elif k == 3:
        b += poly([(10, 52), (32, 14), (54, 52)], P["yellow"]) + poly([(26, 52), (32, 36), (38, 52)], P["woodd"])
        b += circle(48, 14, 5, P["snow"], INK, 2)
    else:
        b += rect(12, 26, 40, 28, P["metal"], 1) + rect(10, 18, 10, 12, P["metal"], 1) + rect(44, 18, 10, 12, P["metal"], 1)
        b += path("M27,54 L27,42 C27,36 37,36 37,42 L37,54 Z", P["woodd"])
    return svg(64, 64, b)


def more_games_panel():
    b = panel(340, 300, P["yellow"])
    b += poly(star_points(170, 24, 14, 0.45), P["snow"], INK, 2.2)
    b += poly(star_points(140, 26, 9, 0.45), P["snow"], INK, 2) + poly(star_points(200, 26, 9, 0.45), P["snow"], INK, 2)
    b += line(30, 200, 310, 200, P["woodl"], 2)
    # a heart over the yes/no row: enjoying the game?
    b += path("M170,232 C156,220 150,212 156,205 C161,200 168,203 170,208 C172,203 179,200 184,205 C190,212 184,220 170,232 Z",
              P["pink"], INK, 2.2).replace("M170,232", "M170,228")
    return svg(340, 300, b)


def rate_small_button():
    icon = "".join(poly(star_points(38 + k * 21, 18, 8, 0.45), P["snow"], INK, 1.8) for k in range(4))
    return button(140, 40, P["yellow"], icon)


def privacy_link():
    b = rect(1.5, 1.5, 117, 23, P["cream"], 8, INK, 2)
    b += path("M16,5 L25,8 L25,14 C25,18 21,21 16,22 C11,21 7,18 7,14 L7,8 Z", P["blue"], INK, 2)
    b += rect(13, 11, 6, 6, P["snow"], 1, INK, 1.5)
    for k in range(3):
        b += line(34, 8 + k * 5, 108 - k * 14, 8 + k * 5, P["woodl"], 2)
    return svg(120, 26, b)


def publisher_link():
    b = rect(1.5, 1.5, 167, 33, P["cream"], 10, INK, 2)
    for k in range(3):
        x = 20 + k * 44
        b += rect(x, 7, 34, 22, [P["blue"], P["green"], P["red"]][k], 4, INK, 2)
        b += play_tri(x + 18, 18, 6)
    return svg(170, 36, b)


# ------------------------------------------------------------------ house adverts

def house_banner():
    b = rect(0, 0, 800, 50, P["night"], 0, None)
    b += flakes(800, 50, 30, 4, (0.8, 1.8), 0.7)
    b += rect(8, 5, 40, 40, P["yellow"], 8) + path("M20,36 L20,20 L28,14 L36,20 L36,36 Z", P["wood"], INK, 2)
    b += rect(26, 28, 5, 8, P["woodd"], 0, INK, 1.5)
    for k in range(6):
        b += poly(star_points(330 + k * 26, 25, 9, 0.45), P["yellow"], INK, 1.8)
    b += line(0, 1, 800, 1, INK, 2)
    return svg(800, 50, b)


def house_button():
    return svg(120, 40, rect(2, 2, 116, 36, P["blue"], 12, INK, 2.5) + rect(8, 6, 104, 4, P["snow"], 2, None, extra='fill-opacity="0.35"'))


def house_close():
    b = circle(20, 21.5, 17, INK, None, extra='fill-opacity="0.35"') + circle(20, 20, 17, P["snow"])
    d = "M13,13 L27,27 M27,13 L13,27"
    b += path(d, None, INK, 5)
    return svg(40, 40, b)


def interstitial():
    """A poster of another escape game: a castle door in the snow with a golden key."""
    b, d = outdoor(seed=41, cabin_at=(620, 400), cabin_s=0.75, moon=(100, 90))
    b += f'<rect width="800" height="480" fill="{P["night"]}" fill-opacity="0.35"/>'
    b += rect(150, 90, 300, 300, P["metal"], 8)
    for r in range(6):
        for c in range(5):
            b += rect(150 + c * 60 + (30 if r % 2 else 0) - (30 if r % 2 and c == 4 else 0), 90 + r * 50, 60, 50, None, 0, INK, 1.5)
    b += path("M240,390 L240,250 C240,200 360,200 360,250 L360,390 Z", P["woodd"])
    b += circle(300, 310, 40, P["yellow"], INK, 3) + circle(300, 310, 12, P["woodd"], INK, 3)
    b += rect(30, 410, 120, 50, P["green"], 14) + play_tri(90, 434, 14)
    return svg(800, 480, b, d)


def rating_dialog():
    b = panel(400, 260, P["yellow"])
    for k in range(5):
        b += poly(star_points(120 + k * 40, 140, 16, 0.45), P["yellow"], INK, 2.2)
    return svg(400, 260, b)


def video_card():
    b = f'<rect width="800" height="480" fill="{P["night"]}"/>'
    b += rect(60, 60, 680, 340, "#24233f", 18)
    b += flakes(800, 480, 60, 13, (1, 2.5), 0.8)
    b += line(110, 310, 690, 310, P["snow"], 4, 'stroke-opacity="0.5"')
    b += rect(290, 440, 220, 32, P["cream"], 10)
    return svg(800, 480, b)


def video_reel():
    b = circle(50, 50, 46, P["metal"])
    for k in range(5):
        a = math.radians(k * 72 - 90)
        b += circle(50 + 26 * math.cos(a), 50 + 26 * math.sin(a), 10, P["night"], INK, 2.5)
    b += circle(50, 50, 7, P["snow"], INK, 2.5)
    return svg(100, 100, b)


def write_services(write):
    write("services/offline_dim.svg", dim())
    write("services/offline_panel.svg", offline_panel())
    write("services/walkthrough_panel.svg", walkthrough_panel())
    write("shell/new_game_panel.svg", new_game_panel())
    write("services/ok_button.svg", check_button(120, 44, True))
    write("services/yes_button.svg", check_button(120, 44, True))
    write("services/no_button.svg", check_button(120, 44, False))
    write("services/break_card.svg", break_card(False))
    write("services/break_video_card.svg", break_card(True))
    write("services/break_progress.svg", break_progress())
    write("services/exit_button.svg", exit_button())
    for k in range(1, 5):
        write(f"services/more_game_{k}.svg", more_game(k))
    write("services/more_games_panel.svg", more_games_panel())
    write("services/rate_small_button.svg", rate_small_button())
    write("services/privacy_link.svg", privacy_link())
    write("services/publisher_link.svg", publisher_link())
    write("house/banner.svg", house_banner())
    write("house/button.svg", house_button())
    write("house/close.svg", house_close())
    write("house/dim.svg", dim())
    write("house/interstitial.svg", interstitial())
    write("house/rating_dialog.svg", rating_dialog())
    write("house/video_card.svg", video_card())
    write("house/video_reel.svg", video_reel())
