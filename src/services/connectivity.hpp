// The connectivity watch: the verdict on the device's network interfaces and, once play has begun,
// holding play while offline and covering it with the offline popup `popUp` (class
// `Symbol1copy13_2`) 2000 ms later. Depends on the runtime's network interface and the shell.
#pragma once

#include <string>
#include <vector>

#include "platform/house/services.hpp"

namespace esc {

inline constexpr double kOfflinePopupDelayMs = 2000;

// The verdict of one check, from the interfaces in the platform's order: the first active one
// makes the device online and ends the pass; every inactive one before it makes it offline; an
// empty or missing list keeps the previous verdict. Every interface counts, whatever its kind.
// `activeName` receives the name of the interface that made the device online.
bool connectionVerdict(const std::vector<NetworkInterfaceInfo>* interfaces, bool previous,
                       std::string* activeName = nullptr);

}  // namespace esc
