// The saved-game loader on any file: the store reads the record or sets the file aside, and the
// restore, through the game's rule for records, turns whatever the record holds into fields the
// game can run on.
#include <string>
#include <string_view>

#include "fuzz_target.hpp"
#include "items/holdings.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/store/record_store.hpp"
#include "state/my_var.hpp"
#include "state/saved_game.hpp"
#include "state/shell_vars.hpp"

namespace {

// The record as a store backend loads it from the device's text.
class RecordFromText final : public esc::RecordStore {
public:
    explicit RecordFromText(std::string_view text) : RecordStore("tarnwick") {
        std::string problem;
        loaded = load(text, problem);
    }
    bool flush() override { return true; }
    void clear() override { clearRecord(); }
    bool loaded = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    esc::debugLog().setEcho(false);
    esc::debugLog().clearMemory();
    RecordFromText record(std::string_view(reinterpret_cast<const char*>(data), size));
    esc::fuzz::require(record.loaded || record.sizeBytes() == 0, "a record that does not load is empty");
    esc::MyVar::resetProcess();
    esc::ShellVars vars;
    esc::setStartValues(vars);
    (void)esc::continueOffered(record);
    esc::loadFun(vars, record, esc::settleRecord);
    for (auto id : vars.array)
        esc::fuzz::require(id >= 1 && id <= vars.total, "the bar holds item ids only");
    return 0;
}
