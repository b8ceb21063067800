// The clip library loader on any text: it loads the file whole or names the file and the problem
// and keeps nothing of it; what it loads can be placed on every frame.
#include <string>

#include "fuzz_target.hpp"
#include "platform/runtime/clip_library.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    esc::ClipLibrary library;
    if (auto error = library.loadText(text, "fuzz.json")) {
        esc::fuzz::require(error->starts_with("fuzz.json: "), "the error names the file");
        esc::fuzz::require(library.classes().empty(), "a failed load keeps nothing");
        return 0;
    }
    for (const auto& [name, def] : library.classes()) {
        esc::fuzz::require(def.frames >= 1, "a class has a frame");
        for (const auto& [label, frame] : def.labels)
            esc::fuzz::require(frame >= 1 && frame <= def.frames, "a label is a frame of its class");
        for (const auto& item : def.items) {
            esc::fuzz::require(item.from >= 1 && item.from <= item.to && item.to <= def.frames,
                               "an item's span lies in its class");
            for (int frame = item.from; frame <= item.to && frame < item.from + 64; ++frame)
                (void)item.placementAt(frame);
        }
    }
    return 0;
}
