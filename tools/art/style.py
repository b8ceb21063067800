"""The look shared by every picture of the game: palette, outline, and small drawing helpers.

Every picture is flat vector: flat fills from the palette below, a dark outline of about 2.5 px at
the size the picture is shown, no text (digits and symbols are drawn as paths), gradients only for
sky and water. Helpers return SVG fragments; `svg()` wraps them in a document whose viewBox has
the size of the box the library places the picture in.
"""
import math
import os

INK = "#2b2233"
PALETTE = {
    "ink": INK,           # outlines, holes, the darkest shadow
    "snow": "#f7f3ea",    # snow, highlights, paper white
    "cream": "#ecd9b8",   # paper, plaster, cloth
    "woodl": "#d9a066",   # light wood, straw, rope
    "wood": "#a8683c",    # wood
    "woodd": "#6b3f2e",   # dark wood, beams, soil
    "red": "#c9463d",     # berries, the red colour, warm accents
    "pink": "#e98aaa",    # the pink colour
    "yellow": "#f2c14e",  # brass, lamp light, the yellow colour
    "green": "#5c9a58",   # pine, leaves
    "ice": "#a9d6e5",     # ice, glass, sky
    "blue": "#4f78b0",    # water, blue accents
    "metal": "#9aa1ac",   # iron, tools, stone
    "night": "#3d3c66",   # evening sky, deep shadow
}
P = PALETTE
SHADE = "#2b2233"  # drawn with opacity: shadows are the ink, thinned

OUTLINE = 2.5


