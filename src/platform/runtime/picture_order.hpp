// The order in which the pictures of the art are first needed: by the frame of the main timeline
// (the library's root class) that first shows them, so a front end can fetch or rasterise the
// next screen's pictures before it is shown instead of while drawing it.
//
// A frame's pictures are those of the root's items on that frame and, through every frame of
// their classes, of the clips beneath them. A clip's text field that lists class names of the
// library ("SnowFlake1,SnowFlake2") names classes the clip draws from, so their pictures count as
// its own. Each picture is listed once, under the first frame that needs it; pictures of classes
// no root frame reaches (made by scripts: items, adverts) come last.
//
// Beside it, one root frame as a still: its pictures where the stage shows them, each clip beneath
// it at its first frame, with nothing played or scripted, for programs that draw a screen of the
// game without running it. Must not depend on game code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/clip_library.hpp"
#include "platform/runtime/geometry.hpp"

namespace esc {

struct PictureOrder {
    // byFrame[f - 1]: the pictures (paths relative to the picture folder) root frame f shows first.
    std::vector<std::vector<std::string>> byFrame;
    std::vector<std::string> rest;
};

PictureOrder pictureOrder(const ClipLibrary& library);

struct StillScreen {
    struct Picture {
        std::string svg;
        Matrix stage;  // from the picture's own coordinates, where its box lies, to the stage's
        Rect box;
        // Whether the art shows it: it and every clip above it visible there (code may show a
        // hidden one at once, or hide a shown one).
        bool shown = true;
    };
    std::vector<Picture> pictures;         // in drawing order, bottom first
    std::vector<const ItemDef*> clips;    // every clip placed, parents before their children
};

// Root frame `frame` as a still; empty without a root class.
StillScreen stillScreen(const ClipLibrary& library, int frame);

// The class names a clip's text field lists ("SnowFlake1, SnowFlake2"), blanks around each dropped.
std::vector<std::string> classesNamedBy(std::string_view list);

}  // namespace esc
