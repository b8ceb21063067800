// Working state of the document class, one struct per subsystem. Each subsystem's file owns its
// struct here; the shell variables that the saved game and the other clips read are in ShellVars.
// Depends on the runtime and the document class; must not depend on any subsystem's files.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "items/item_name_tip.hpp"
#include "platform/runtime/clip.hpp"
#include "platform/runtime/clock.hpp"
#include "platform/house/video_service.hpp"
#include "shell/document.hpp"

namespace esc {

struct NavigationState {
    TimerId fadeTimer = 0;
};

struct SelectionState {
    int ans = 0;            // id of the pressed item
    ClipRef anothermov;     // the pressed item clip
    ClipRef proxy;          // the drag proxy while a press is handled
    int valx = 0, valy = 0; // press point, main-timeline coordinates
};

struct DropState {
    TimerId debounceTimer = 0;
    bool releaseWaiting = false;  // a drag was let go while the debounce held
};

// An advert the service had none of is asked again after a pause that grows with each empty
// answer; an advert that arrives makes it short again.
struct AdvertRetry {
    double pauseMs = 0;  // the last pause; 0 while the last answer was an advert
    TimerId timer = 0;   // the ask to come, if one is due
};

struct AdvertState {
    std::string bta, ita, android_app_id, android_video_zone;
    std::string cur_app_id, cur_video_zone;
    std::shared_ptr<VideoAd> interstitialVideoAd;  // the held video advert object
    bool RequestFilled = false;
    std::string zoneStr;
    AdvertRetry interstitialRetry, videoRetry;
};

struct Ads::Subsystems {
    NavigationState navigation;
    SelectionState selection;
    ItemNameTip nameTip;
    DropState drops;
    AdvertState adverts;
};

}  // namespace esc