def f(v):
    """A number as short SVG text."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(fill=None, stroke=INK, sw=OUTLINE, extra=""):
    a = f'fill="{fill if fill else "none"}"'
    if stroke:
        a += f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"'
    if extra:
        a += " " + extra
    return a


def path(d, fill=None, stroke=INK, sw=OUTLINE, extra=""):
    return f'<path d="{d}" {attrs(fill, stroke, sw, extra)}/>'


def rect(x, y, w, h, fill=None, rx=0, stroke=INK, sw=OUTLINE, extra=""):
    r = f' rx="{f(rx)}"' if rx else ""
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r} {attrs(fill, stroke, sw, extra)}/>'


def circle(cx, cy, r, fill=None, stroke=INK, sw=OUTLINE, extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {attrs(fill, stroke, sw, extra)}/>'


def ellipse(cx, cy, rx, ry, fill=None, stroke=INK, sw=OUTLINE, extra=""):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {attrs(fill, stroke, sw, extra)}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=OUTLINE, extra=""):
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{stroke}" '
            f'stroke-width="{f(sw)}" stroke-linecap="round" {extra}/>')


def poly(points, fill=None, stroke=INK, sw=OUTLINE, close=True, extra=""):
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points) + (" Z" if close else "")
    return path(d, fill, stroke, sw, extra)


def shadow(cx, cy, rx, ry, opacity=0.22):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{SHADE}" fill-opacity="{opacity}"/>'


def shade_rect(x, y, w, h, opacity=0.18, rx=0):
    r = f' rx="{f(rx)}"' if rx else ""
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r} fill="{SHADE}" fill-opacity="{opacity}"/>'


def shade_path(d, opacity=0.18):
    return f'<path d="{d}" fill="{SHADE}" fill-opacity="{opacity}"/>'


def hi(d, opacity=0.55, sw=2.5):
    """A highlight stroke in snow white."""
    return (f'<path d="{d}" fill="none" stroke="{P["snow"]}" stroke-opacity="{opacity}" stroke-width="{f(sw)}" '
            f'stroke-linecap="round"/>')


def group(body, tr="", opacity=None):
    o = f' opacity="{f(opacity)}"' if opacity is not None else ""
    return f'<g transform="{tr}"{o}>{body}</g>' if tr or o else body


def svg(w, h, body, defs=""):
    w, h = f(w), f(h)
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'{d}{body}</svg>\n')


def empty(w, h):
    """A picture that shows nothing (hit areas): a fully transparent rectangle keeps its box."""
    return svg(w, h, f'<rect x="0" y="0" width="{f(w)}" height="{f(h)}" fill="#000000" fill-opacity="0"/>')


def vgrad(gid, top, bottom, stops=None):
    s = stops or [(0, top), (1, bottom)]
    inner = "".join(f'<stop offset="{f(o)}" stop-color="{c}"/>' for o, c in s)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">{inner}</linearGradient>'


# ------------------------------------------------------------------ digits and symbols as paths

# Stroke digits in a cell 10 wide, 16 high (y down), drawn with round caps.
DIGITS = {
    "0": "M5,1 C1,1 0,5 0,8 C0,11 1,15 5,15 C9,15 10,11 10,8 C10,5 9,1 5,1 Z",
    "1": "M2,4 L6,1 L6,15 M2,15 L10,15",
    "2": "M0.5,4.5 C1,1.5 3,1 5,1 C8,1 9.5,2.8 9.5,5 C9.5,8 6,10 0.5,15 L9.8,15",
    "3": "M0.5,2 L9,1.2 L4,7 C7.5,7 9.8,8.7 9.8,11.2 C9.8,13.8 7.5,15 5,15 C2.5,15 1,14 0.2,12.5",
    "4": "M7,15 L7,1 L0,11 L10,11",
    "5": "M9,1 L1.5,1 L0.8,7.2 C2,6.3 3.5,6 5,6 C8,6 9.8,7.8 9.8,10.5 C9.8,13.4 7.8,15 5,15 C2.7,15 1.2,14.2 0.2,12.6",
    "6": "M8.5,1.5 C4,1 0.5,4 0.5,9.5 C0.5,13 2.5,15 5.2,15 C8,15 9.8,13 9.8,10.3 C9.8,7.6 8,6 5.3,6 C2.8,6 1,7.6 0.6,9.5",
    "7": "M0.3,1 L9.8,1 L3.5,15",
    "8": "M5,7.4 C2.3,7.4 1,6 1,4.2 C1,2.2 2.7,1 5,1 C7.3,1 9,2.2 9,4.2 C9,6 7.7,7.4 5,7.4 C2,7.4 0.3,9 0.3,11.2 C0.3,13.6 2.4,15 5,15 C7.6,15 9.7,13.6 9.7,11.2 C9.7,9 8,7.4 5,7.4 Z",
    "9": "M9.4,6.5 C9,8.4 7.2,10 4.7,10 C2,10 0.2,8.4 0.2,5.7 C0.2,3 2,1 4.8,1 C7.5,1 9.5,3 9.5,6.5 C9.5,12 6,15 1.5,14.5",
}


LETTERS = {
    "E": "M9,1 L1,1 L1,15 L9,15 M1,8 L7,8",
    "S": "M9,3 C8,1.5 6.5,1 5,1 C2.5,1 1,2.5 1,4.3 C1,9 9.5,7 9.5,11.5 C9.5,13.8 7.5,15 5,15 C3,15 1.5,14.2 0.5,12.8",
    "C": "M9.5,3.5 C8.5,1.8 7,1 5.3,1 C2.2,1 0.5,4 0.5,8 C0.5,12 2.2,15 5.3,15 C7,15 8.5,14.2 9.5,12.5",
    "A": "M0.5,15 L5,1 L9.5,15 M2.2,10 L7.8,10",
    "P": "M1,15 L1,1 L5.5,1 C8.5,1 9.8,2.8 9.8,5 C9.8,7.2 8.5,9 5.5,9 L1,9",
}
GLYPHS = dict(DIGITS)
GLYPHS.update(LETTERS)


def digits(text, x, y, height, color=INK, sw=None, anchor="middle", under=None):
    """Digits drawn as strokes; (x, y) is the centre (anchor middle) or left edge of the line, y its middle."""
    s = height / 16.0
    adv = 13.5 * s
    total = adv * len(text) - 3.5 * s
    x0 = x - total / 2 if anchor == "middle" else x
    w = sw if sw is not None else max(1.6, height * 0.16)
    parts = []
    for k, ch in enumerate(text):
        if ch == " ":
            continue
        d = GLYPHS[ch]
        tr = f"translate({f(x0 + k * adv)},{f(y - 8 * s)}) scale({f(s)})"
        if under:
            parts.append(f'<path d="{d}" transform="{tr}" fill="none" stroke="{under}" '
                         f'stroke-width="{f((w + 2.6) / s)}" stroke-linecap="round" stroke-linejoin="round"/>')
        parts.append(f'<path d="{d}" transform="{tr}" fill="none" stroke="{color}" stroke-width="{f(w / s)}" '
                     f'stroke-linecap="round" stroke-linejoin="round"/>')
    return "".join(parts)


def star_points(cx, cy, r, inner=0.45, n=5, rot=-90):
    pts = []
    for k in range(n * 2):
        a = math.radians(rot + k * 180 / n)
        rr = r if k % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def symbol(kind, cx, cy, r, fill, stroke=INK, sw=OUTLINE):
    """The six symbols of the symbol stones, dials and clues, centred, of radius r."""
    if kind == "circle":
        return circle(cx, cy, r * 0.9, fill, stroke, sw)
    if kind == "triangle":
        return poly([(cx, cy - r), (cx + r * 0.98, cy + r * 0.75), (cx - r * 0.98, cy + r * 0.75)], fill, stroke, sw)
    if kind == "square":
        q = r * 0.8
        return rect(cx - q, cy - q, 2 * q, 2 * q, fill, r * 0.1, stroke, sw)
    if kind == "star":
        return poly(star_points(cx, cy, r * 1.05, 0.46), fill, stroke, sw)
    if kind == "moon":
        # a fat crescent: the disc of radius r less a disc of radius 0.78 r set up and to the right
        ox, oy, r2 = cx + r * 0.5, cy - r * 0.2, r * 0.78
        d = math.hypot(ox - cx, oy - cy)
        a = (r * r - r2 * r2 + d * d) / (2 * d)
        hh = math.sqrt(max(0.0, r * r - a * a))
        ux, uy = (ox - cx) / d, (oy - cy) / d
        px, py = cx + a * ux, cy + a * uy
        x1, y1 = px - hh * uy, py + hh * ux
        x2, y2 = px + hh * uy, py - hh * ux
        return path(f"M{f(x1)},{f(y1)} A{f(r)},{f(r)} 0 1 1 {f(x2)},{f(y2)} A{f(r2)},{f(r2)} 0 0 0 {f(x1)},{f(y1)} Z",
                    fill, stroke, sw)
    if kind == "cross":
        t = r * 0.36
        return path(f"M{f(cx-t)},{f(cy-r)} h{f(2*t)} v{f(r-t)} h{f(r-t)} v{f(2*t)} h{f(-(r-t))} v{f(r-t)} "
                    f"h{f(-2*t)} v{f(-(r-t))} h{f(-(r-t))} v{f(-2*t)} h{f(r-t)} Z", fill, stroke, sw)
    if kind == "diamond":
        return poly([(cx, cy - r), (cx + r * 0.8, cy), (cx, cy + r), (cx - r * 0.8, cy)], fill, stroke, sw)
    raise ValueError(kind)


def pips(n, cx, cy, size, fill=INK):
    """Dice pips 1..6 in a square of the given size."""
    q = size / 3.2
    layout = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
              4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
              6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}[n]
    return "".join(circle(cx + dx * q, cy + dy * q, size * (0.17 if n == 1 else 0.13), fill, None) for dx, dy in layout)


def clock_face(cx, cy, r, hour, face=None, rim=None, sw=OUTLINE):
    """A round clock face with twelve ticks and one bold hand pointing at the hour."""
    face = face or P["snow"]
    rim = rim or P["yellow"]
    out = circle(cx, cy, r, rim, INK, sw) + circle(cx, cy, r * 0.8, face, INK, sw * 0.8)
    for k in range(12):
        a = math.radians(k * 30 - 90)
        big = k % 3 == 0
        r1 = r * (0.56 if big else 0.64)
        out += line(cx + r1 * math.cos(a), cy + r1 * math.sin(a), cx + r * 0.72 * math.cos(a),
                    cy + r * 0.72 * math.sin(a), INK, sw * (0.9 if big else 0.5))
    a = math.radians((hour % 12) * 30 - 90)
    hx, hy = cx + r * 0.6 * math.cos(a), cy + r * 0.6 * math.sin(a)
    out += line(cx, cy, hx, hy, P["red"], r * 0.16 + 1.5) + line(cx, cy, hx, hy, P["red"], r * 0.12)
    out += f'<path d="M{f(cx)},{f(cy)} L{f(hx)},{f(hy)}" stroke="{INK}" stroke-width="{f(r*0.16+sw)}" stroke-linecap="round" fill="none"/>'
    out += line(cx, cy, hx, hy, P["red"], r * 0.16)
    out += circle(cx, cy, r * 0.1, INK, None)
    return out


# ------------------------------------------------------------------ writing

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "svg")
written = {}


def exists(rel):
    return os.path.exists(os.path.join(ROOT, rel))


def write_existing(rel, text):
    """Writes REL where the art has such a picture and nothing more particular drew it already."""
    if exists(rel) and rel not in written:
        write(rel, text)


def write(rel, text):
    """Writes assets/svg/REL (once per run; a second picture of the same name is a mistake)."""
    assert rel not in written, f"{rel} drawn twice"
    assert "<text" not in text, f"{rel}: text in a picture"
    written[rel] = text
    full = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as fh:
        fh.write(text)


def colour_cue(col, cx, cy, r, sw=1.6):
    """The mark that goes with a puzzle colour, for players who cannot tell the colours apart:
    red a drop, pink a heart, yellow a sun, blue a wave; snow (the blank face) has none. Drawn
    in snow with an ink outline, so it reads on every colour, centred, about r in radius."""
    if col == P["red"]:
        d = (f"M{f(cx)},{f(cy - r)} C{f(cx + r * 0.35)},{f(cy - r * 0.35)} {f(cx + r * 0.8)},{f(cy + r * 0.05)} "
             f"{f(cx + r * 0.8)},{f(cy + r * 0.35)} C{f(cx + r * 0.8)},{f(cy + r * 1.1)} {f(cx - r * 0.8)},{f(cy + r * 1.1)} "
             f"{f(cx - r * 0.8)},{f(cy + r * 0.35)} C{f(cx - r * 0.8)},{f(cy + r * 0.05)} {f(cx - r * 0.35)},{f(cy - r * 0.35)} "
             f"{f(cx)},{f(cy - r)} Z")
        return path(d, P["snow"], INK, sw)
    if col == P["pink"]:
        d = (f"M{f(cx)},{f(cy + r * 0.9)} C{f(cx - r * 1.3)},{f(cy)} {f(cx - r * 0.8)},{f(cy - r * 1.1)} "
             f"{f(cx)},{f(cy - r * 0.4)} C{f(cx + r * 0.8)},{f(cy - r * 1.1)} {f(cx + r * 1.3)},{f(cy)} {f(cx)},{f(cy + r * 0.9)} Z")
        return path(d, P["snow"], INK, sw)
    if col == P["yellow"]:
        ends = [(cx + r * 0.62 * math.cos(math.radians(a)), cy + r * 0.62 * math.sin(math.radians(a)),
                 cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(0, 360, 45)]
        rays = "".join(line(*e, INK, sw * 2.4) for e in ends) + "".join(line(*e, P["snow"], sw) for e in ends)
        return rays + circle(cx, cy, r * 0.45, P["snow"], INK, sw)
    if col == P["blue"]:
        d = (f"M{f(cx - r)},{f(cy)} C{f(cx - r * 0.6)},{f(cy - r * 0.6)} {f(cx - r * 0.2)},{f(cy - r * 0.6)} {f(cx)},{f(cy)} "
             f"C{f(cx + r * 0.2)},{f(cy + r * 0.6)} {f(cx + r * 0.6)},{f(cy + r * 0.6)} {f(cx + r)},{f(cy)}")
        return path(d, None, INK, sw * 2.2) + path(d, None, P["snow"], sw)
    return ""
