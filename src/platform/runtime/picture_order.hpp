// The order in which the pictures of the art are first needed: by the frame of the main timeline
// (the library's root class) that first shows them, so a front end can fetch or rasterise the
// next screen's pictures before it is shown instead of while drawing it.
//
// A frame's pictures are those of the root's items on that frame and, through every frame of
// their classes, of the clips beneath them. A clip's text field that lists class names of the
// library ("SnowFlake1,SnowFlake2") names classes the clip draws from, so their pictures count as
// its own. Each picture is listed once, under the first frame that needs it; pictures of classes
// no root frame reaches (made by scripts: items, adverts) come last. Must not depend on game code.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/clip_library.hpp"

namespace esc {

struct PictureOrder {
    // byFrame[f - 1]: the pictures (paths relative to the picture folder) root frame f shows first.
    std::vector<std::vector<std::string>> byFrame;
    std::vector<std::string> rest;
};

PictureOrder pictureOrder(const ClipLibrary& library);

}  // namespace esc
