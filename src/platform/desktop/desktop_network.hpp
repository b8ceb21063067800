// The desktop's network interfaces: the list from the operating system (getifaddrs), each with its
// name and whether it is up and running, and change notices from a routing netlink socket that the
// main loop polls once a frame. The loopback interface is no network connection and is not listed.
// Linux only. Must not depend on game code.
#pragma once

#include <vector>

#include "platform/house/services.hpp"

namespace esc {

class DesktopNetwork final : public NetworkInfo {
public:
    // Opens the notice socket; without one (a sandbox that refuses it) the list still works and a
    // line goes to the debug log, but no change is ever noticed.
    DesktopNetwork();
    ~DesktopNetwork() override;
    DesktopNetwork(const DesktopNetwork&) = delete;
    DesktopNetwork& operator=(const DesktopNetwork&) = delete;

    bool available() const override { return true; }
    // In the system's order; empty (with a log line) when the system cannot tell.
    std::vector<NetworkInterfaceInfo> interfaces() const override;

    // Reads every notice waiting on the socket without blocking and emits `changed` once when
    // there was any. Call on the main thread, once a frame.
    void poll();

private:
    int socket_ = -1;
};

}  // namespace esc
