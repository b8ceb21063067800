// The connectivity watch: the verdict on the device's network interfaces and, once play has begun,
// holding play while offline and covering it with the offline popup `popUp` (class
// `Symbol1copy13_2`) 2000 ms later. The document class owns one.
//
// Depends on the runtime's network interface, the adverts (the banner comes back online), the main
// timeline and the game state.
#pragma once

#include <string>
#include <vector>

#include "platform/house/services.hpp"

namespace esc {

class Adverts;
class MainTimeline;

inline constexpr double kOfflinePopupDelayMs = 2000;

// The verdict of one check, from the interfaces in the platform's order: the first active one
// makes the device online and ends the pass; every inactive one before it makes it offline; an
// empty or missing list keeps the previous verdict. Every interface counts, whatever its kind.
// `activeName` receives the name of the interface that made the device online.
bool connectionVerdict(const std::vector<NetworkInterfaceInfo>* interfaces, bool previous,
                       std::string* activeName = nullptr);

class Connectivity {
public:
    Connectivity(MainTimeline& timeline, Adverts& adverts);
    Connectivity(const Connectivity&) = delete;
    Connectivity& operator=(const Connectivity&) = delete;

    void isConnectionOn();
    void onNetwork_ChangeHandler();
    bool hasWifi = false;

private:
    MainTimeline& timeline_;
    Adverts& adverts_;
};

}  // namespace esc
