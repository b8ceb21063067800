#!/usr/bin/env python3
"""Draws every picture of the game into assets/svg/ in the one style of tools/art/style.py.

    tools/art/make_art.py            redraw everything
    tools/art/make_art.py --check    list pictures of assets/svg that no drawing here produces

The pictures are plain SVG files that any vector editor opens; this script is their source, so an
edit made by hand to a file drawn here is lost at the next run: change the drawing here instead.
"""
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import style  # noqa: E402
import items  # noqa: E402
import shell  # noqa: E402
import services  # noqa: E402
import scene_files  # noqa: E402
import generic  # noqa: E402
import puzzles_art  # noqa: E402
import scenes  # noqa: E402
import page_art  # noqa: E402


def main():
    items.write_items(style.write)
    shell.write_shell(style.write)
    shell.write_snow(style.write)
    services.write_services(style.write)
    puzzles_art.write_puzzles(style.write)
    puzzles_art.write_leftovers(style.write)
    scene_files.write_scene_files(style.write)
    generic.write_generic(style.write, scenes.library())
    page_art.write_page(style.write)
    if "--check" in sys.argv:
        have = {os.path.relpath(p, style.ROOT) for p in glob.glob(os.path.join(style.ROOT, "**", "*.svg"), recursive=True)}
        missing = sorted(have - set(style.written))
        print(f"{len(style.written)} drawn, {len(missing)} not drawn here")
        for m in missing:
            print("  ", m)


if __name__ == "__main__":
    main()
