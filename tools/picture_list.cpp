// The game's own lists of its pictures, for the programs beside it that must agree with it: the web
// page's head asks for the first screen's pictures (tools/web_bundle.py) and the benchmark's peers
// draw the title (bench/peers/). Written once here, from the walk the runtime fetches and warms by.
//
//   picture-list LIBRARY_DIR LABEL
//
// prints, as JSON: "byFrame" and "rest", the pictures in the order the game first needs them (by
// the main timeline's frame); "launch", those the main timeline's first frame shows, as the art
// places it (the web page's head fetches them); "screen", the frame labelled LABEL as a still: "pictures", each with
// its "svg", its matrix "m" to the stage (a, b, c, d, tx, ty) and its "box" (x, y, w, h), bottom
// first; "flakes", the pictures of the snow's flakes, and "flakeCount", how many fall.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "platform/runtime/clip_library.hpp"
#include "platform/runtime/json.hpp"
#include "platform/runtime/picture_order.hpp"

namespace {

using namespace esc;

Json paths(const std::vector<std::string>& list) { return Json::Array(list.begin(), list.end()); }

struct Snow {
    Json::Array flakes;
    double count = 0;
};

// The snow's flakes: the first picture of each class its samples field names, and how many fall.
Snow snowOf(const ClipLibrary& library, const std::vector<const ItemDef*>& clips) {
    Snow snow;
    for (const ItemDef* clip : clips) {
        const std::string* samples = nullptr;
        double count = 600;  // the snow's own default
        for (const auto& [name, value] : clip->fields) {
            if (name == "flakeSamples") samples = std::get_if<std::string>(&value);
            if (const double* n = std::get_if<double>(&value); name == "numOfFlakes" && n && *n != 0) count = *n;
        }
        if (!samples) continue;
        snow = {{}, count};
        for (const std::string& name : classesNamedBy(*samples))
            if (const ClassDef* flake = library.find(name)) {
                const auto picture = std::find_if(flake->items.begin(), flake->items.end(),
                                                  [](const ItemDef& item) { return item.kind == ItemKind::Picture; });
                if (picture != flake->items.end()) snow.flakes.emplace_back(picture->svg);
            }
    }
    return snow;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: picture-list LIBRARY_DIR LABEL\n";
        return 2;
    }
    ClipLibrary library;
    if (auto problem = library.loadDirectory(argv[1])) {
        std::cerr << "picture-list: " << *problem << "\n";
        return 1;
    }
    const ClassDef* root = library.find(library.rootClass());
    const int frame = root ? root->frameOfLabel(argv[2]) : 0;
    if (frame == 0) {
        std::cerr << "picture-list: the main timeline has no frame labelled '" << argv[2] << "'\n";
        return 1;
    }

    const PictureOrder order = pictureOrder(library);
    Json::Array byFrame;
    for (const auto& pictures : order.byFrame) byFrame.push_back(paths(pictures));

    std::vector<std::string> launch;
    for (const StillScreen::Picture& p : stillScreen(library, 1).pictures)
        if (p.shown && std::find(launch.begin(), launch.end(), p.svg) == launch.end()) launch.push_back(p.svg);

    const StillScreen still = stillScreen(library, frame);
    Json::Array pictures;
    for (const StillScreen::Picture& p : still.pictures) {
        const Matrix& m = p.stage;
        pictures.emplace_back(Json::Object{{"svg", p.svg},
                                           {"m", Json::Array{m.a, m.b, m.c, m.d, m.tx, m.ty}},
                                           {"box", Json::Array{p.box.x, p.box.y, p.box.w, p.box.h}}});
    }
    Snow snow = snowOf(library, still.clips);
    Json::Object screen{{"pictures", std::move(pictures)}, {"flakes", std::move(snow.flakes)},
                        {"flakeCount", Json::integer(snow.count)}};
    std::cout << Json(Json::Object{{"byFrame", std::move(byFrame)}, {"rest", paths(order.rest)},
                                   {"launch", paths(launch)}, {"screen", std::move(screen)}})
                     .dump()
              << "\n";
    return 0;
}
