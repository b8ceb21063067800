#!/usr/bin/env python3
"""Finishes a web bundle folder for offline play:

    tools/web_bundle.py BUNDLE_DIR SERVICE_WORKER

writes the sizes in bytes of the files the game starts with into BUNDLE_DIR/loader.js (its loading
bar counts them), and BUNDLE_DIR/sw.js from SERVICE_WORKER with the version and the list of every
file the game can fetch written in. The version is a hash of the files' names and contents, so any
change to the bundle makes a new service worker that the browser installs in the background."""
import hashlib
import json
import os
import sys

START_FILES = ("escape.wasm", "escape.data", "escape.js")


def main():
    root, worker = sys.argv[1], sys.argv[2]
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
