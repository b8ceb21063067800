// The clip library: every clip class of the art with its frames, labels and placed items.
//
// Loaded from the JSON files of assets/library/. Each file holds {"classes": {NAME: CLASS}} and
// optionally {"root": NAME}, the document class (default "Ads"; test fixtures name their own), where
//   CLASS = {"frames": N, "labels": {LABEL: FRAME}, "items": [ITEM...], "hit": [[x,y,w,h]...]}
//   ITEM  = {"kind": "clip"|"picture"|"text", "name": INSTANCE, "class": CLASS_NAME (clips),
//            "svg": FILE (pictures, relative to assets/svg), "box": [x,y,w,h] (pictures, texts),
//            "text": TEXT, "size": PX, "color": "#rrggbb", "align": "left"|"center"|"right",
//            "frames": [FROM, TO], "keys": [{"f": FRAME, "x":, "y":, "sx":, "sy":, "r":, "a":, "v":}],
//            "fields": {NAME: number|true|false|"text"} (clips: dynamic fields set before its scripts attach)}
// Items are listed bottom to top. Keys are interpolated linearly between key frames. "hit" is an
// explicit hit shape that replaces the pictures' boxes for pointer hits. Must not depend on game code.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/runtime/geometry.hpp"

namespace esc {

struct Placement {
    int frame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
};

enum class ItemKind { Clip, Picture, Text };

struct TextStyle {
    double size = 16;
    std::uint32_t color = 0xffffff;
    std::string align = "left";
    std::string font = "font2";
};

// A dynamic field's first value as the art sets it.
using FieldInit = std::variant<double, bool, std::string>;

struct ItemDef {
    ItemKind kind = ItemKind::Picture;
    std::string name;       // instance name; pictures may have none
    std::string className;  // clips only
    std::string svg;        // pictures only
    Rect box;               // pictures and texts, in the item's own coordinates
    std::string text;
    TextStyle style;
    int from = 1, to = 1;          // frame span, inclusive
    std::vector<Placement> keys;   // sorted by frame; never empty after loading
    std::vector<std::pair<std::string, FieldInit>> fields;  // clips only

    Placement placementAt(int frame) const;
    bool animated() const { return keys.size() > 1; }
};

struct ClassDef {
    std::string name;
    std::string file;  // where it was defined, for messages
    int frames = 1;
    std::map<std::string, int> labels;
    std::vector<ItemDef> items;
    std::vector<Rect> hitShape;

    int frameOfLabel(std::string_view label) const;
    // The label of exactly this frame, or empty.
    std::string labelOn(int frame) const;
    // The label of this frame or the nearest labelled frame before it, or empty.
    std::string labelAtOrBefore(int frame) const;
};

// How much of the library a load reads: every class at once, checked whole (what the tools and
// tests rely on), or only the files' lists of classes, each class read the first time it is asked
// for (a start that shows one screen reads its few classes, not all; the rest can be read ahead in
// idle time). A class read on demand that is faulty is logged and found as none.
enum class LibraryLoad { Whole, OnDemand };

// One file of the library: its name (for messages) and its text.
struct LibraryFile {
    std::string name;
    std::string text;
};

// A class of the library found ahead, by the build that packed the files into its code: its name,
// its text (within its file's, which lives as long as the library) and its file (for messages).
struct ListedClass {
    std::string_view name;
    std::string_view text;
    std::string_view file;
};

class ClipLibrary {
public:
    // Loads every *.json file of the folder (sorted by name) and, read whole, checks that every
    // child class exists. Returns an error naming the file, the class and what is wrong; on error
    // the library keeps nothing of the failed load.
    std::optional<std::string> loadDirectory(const std::string& dir, LibraryLoad how = LibraryLoad::Whole);
    // The same for files already in memory, in the order given (a build that packs its library
    // into its code).
    std::optional<std::string> loadFiles(std::vector<LibraryFile> files, LibraryLoad how = LibraryLoad::Whole);
    std::optional<std::string> loadText(const std::string& json, const std::string& fileName);
    // Lists classes found ahead, sorted by name, each read on demand as after an on-demand load,
    // without reading the files through for their lists at start; `root`, unless empty, names the
    // root class. The classes' texts must live as long as the library. A class listed twice, or
    // loaded already, fails the listing, which keeps nothing; nothing loads after a listing.
    std::optional<std::string> listClasses(std::span<const ListedClass> classes, std::string_view root);

    const ClassDef* find(std::string_view name) const;
    const std::string& rootClass() const { return rootClass_; }
    // Every class, all read.
    const std::map<std::string, ClassDef, std::less<>>& classes() const;
    // Reads one class not read yet; false when none is left.
    bool readAhead() const;

    // Folder that picture paths are relative to.
    void setSvgDir(std::string dir) { svgDir_ = std::move(dir); }
    const std::string& svgDir() const { return svgDir_; }

private:
    // A class listed by an on-demand load and not read yet: its text in its file's.
    struct Unread {
        std::shared_ptr<const std::string> fileText;
        std::string_view text;
        std::string file;
    };
    using Classes = std::map<std::string, ClassDef, std::less<>>;
    using UnreadClasses = std::map<std::string, Unread, std::less<>>;

    std::optional<std::string> parseInto(const std::string& json, const std::string& fileName, Classes& into,
                                         std::string& root) const;
    std::optional<std::string> listInto(std::shared_ptr<const std::string> json, const std::string& fileName,
                                        const Classes& read, UnreadClasses& into, std::string& root) const;
    const ClassDef* read(UnreadClasses::iterator unread) const;
    const ClassDef* readListed(std::size_t at) const;
    // The class read from its text, kept; none (logged) when it is faulty.
    const ClassDef* readText(const std::string& name, std::string_view text, const std::string& file) const;

    // Both grow as classes are read on demand, which changes nothing the library answers.
    mutable Classes classes_;
    mutable UnreadClasses unread_;
    std::span<const ListedClass> listed_;   // listed ahead, sorted by name
    mutable std::vector<bool> listedRead_;  // of listed_: read (or found faulty) already
    mutable std::size_t listedAhead_ = 0;   // where reading ahead goes on in listed_
    std::string svgDir_;
    std::string rootClass_ = "Ads";
};

}  // namespace esc
