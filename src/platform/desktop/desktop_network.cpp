/*
 * Lists the network interfaces afresh on each request and separately watches a netlink socket for
 * hints that something changed. The notices are never parsed: polling drains them and emits one
 * signal, after which a listener can ask for the list again. Both halves work independently, so a
 * failed socket leaves the list usable.
 */
#include "platform/desktop/desktop_network.hpp"

#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/runtime/debug_log.hpp"

namespace esc {

DesktopNetwork::DesktopNetwork() {
    socket_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (socket_ < 0) {
        debugLog().line(std::string("network: no change notices (netlink socket: ") + std::strerror(errno) + ")");
        return;
    }
    sockaddr_nl addr{};
    addr.nl_family = AF_NETLINK;
    // Link changes and IPv4 or IPv6 address changes each send a notice.
    addr.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0) {
        debugLog().line(std::string("network: no change notices (netlink bind: ") + std::strerror(errno) + ")");
        ::close(socket_);
        // Marks the socket as absent, so polling does nothing and the destructor does not close it
        // twice.
        socket_ = -1;
    }
}

DesktopNetwork::~DesktopNetwork() {
    if (socket_ >= 0) ::close(socket_);
}

std::vector<NetworkInterfaceInfo> DesktopNetwork::interfaces() const {
    std::vector<NetworkInterfaceInfo> out;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        debugLog().line(std::string("network: the interface list cannot be read: ") + std::strerror(errno));
        return out;
    }
    // The system lists an interface once per address; it counts once, where it first appears.
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name || (a->ifa_flags & IFF_LOOPBACK)) continue;
        const bool active = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        // Entries are merged by name: eth0 with one IPv4 and one IPv6 address gives a single eth0,
        // active if either entry is.
        auto seen = std::find_if(out.begin(), out.end(), [&](const auto& i) { return i.name == a->ifa_name; });
        if (seen == out.end()) out.push_back({.name = a->ifa_name, .active = active});
        else seen->active = seen->active || active;
    }
    ::freeifaddrs(list);
    return out;
}

void DesktopNetwork::poll() {
    if (socket_ < 0) return;
    bool noticed = false;
    // A notice longer than the buffer is cut off harmlessly, since only its arrival counts.
    char buffer[8192];
    while (::recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT) > 0) noticed = true;
    if (noticed) changed.emit();
}

}  // namespace esc
