// The pictures a screen shows and those one press or step away from it, so that a front end has
// them ready before they show (rasterised on the desktop, decoded by the browser on the web) and
// can let go of those far from the screen. Nearest first: what the pressable clips show next (a
// slot's close-up) and what clips say they show next (Clip::showsNext, the screen an arrow leads
// to, a bar item's page of the close-up panel), the main timeline's frames either side of the
// shown one, the frames either side of every other clip of several frames that steps through them
// (puzzles, locks), the main timeline's frames two away, then what hidden clips would show. Must
// not depend on any backend.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/runtime/application.hpp"
#include "platform/runtime/geometry.hpp"

namespace esc {

// A picture placed on the target: its file in the library's picture folder, its box and the matrix
// from its own units to the target.
struct PlacedPicture {
    std::string svg;
    Rect box;
    Matrix matrix;
    // False for art of another frame that will not show as placed: a clip the step keeps shows
    // what it shows now (listed as shown), and what the art places beside the stage waits there
    // until a press that tells it brings it in. A front end that pays for every picture it holds
    // may leave these out.
    bool asPlaced = true;
};

class PicturesAhead {
public:
    // Lists the screen of `app` again, drawn through `stretch` (the stage to the target), when it
    // is not the one listed last: a clip changed frame, showed, hid or became pressable, or the
    // stretch changed. True when it listed.
    bool follow(const Application& app, const Matrix& stretch);

    // On screen, in drawing order.
    const std::vector<PlacedPicture>& shown() const { return shown_; }
    // One press or step away, nearest first; each group in drawing order.
    const std::vector<PlacedPicture>& ahead() const { return ahead_; }
    // Where in ahead() the main timeline's screens two away are, [first, second): a front end that
    // pays for every picture it holds ready may leave them out.
    std::pair<std::size_t, std::size_t> twoScreensAway() const { return twoScreensAway_; }
    // Where in ahead() the pictures of clips parked beside the stage begin (Clip::parksBeside),
    // to the end: no step brings them into view, and the press that does tells them as shown next,
    // so a front end that pays for every picture it holds may leave them out.
    std::size_t parkedBeside() const { return parkedBeside_; }

private:
    struct Lists;
    void list(const Application& app, const Matrix& stretch);
    void listClip(const Application& app, const Clip& c, const Matrix& parent, bool shown, bool isRoot,
                  Lists& lists);

    // What the screens have shown, so that a clip built again is listed as it will most likely
    // show: the frame each class of several frames was last seen on (a slot's small view after its
    // close-up), and the pictures seen on screen (one that its frame hides and a script shows).
    struct Seen {
        std::unordered_map<std::string, int> frames;
        std::unordered_set<std::string> pictures;
    };
    Seen seen_;
    std::vector<PlacedPicture> shown_, ahead_;
    std::pair<std::size_t, std::size_t> twoScreensAway_{0, 0};
    std::size_t parkedBeside_ = 0;
    const Application* app_ = nullptr;
    std::uint64_t revision_ = 0;
    Matrix stretch_;
    std::uint64_t screen_ = 0;  // the print of the screen listed
    bool listed_ = false;
};

}  // namespace esc
