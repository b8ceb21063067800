"""Pictures of the web page around the game: the home-screen icon (plain and maskable) and the
"turn your device" prompt. The page shows them over or instead of the canvas, in the game's look."""
from style import INK, P, circle, f, path, rect, shade_rect, svg, vgrad
import shell


def icon_body(size, inset):
    """The cabin under the evening sky, its door lit, within `inset` of every edge of a square."""
    defs = vgrad("sky", P["night"], "#b0a8c4", [(0, P["night"]), (0.75, "#6f6f9e"), (1, "#b0a8c4")])
    b = f'<rect width="{size}" height="{size}" fill="url(#sky)"/>'
    inner = size - 2 * inset
    s = inner / 512
    b += shell.flakes(size, size * 0.7, 30, 4, (2 * s + 1, 5 * s + 1), 0.7)
    b += circle(inset + inner * 0.2, inset + inner * 0.2, inner * 0.07, P["cream"], INK, 5 * s)
    ground = inset + inner * 0.82
    b += path(f"M0,{f(ground)} Q{f(size*0.3)},{f(ground - inner*0.06)} {f(size*0.6)},{f(ground - inner*0.02)} "
              f"Q{f(size*0.8)},{f(ground + inner*0.01)} {f(size)},{f(ground - inner*0.03)} L{f(size)},{f(size)} L0,{f(size)} Z",
              P["snow"], INK, 5 * s)
    b += f'<g transform="translate({f(size / 2)},{f(ground + 4 * s)}) scale({f(1.45 * s)})">' + \
        shell.cabin(0, 0, 1.0, door_open=True) + "</g>"
    return b, defs


def icon():
    """Square icon with rounded corners, as launchers and the desktop menu show it."""
    b, defs = icon_body(512, 24)
    return svg(512, 512, f'<clipPath id="round"><rect width="512" height="512" rx="96"/></clipPath>'
               f'<g clip-path="url(#round)">{b}</g>' + rect(3, 3, 506, 506, None, 94, INK, 6), defs)


def icon_maskable():
    """Full-bleed icon for launchers that cut their own shape: the cabin in the inner 80 %."""
    b, defs = icon_body(512, 64)
    return svg(512, 512, b, defs)


def phone(cx, cy, w, h, tr=""):
    """A phone drawn in the game's outline style, centred at (cx, cy)."""
    x, y = cx - w / 2, cy - h / 2
    b = shade_rect(x + 5, y + 7, w, h, 0.35, w * 0.14)
    b += rect(x, y, w, h, P["metal"], w * 0.14, INK, 4)
    b += rect(x + w * 0.1, y + h * 0.08, w * 0.8, h * 0.78, P["ice"], w * 0.05, INK, 3)
    b += circle(cx, y + h * 0.93, w * 0.06, P["snow"], INK, 2.5)
    return f'<g transform="{tr}">{b}</g>' if tr else b


def rotate_prompt():
    """A phone upright and the same phone turned on its side, a curved arrow between them, on the
    game's wooden sign; the page writes the words under it."""
    b = shell.sign(10, 10, 380, 220)
    b += phone(110, 120, 70, 130)
    b += phone(290, 120, 70, 130, "rotate(90 290 120)")
    d = "M150,58 Q200,20 250,58"
    b += path(d, None, INK, 12) + path(d, None, P["yellow"], 7)
    b += path("M236,40 L254,62 L228,68", P["yellow"], INK, 3)
    return svg(400, 240, b)


def write_page(write):
    write("page/icon.svg", icon())
    write("page/icon_maskable.svg", icon_maskable())
    write("page/rotate.svg", rotate_prompt())
