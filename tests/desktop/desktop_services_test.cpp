// The desktop's network interface list and its address opener's guard.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/desktop/desktop_network.hpp"
#include "platform/desktop/sdl_url_opener.hpp"

namespace esc {
namespace {

// These tests run against the machine's real interfaces and against a fixed table of addresses, so
// the first asserts properties of the list rather than its contents. The second calls isWebAddress
// alone, and no browser is opened.
TEST(DesktopNetwork, ListsEachInterfaceOnceAndNotTheLoopback) {
    DesktopNetwork network;
    std::set<std::string> names;
    for (const auto& i : network.interfaces()) {
        EXPECT_NE(i.name, "lo") << "the loopback interface is no network connection";
        // insert reports false when the set already holds the name, which is how a repeat shows
        // up; with no interfaces the loop passes without checking anything.
        EXPECT_TRUE(names.insert(i.name).second) << i.name << " listed twice";
    }
}

TEST(SdlUrlOpener, OnlyWebAddressesGoToTheBrowser) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://store.example.com/apps/details?id=com.example.games.clocktower", true},
        {"http://studio.example.com/m/privacy-policy.html", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"", false},
        {"HTTPS:/example.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isWebAddress(c.url), c.web) << c.url;
}

}  // namespace
}  // namespace esc
