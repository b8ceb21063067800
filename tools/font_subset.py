#!/usr/bin/python3
"""Cuts the game's font down to the glyphs its texts can show, for the web bundle.

    tools/font_subset.py FONT.ttf OUT.ttf

Keeps printable ASCII and Latin-1 (the German letters among them), the typographic punctuation a
translation uses, and every other character found in the game's texts (the clip library, the text
tables and the sources), so a new string never shows a missing glyph. The font's name table (its
copyright and licence lines) is kept whole. The result is compressed to WOFF2 by woff2_compress.
"""
import pathlib
import sys

from fontTools import subset

ROOT = pathlib.Path(__file__).resolve().parent.parent
# Folders whose files hold texts the game shows.
TEXT_FOLDERS = ["assets/library", "assets/text", "src"]
TEXT_SUFFIXES = {".json", ".cpp", ".hpp", ".txt", ".tsv", ".csv"}

ALWAYS = (
    list(range(0x20, 0x7F))  # ASCII
    + list(range(0xA0, 0x100))  # Latin-1: ä ö ü Ä Ö Ü ß é à ç ...
    + [0x0152, 0x0153, 0x1E9E]  # Œ œ ẞ
    + list(range(0x2010, 0x2027))  # dashes, quotes „ “ ” ‚ ‘ ’, bullet, ellipsis
    + [0x2030, 0x2039, 0x203A, 0x20AC, 0x2122, 0x2190, 0x2191, 0x2192, 0x2193]  # ‰ ‹ › € ™ arrows
)


def characters_in_texts():
    found = set()
    for folder in TEXT_FOLDERS:
        base = ROOT / folder
        if not base.is_dir():
            continue
        for path in base.rglob("*"):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                found.update(ord(c) for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) >= 0x20)
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, out = sys.argv[1], sys.argv[2]
    codes = sorted(set(ALWAYS) | characters_in_texts())
    subset.main([
        source,
        "--output-file=" + out,
        "--unicodes=" + ",".join("U+%04X" % c for c in codes),
        "--name-IDs=*",
        "--name-languages=*",
        "--layout-features=*",
        "--notdef-outline",
        # Phone screens draw text at two or more device pixels per point, where hinting shows
        # nothing; dropping it halves the file.
        "--no-hinting",
        # The font's FFTM table (a timestamp of its editor) has no subset form and is dropped.
        "--drop-tables+=FFTM",
    ])


if __name__ == "__main__":
    main()
