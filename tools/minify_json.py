#!/usr/bin/env python3
"""Writes JSON files without the blanks between their tokens, for the library the web build packs
into its code:

    tools/minify_json.py OUT_DIR FILE...

Text inside strings and every token stay exactly as written; only space, tab, carriage return and
line feed outside strings go. The game's reader still checks the result as strictly as ever."""
import os
import shutil
import sys


def minify(text):
    out = []
    in_string = escaped = False
    for c in text:
        if in_string:
            out.append(c)
            if escaped:
                escaped = False
            elif c == "\\":
                escaped = True
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif c not in " \t\r\n":
            out.append(c)
    return "".join(out)


def main():
    out_dir = sys.argv[1]
    shutil.rmtree(out_dir, ignore_errors=True)  # no file left from an earlier set
    os.makedirs(out_dir)
    for path in sys.argv[2:]:
        with open(path, encoding="utf-8") as fh:
            text = fh.read()
        with open(os.path.join(out_dir, os.path.basename(path)), "w", encoding="utf-8") as fh:
            fh.write(minify(text))


if __name__ == "__main__":
    main()
