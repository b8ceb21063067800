#!/usr/bin/env python3
"""Writes a C++ source that holds files as constant data, for the web build, which reads its clip
library and settings from its own code instead of a separate download and a file system:

    tools/pack_files.py OUT_CPP [--classes FOLDER] PATH=FILE...

PATH is where the game reads the file (/assets/publisher.json, say), FILE where it is on disk.
The source defines esc::packedFiles() (src/platform/web/packed_files.hpp), sorted by path. With
--classes, the clip library's files directly in FOLDER (by PATH) are also listed class by class,
each class's text found within its file's, as esc::packedClasses() (sorted by name) and the root
class they name as esc::packedRootClass(): the game starts without reading its library through
for these lists."""
import json
import sys


def literal(data):
    """The bytes as C++ string literals of a line each; octal escapes, as hex ones run on."""
    lines, line = [], []
    width = 0
    for byte in data:
        c = chr(byte)
        if c in '\\"':
            piece = "\\" + c
        elif 32 <= byte < 127:
            piece = c
        else:
            piece = "\\%03o" % byte
        line.append(piece)
        width += len(piece)
        if width >= 100 or c == "\n":
            lines.append('"' + "".join(line) + '"')
            line, width = [], 0
    if line or not lines:
        lines.append('"' + "".join(line) + '"')
    return "\n    ".join(lines)


DECODER = json.JSONDecoder()


def members(text, at):
    """The members of the JSON object that starts at `at` in text without blanks between tokens:
    (name, start, end) of each value."""
    found = []
    at += 1
    while text[at] != "}":
        name, colon = DECODER.raw_decode(text, at)
        _, end = DECODER.raw_decode(text, colon + 1)
        found.append((name, colon + 1, end))
        at = end + 1 if text[end] == "," else end
    return found


def class_spans(text, source):
    """Each class of a library file as (name, start, length) of its text, and the root class it
    names: the file is {"classes": {NAME: CLASS, ...}, "root": NAME} without blanks between tokens
    (minify_json.py)."""
    doc = json.loads(text)
    if not isinstance(doc, dict) or not isinstance(doc.get("classes"), dict) or set(doc) - {"classes", "root"}:
        sys.exit(f'{source}: expected an object with "classes" and at most a "root"')
    top = {name: start for name, start, _ in members(text, 0)}
    spans = [(name, start, end - start) for name, start, end in members(text, top["classes"])]
    if [name for name, _, _ in spans] != list(doc["classes"]):
        sys.exit(f"{source}: a class is named twice")
    return spans, doc.get("root")


def cpp_string(text):
    return json.dumps(text, ensure_ascii=True)


def main():
    args = sys.argv[1:]
    out = args.pop(0)
    folder = None
    if args[:1] == ["--classes"]:
        folder = args[1].rstrip("/") + "/"
        args = args[2:]
    files = sorted(pair.split("=", 1) for pair in args)
    parts = ["// Written by tools/pack_files.py: the files the web build reads, packed into its code.",
             '#include "platform/web/packed_files.hpp"', "", "namespace esc {", "namespace {", ""]
    for index, (_, source) in enumerate(files):
        with open(source, "rb") as fh:
            parts.append(f"constexpr char kFile{index}[] =\n    {literal(fh.read())};")
    parts += ["", "constexpr PackedFile kFiles[] = {"]
    for index, (path, _) in enumerate(files):
        parts.append(f'    {{"{path}", {{kFile{index}, sizeof kFile{index} - 1}}}},')
    parts += ["};", ""]
    if folder is not None:
        classes, roots = [], set()
        for index, (path, source) in enumerate(files):
            if not path.startswith(folder) or "/" in path[len(folder):] or not path.endswith(".json"):
                continue
            with open(source, encoding="utf-8") as fh:
                text = fh.read()
            spans, root = class_spans(text, source)
            if root is not None:
                roots.add(root)
            # Offsets in bytes, as the source's literal holds the file's UTF-8.
            encoded = [(name, len(text[:start].encode()), len(text[start:start + length].encode()))
                       for name, start, length in spans]
            classes += [(name, index, start, length, path) for name, start, length in encoded]
        if len(roots) > 1:
            sys.exit("the library names more than one root class: " + ", ".join(sorted(roots)))
        parts.append("constexpr ListedClass kClasses[] = {")
        for name, index, start, length, path in sorted(classes):
            parts.append(f"    {{{cpp_string(name)}, {{kFile{index} + {start}, {length}}}, {cpp_string(path)}}},")
        parts += ["};", "", f"constexpr std::string_view kRootClass = {cpp_string(next(iter(roots), ''))};", ""]
    parts += ["}  // namespace", "", "std::span<const PackedFile> packedFiles() { return kFiles; }", ""]
    if folder is not None:
        parts += ["std::span<const ListedClass> packedClasses() { return kClasses; }", "",
                  "std::string_view packedRootClass() { return kRootClass; }", ""]
    parts += ["}  // namespace esc", ""]
    with open(out, "w") as fh:
        fh.write("\n".join(parts))


if __name__ == "__main__":
    main()
