#include "shell/keyboard.hpp"

#include <array>
#include <span>
#include <string_view>

#include "hints/spot_finder.hpp"
#include "shell/document.hpp"

namespace esc {

namespace {

constexpr std::array<std::string_view, 1> kLeft{"Left_btn"};
constexpr std::array<std::string_view, 1> kRight{"Right_btn"};
constexpr std::array<std::string_view, 1> kUp{"Up_btn"};
// The overlay's control first: while it shows it covers the game screen's.
constexpr std::array<std::string_view, 2> kPause{"pauseBg.pause_btn", "pause_btn"};
// Each scene's container has a down arrow of its own; at most one shows.
constexpr std::array<std::string_view, 6> kDown{"dor1.Down_btn", "dor2.Down_btn", "dor3.Down_btn",
                                                "dor4.Down_btn", "dor5.Down_btn", "dor6.Down_btn"};

std::span<const std::string_view> controlsFor(std::string_view key) {
    if (key == "left") return kLeft;
    if (key == "right") return kRight;
    if (key == "up") return kUp;
    if (key == "down") return kDown;
    if (key == "pause") return kPause;
    return {};
}

}  // namespace

bool pressControlForKey(Ads& ads, std::string_view key) {
    Stage& stage = ads.app().stage();
    if (stage.dragging()) return false;
    for (std::string_view path : controlsFor(key)) {
        Clip* control = ads.at(path);
        if (!control) continue;
        const Rect box = control->stageBounds();
        if (box.empty()) continue;
        const Point middle{box.x + box.w / 2, box.y + box.h / 2};
        // What a pointer pressing there would reach: nothing under the lock, the cover over it.
        if (!liesWithin(stage.targetAt(middle), control)) continue;
        stage.tap(middle);
        return true;
    }
    return false;
}

bool actOnKey(Ads& ads, std::string_view key) {
    if (key == kSpotsKey) return ads.spots.showSpots();
    return pressControlForKey(ads, key);
}

}  // namespace esc
