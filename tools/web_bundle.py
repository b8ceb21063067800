#!/usr/bin/env python3
"""Finishes a web bundle folder for offline play:

    tools/web_bundle.py BUNDLE_DIR SERVICE_WORKER LIBRARY_DIR

writes the sizes in bytes of the files the game starts with into BUNDLE_DIR/loader.js (its loading
bar counts them), the pictures of the game's first screen into BUNDLE_DIR/index.html (the page asks
for them from its head, so they come in while the code compiles instead of after the game has
started), and BUNDLE_DIR/sw.js from SERVICE_WORKER with the version and the list of every
file the game can fetch written in. The version is a hash of the files' names and contents, so any
change to the bundle makes a new service worker that the browser installs in the background."""
import hashlib
import json
import os
import sys

START_FILES = ("escape.wasm", "escape.data", "escape.js")


def first_screen_pictures(library_dir):
    """The pictures (paths relative to the picture folder) that the main timeline's first frame
    shows: those of the root class's items on frame 1 and, through every frame of their classes,
    of the clips beneath them, with the classes a clip's text field names ("SnowFlake1,SnowFlake2")
    counted as its own, in the order the game first meets them."""
    classes, root = {}, "Ads"
    for name in sorted(os.listdir(library_dir)):
        if name.endswith(".json"):
            with open(os.path.join(library_dir, name)) as fh:
                doc = json.load(fh)
            classes.update(doc.get("classes", {}))
            root = doc.get("root", root)
    pictures, seen = [], set()

    def add_class(name):
        if name in classes and name not in seen:
            seen.add(name)
            for item in classes[name].get("items", []):
                add_item(item)

    def add_item(item):
        kind = item.get("kind", "picture")
        if kind == "picture" and item.get("svg") and item["svg"] not in pictures:
            pictures.append(item["svg"])
        elif kind == "clip":
            add_class(item.get("class", ""))
            for value in (item.get("fields") or {}).values():
                if isinstance(value, str):
                    for named in value.split(","):
                        add_class(named.strip())

    top = classes.get(root, {})
    for item in top.get("items", []):
        first, last = item.get("frames", [1, top.get("frames", 1)])
        if first <= 1 <= last:
            add_item(item)
    return pictures


def main():
    root, worker, library = sys.argv[1], sys.argv[2], sys.argv[3]
    page = os.path.join(root, "index.html")
    with open(page) as fh:
        text = fh.read()
    with open(page, "w") as fh:
        fh.write(text.replace("@FIRST_SCREEN_PICTURES@", json.dumps(first_screen_pictures(library))))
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
