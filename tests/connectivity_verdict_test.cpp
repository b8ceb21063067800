// The connectivity verdict over lists of interfaces: the first active interface wins, inactive
// ones before it make the device offline, an empty or missing list keeps the last verdict.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/connectivity.hpp"

namespace esc {
namespace {

struct VerdictCase {
    const char* what;
    std::optional<std::vector<NetworkInterfaceInfo>> list;  // none: the platform offers no list
    bool previous;
    bool online;
    std::string activeName;
};

TEST(ConnectivityVerdict, FollowsTheInterfacesInOrder) {
    const VerdictCase cases[] = {
        {"no list keeps offline", std::nullopt, false, false, ""},
        {"no list keeps online", std::nullopt, true, true, ""},
        {"empty list keeps offline", std::vector<NetworkInterfaceInfo>{}, false, false, ""},
        {"empty list keeps online", std::vector<NetworkInterfaceInfo>{}, true, true, ""},
        {"one active", std::vector<NetworkInterfaceInfo>{{"wlan0", true}}, false, true, "wlan0"},
        {"first active, the rest down", std::vector<NetworkInterfaceInfo>{{"eth0", true}, {"wlan0", false}, {"rmnet0", false}},
         false, true, "eth0"},
        {"inactive before an active one", std::vector<NetworkInterfaceInfo>{{"wlan0", false}, {"rmnet0", true}}, false, true,
         "rmnet0"},
        {"two active: the first wins", std::vector<NetworkInterfaceInfo>{{"wlan0", true}, {"eth0", true}}, false, true, "wlan0"},
        {"only inactive ones, was online", std::vector<NetworkInterfaceInfo>{{"wlan0", false}, {"rmnet0", false}}, true, false,
         ""},
        {"any kind or name counts", std::vector<NetworkInterfaceInfo>{{"lo", true}}, false, true, "lo"},
    };
    for (const auto& c : cases) {
        std::string name;
        bool online = connectionVerdict(c.list ? &*c.list : nullptr, c.previous, &name);
        EXPECT_EQ(online, c.online) << c.what;
        EXPECT_EQ(name, c.activeName) << c.what;
    }
}

}  // namespace
}  // namespace esc
