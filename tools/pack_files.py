#!/usr/bin/env python3
"""Writes a C++ source that holds files as constant data, for the web build, which reads its clip
library and settings from its own code instead of a separate download and a file system:

    tools/pack_files.py OUT_CPP PATH=FILE...

PATH is where the game reads the file (/assets/publisher.json, say), FILE where it is on disk.
The source defines esc::packedFiles() (src/platform/web/packed_files.hpp), sorted by path."""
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


def main():
    out, pairs = sys.argv[1], sys.argv[2:]
    files = sorted(pair.split("=", 1) for pair in pairs)
    parts = ["// Written by tools/pack_files.py: the files the web build reads, packed into its code.",
             '#include "platform/web/packed_files.hpp"', "", "namespace esc {", "namespace {", ""]
    for index, (_, source) in enumerate(files):
        with open(source, "rb") as fh:
            parts.append(f"constexpr char kFile{index}[] =\n    {literal(fh.read())};")
    parts += ["", "constexpr PackedFile kFiles[] = {"]
    for index, (path, _) in enumerate(files):
        parts.append(f'    {{"{path}", {{kFile{index}, sizeof kFile{index} - 1}}}},')
    parts += ["};", "", "}  // namespace", "",
              "std::span<const PackedFile> packedFiles() { return kFiles; }", "", "}  // namespace esc", ""]
    with open(out, "w") as fh:
        fh.write("\n".join(parts))


if __name__ == "__main__":
    main()
