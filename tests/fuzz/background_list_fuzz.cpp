// The snow's background list on any text: a list, or a message saying why not; every entry is
// shown for a count of frames an int holds.
#include <string_view>
#include <variant>

#include "effects/background_list.hpp"
#include "fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = esc::parseBackgroundList(std::string_view(reinterpret_cast<const char*>(data), size));
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        esc::fuzz::require(!problem->empty(), "a refused list says why");
        return 0;
    }
    for (const auto& entry : std::get<std::vector<esc::BackgroundEntry>>(parsed)) {
        esc::fuzz::require(entry.seconds > 3 && entry.seconds <= esc::kLongestSeconds, "the duration rule");
        esc::fuzz::require(entry.frames(24) > 0, "a picture is shown for some frames");
    }
    return 0;
}
