#include "state/saved_game.hpp"

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/runtime/debug_log.hpp"
#include "state/state_table.hpp"

namespace esc {
namespace {

template <class T>
StoreValue storeValue(const T& value) {
    if constexpr (std::is_same_v<T, IdList>)
        return std::vector<double>(value.begin(), value.end());
    else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>)
        return value;
    else
        return static_cast<double>(value);
}

// A stored number as an integer of type Int, truncated toward zero; nullopt when it does not fit.
template <std::integral Int>
std::optional<Int> wholeNumber(double stored) {
    if (!std::isfinite(stored)) return std::nullopt;
    const double whole = std::trunc(stored);
    // Both bounds are powers of two (or zero), so exact as doubles.
    const double low = static_cast<double>(std::numeric_limits<Int>::min());
    const double pastHigh = std::ldexp(1.0, std::numeric_limits<Int>::digits);
    if (whole < low || whole >= pastHigh) return std::nullopt;
    return static_cast<Int>(whole);
}

std::string_view kindOf(const StoreValue& value) {
    constexpr std::string_view kKinds[] = {"a Boolean", "a number", "text", "a list"};
    return kKinds[value.index()];
}

// Puts a stored value into a field of the matching kind; false when the kinds do not match.
struct Reader {
    const StoreValue& stored;
    std::string_view key;
    std::int32_t highestId;

    template <class T>
    bool take(T* field) const {
        const T* value = std::get_if<T>(&stored);
        if (value) *field = *value;
        return value != nullptr;
    }

    bool operator()(bool* field) const { return take(field); }
    bool operator()(Number* field) const { return take(field); }
    bool operator()(std::string* field) const { return take(field); }

    template <std::integral Int>
    bool operator()(Int* field) const {
        const double* number = std::get_if<double>(&stored);
        const auto whole = number ? wholeNumber<Int>(*number) : std::nullopt;
        if (whole) *field = *whole;
        return whole.has_value();
    }

    bool operator()(IdList* field) const {
        const auto* list = std::get_if<std::vector<double>>(&stored);
        if (!list) return false;
        // A damaged entry must not reach the bar, which looks item clips up by id; the rest of
        // the inventory is kept.
        IdList ids;
        std::size_t dropped = 0;
        for (double entry : *list) {
            const auto id = wholeNumber<std::int32_t>(entry);
            if (id && *id >= 1 && *id <= highestId)
                ids.push_back(*id);
            else
                ++dropped;
        }
        if (dropped > 0)
            debugLog().line("saved game: \"" + std::string(key) + "\" held " + std::to_string(dropped) +
                            " entries that are not item ids from 1 to " + std::to_string(highestId) +
                            "; dropped them");
        *field = std::move(ids);
        return true;
    }
};

}  // namespace

void saveFun(const ShellVars& vars, Store& store) {
    if (!vars.once) return;
    for (const StateField& field : stateFields()) {
        if (!field.saved) continue;
        store.set(std::string(field.name),
                  readField(field, vars, [](const auto& value) { return storeValue(value); }));
    }
    store.flush();
}

void loadFun(ShellVars& vars, const Store& store) {
    std::size_t keys = 0;
    std::size_t missing = 0;
    for (const StateField& field : stateFields()) {
        if (!field.saved) continue;
        ++keys;
        const std::optional<StoreValue> stored = store.get(std::string(field.name));
        if (!stored) {
            ++missing;
            field.restart(vars);
            continue;
        }
        if (!std::visit(Reader{*stored, field.name, vars.total}, field.at(vars))) {
            debugLog().line("saved game: \"" + std::string(field.name) + "\" holds " +
                            std::string(kindOf(*stored)) +
                            " of the wrong kind or out of range; start value used");
            field.restart(vars);
        }
    }
    if (missing > 0)
        debugLog().line("saved game: " + std::to_string(missing) + " of " + std::to_string(keys) +
                        " keys missing; those fields take their start values");
    vars.once = false;
}

void saveLastFrame(Store& store) {
    store.set("lastFrame", storeValue(MyVar::lastFrame));
}

bool continueOffered(const Store& store) {
    if (store.sizeBytes() == 0) return false;
    const std::optional<StoreValue> stored = store.get("lastFrame");
    const double* number = stored ? std::get_if<double>(&*stored) : nullptr;
    const auto frame = number ? wholeNumber<std::int32_t>(*number) : std::nullopt;
    return frame && *frame >= 1;
}

}  // namespace esc
