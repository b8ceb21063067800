"""The closing screen's walk out of the cabin: the player's figure walking out of the open door and
waving, the light of the door, the stars that twinkle over the yard, and the ribbon of a new best.
The clip `EscapeWalk` (assets/library/shell.json) moves them; its keys are made by `walk_keys()`."""
import math

from style import INK, P, circle, ellipse, f, line, path, poly, rect, shadow, star_points, svg

# Where the figure's feet stand, in stage units: in the door of the closing screen's cabin, and at
# the end of the footprints it leaves in the snow.
DOOR = (600, 394)
STAND = (700, 456)
WALK_FRAMES = 72      # three seconds at 24 frames a second; the wave follows from frame 73 to the
                      # clip's last, 216, where everything rests (the still picture with fewer decorations)

FIGURE = (40, 80)     # the figure's box; its feet at the middle of the bottom edge


def footprints():
    """The prints from the door to where the figure stands, for the closing screen's backdrop."""
    b = ""
    for k in range(1, 6):
        t = k / 5.5
        x = DOOR[0] + (STAND[0] - DOOR[0]) * t
        y = DOOR[1] + 6 + (STAND[1] - DOOR[1]) * t
        side = -5 if k % 2 else 5
        b += ellipse(x + side, y, 6, 3.5, P["ice"], INK, 1.5)
    return b


def _figure(wave):
    """A child in a blue winter coat, a red bobble hat and a yellow scarf, seen from the front.
    With `wave`, its right arm (on the viewer's left) is left out: the clip draws it raised."""
    w, h = FIGURE
    cx = w / 2
    b = shadow(cx, h - 2, 15, 3.5, 0.3)
    # boots and legs
    b += rect(cx - 10, h - 20, 8, 16, P["night"], 2, INK, 2) + rect(cx + 2, h - 20, 8, 16, P["night"], 2, INK, 2)
    b += rect(cx - 12, h - 8, 11, 6, P["woodd"], 3, INK, 2) + rect(cx + 1, h - 8, 11, 6, P["woodd"], 3, INK, 2)
    # arms hanging at the sides
    if not wave:
        b += path(f"M{f(cx - 11)},{f(h - 44)} L{f(cx - 16)},{f(h - 26)}", None, INK, 8) + \
             path(f"M{f(cx - 11)},{f(h - 44)} L{f(cx - 16)},{f(h - 26)}", None, P["blue"], 4.5)
        b += circle(cx - 16, h - 25, 3.6, P["red"], INK, 1.8)
    b += path(f"M{f(cx + 11)},{f(h - 44)} L{f(cx + 16)},{f(h - 26)}", None, INK, 8) + \
         path(f"M{f(cx + 11)},{f(h - 44)} L{f(cx + 16)},{f(h - 26)}", None, P["blue"], 4.5)
    b += circle(cx + 16, h - 25, 3.6, P["red"], INK, 1.8)
    # the coat
    b += path(f"M{f(cx - 11)},{f(h - 46)} Q{f(cx)},{f(h - 50)} {f(cx + 11)},{f(h - 46)} L{f(cx + 13)},{f(h - 18)} "
              f"L{f(cx - 13)},{f(h - 18)} Z", P["blue"], INK, 2.2)
    b += line(cx, h - 44, cx, h - 19, INK, 1.5)
    b += circle(cx + 4, h - 36, 1.4, INK, None) + circle(cx + 4, h - 28, 1.4, INK, None)
    # scarf, face, hat
    b += rect(cx - 10, h - 50, 20, 6, P["yellow"], 3, INK, 2)
    b += path(f"M{f(cx + 5)},{f(h - 46)} L{f(cx + 8)},{f(h - 36)} L{f(cx + 3)},{f(h - 37)} Z", P["yellow"], INK, 1.8)
    b += circle(cx, h - 57, 9, P["cream"], INK, 2.2)
    b += circle(cx - 3.2, h - 57, 1.3, INK, None) + circle(cx + 3.2, h - 57, 1.3, INK, None)
    b += path(f"M{f(cx - 3)},{f(h - 53.5)} Q{f(cx)},{f(h - 51.5)} {f(cx + 3)},{f(h - 53.5)}", None, INK, 1.4)
    b += path(f"M{f(cx - 9.5)},{f(h - 64)} Q{f(cx)},{f(h - 79)} {f(cx + 9.5)},{f(h - 64)} Z", P["red"], INK, 2.2)
    b += rect(cx - 10.5, h - 66.5, 21, 4.5, P["snow"], 2, INK, 1.8)
    b += circle(cx, h - 74, 3.4, P["snow"], INK, 1.8)
    return svg(w, h, b)


def walker():
    return _figure(wave=False)


def waver():
    return _figure(wave=True)


ARM = (12, 24)  # the raised arm's box; the clip turns it about its shoulder, the middle of the bottom


def arm():
    w, h = ARM
    d = f"M{f(w / 2)},{f(h - 2)} L{f(w / 2)},{f(7)}"
    b = path(d, None, INK, 8) + path(d, None, P["blue"], 4.5)
    b += circle(w / 2, 5, 3.6, P["red"], INK, 1.8)
    return svg(w, h, b)


GLOW = (90, 110)  # the light falling out of the door, centred on the doorway


def door_glow():
    w, h = GLOW
    b = ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, P["yellow"], None, extra='fill-opacity="0.28"')
    b += ellipse(w / 2, h / 2, w / 2 - 14, h / 2 - 16, P["yellow"], None, extra='fill-opacity="0.35"')
    return svg(w, h, b)


STAR = (24, 24)


def twinkle_star():
    w, h = STAR
    b = poly(star_points(w / 2, h / 2, 10, 0.42), P["yellow"], INK, 1.8)
    b += circle(w / 2, h / 2, 2, P["snow"], None)
    return svg(w, h, b)


RIBBON = (190, 40)  # behind the "new best" words


def new_best_ribbon():
    w, h = RIBBON
    b = poly([(2, 6), (16, 20), (2, 34), (30, 34), (30, 6)], "#9b3530", INK, 2)
    b += poly([(w - 2, 6), (w - 16, 20), (w - 2, 34), (w - 30, 34), (w - 30, 6)], "#9b3530", INK, 2)
    b += rect(14, 2, w - 28, h - 8, P["red"], 5, INK, 2.2)
    b += path(f"M22,7 L{f(w - 22)},7", None, P["snow"], 2, 'stroke-opacity="0.45"')
    return svg(w, h, b)


def walk_keys():
    """The figure's keys over the walk: out of the door light (fading in) to where it stands,
    bobbing and swaying a little with every step."""
    keys = []
    for k in range(0, WALK_FRAMES // 6 + 1):
        frame = 1 + k * 6 if k < WALK_FRAMES // 6 else WALK_FRAMES
        t = (frame - 1) / (WALK_FRAMES - 1)
        x = DOOR[0] + (STAND[0] - DOOR[0]) * t
        y = DOOR[1] + (STAND[1] - DOOR[1]) * t - (3 if k % 2 else 0)
        key = {"f": frame, "x": round(x, 1), "y": round(y, 1), "r": (4 if k % 2 else -4) if frame < WALK_FRAMES else 0}
        if frame == 1:
            key["a"] = 0
        keys.append(key)
    return keys


def write_ending(write):
    write("shell/ending_walker.svg", walker())
    write("shell/ending_waver.svg", waver())
    write("shell/ending_arm.svg", arm())
    write("shell/ending_glow.svg", door_glow())
    write("shell/ending_star.svg", twinkle_star())
    write("shell/new_best_ribbon.svg", new_best_ribbon())
