// The escape-script parser on any text: it reads every line or names the first malformed one as
// SCRIPT:LINE: MESSAGE, with a line the text has.
#include <algorithm>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_target.hpp"
#include "platform/script/script_parser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = esc::parseScript("fuzz.play", text);
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (const auto* error = std::get_if<esc::ScriptError>(&parsed)) {
        esc::fuzz::require(error->line >= 1 && error->line <= lines, "the error names a line of the text");
        esc::fuzz::require(!error->message.empty(), "the error says what is wrong");
        esc::fuzz::require(error->text().starts_with("fuzz.play:" + std::to_string(error->line) + ": "),
                           "the error reads SCRIPT:LINE: MESSAGE");
    } else {
        for (const auto& command : std::get<std::vector<esc::ScriptCommand>>(parsed))
            esc::fuzz::require(command.line >= 1 && command.line <= lines, "a command knows its line");
    }
    return 0;
}
