#!/usr/bin/env python3
"""Finishes a web bundle folder for offline play:

    tools/web_bundle.py BUNDLE_DIR SERVICE_WORKER PICTURE_LIST

writes the sizes in bytes of the files the game starts with into BUNDLE_DIR/loader.js (its loading
bar counts them), the pictures of the game's first screen, from the game's own list of its pictures
(PICTURE_LIST, which tools/picture_list.cpp writes), into BUNDLE_DIR/index.html (the page asks for
them from its head, so they come in while the code compiles instead of after the game has
started) with the groups of pictures whose files are the same byte for byte (the page decodes
each such file once), and BUNDLE_DIR/sw.js from SERVICE_WORKER with the version and the list of
every file the game can fetch written in. The version is a hash of the files' names and contents, so any
change to the bundle makes a new service worker that the browser installs in the background."""
import hashlib
import json
import os
import sys

START_FILES = ("escape.wasm", "escape.js")


def first_screen_pictures(picture_list):
    """The pictures (paths relative to the picture folder) that the main timeline's first frame
    shows, as the art places it (not those it holds hidden, such as the offline popup's)."""
    with open(picture_list) as fh:
        return json.load(fh)["launch"]


def same_pictures(svg_dir):
    """The groups of pictures (paths relative to the picture folder, in order) whose files are the
    same byte for byte, each of two or more."""
    by_content = {}
    for folder, _, names in sorted(os.walk(svg_dir)):
        for name in sorted(names):
            if name.endswith(".svg"):
                full = os.path.join(folder, name)
                with open(full, "rb") as fh:
                    rel = os.path.relpath(full, svg_dir).replace(os.sep, "/")
                    by_content.setdefault(fh.read(), []).append(rel)
    return sorted(group for group in by_content.values() if len(group) > 1)


def main():
    root, worker, pictures = sys.argv[1], sys.argv[2], sys.argv[3]
    page = os.path.join(root, "index.html")
    with open(page) as fh:
        text = fh.read()
    same = same_pictures(os.path.join(root, "assets", "svg"))
    # The page fetches each such file by the first of its group's paths, so the head does too.
    first_of = {path: group[0] for group in same for path in group}
    launch = list(dict.fromkeys(first_of.get(path, path) for path in first_screen_pictures(pictures)))
    text = text.replace("@FIRST_SCREEN_PICTURES@", json.dumps(launch))
    with open(page, "w") as fh:
        fh.write(text.replace("@SAME_PICTURES@", json.dumps(same, separators=(",", ":"))))
    loader = os.path.join(root, "loader.js")
    with open(loader) as fh:
        text = fh.read()
    sizes = {name: os.path.getsize(os.path.join(root, name)) for name in START_FILES}
    with open(loader, "w") as fh:
        fh.write(text.replace("@START_FILES@", json.dumps(sizes, sort_keys=True)))
    files = {}
    digest = hashlib.sha256()
    for folder, _, names in sorted(os.walk(root)):
        for name in sorted(names):
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, root).replace(os.sep, "/")
            if rel == "sw.js":
                continue
            with open(full, "rb") as fh:
                data = fh.read()
            files[rel] = len(data)
            digest.update(rel.encode() + b"\0" + data + b"\0")
    version = digest.hexdigest()[:16]
    with open(worker) as fh:
        text = fh.read()
    text = text.replace("@VERSION@", version).replace("@FILES@", json.dumps(sorted(files)))
    with open(os.path.join(root, "sw.js"), "w") as fh:
        fh.write(text)
    print(f"web bundle version {version}: {len(files)} files, {sum(files.values())} bytes")


if __name__ == "__main__":
    main()
