#!/usr/bin/env python3
"""Finishes a web bundle folder for offline play:

    tools/web_bundle.py BUNDLE_DIR SERVICE_WORKER

writes BUNDLE_DIR/bundle.json (the version and every file's size in bytes, which the page's loading
bar counts) and BUNDLE_DIR/sw.js from SERVICE_WORKER with the version and the list of every file
the game can fetch written in. The version is a hash of the files' names and contents, so any
change to the bundle makes a new service worker that the browser installs in the background."""
import hashlib
import json
import os
import sys


def main():
    root, worker = sys.argv[1], sys.argv[2]
    files = {}
    digest = hashlib.sha256()
    for folder, _, names in sorted(os.walk(root)):
        for name in sorted(names):
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, root).replace(os.sep, "/")
            if rel in ("bundle.json", "sw.js"):
                continue
            with open(full, "rb") as fh:
                data = fh.read()
            files[rel] = len(data)
            digest.update(rel.encode() + b"\0" + data + b"\0")
    version = digest.hexdigest()[:16]
    with open(os.path.join(root, "bundle.json"), "w") as fh:
        json.dump({"version": version, "files": files}, fh, indent=1, sort_keys=True)
    with open(worker) as fh:
        text = fh.read()
    listed = json.dumps(sorted(files) + ["bundle.json"])
    text = text.replace("@VERSION@", version).replace("@FILES@", listed)
    with open(os.path.join(root, "sw.js"), "w") as fh:
        fh.write(text)
    print(f"web bundle version {version}: {len(files)} files, {sum(files.values())} bytes")


if __name__ == "__main__":
    main()
