// The JSON reader on any text: it reads a value or says why not, and what it reads writes out as
// text that reads back as the same value.
#include <string>
#include <string_view>

#include "fuzz_target.hpp"
#include "platform/runtime/json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::optional<esc::Json> value = esc::Json::parse(text, problem);
    if (!value) {
        esc::fuzz::require(!problem.empty(), "a refused text has a reason");
        return 0;
    }
    const std::string once = value->dump();
    esc::fuzz::require(esc::isUtf8(once), "the written text is UTF-8");
    const std::optional<esc::Json> again = esc::Json::parse(once, problem);
    esc::fuzz::require(again.has_value(), "the written text reads back");
    esc::fuzz::require(again->dump() == once, "the value read back writes the same text");
    return 0;
}
