/*
 * Moves the game state to and from the store by walking the rows of the state table that are
 * marked as saved. Both directions can run a settle: a save settles a copy of the shell variables
 * and the real MyVar fields, which it then puts back, while a load settles the live state for
 * good. A load treats each key by itself, so a missing or damaged one costs only its own field.
 * The range rules at the end are written for use within such a settle.
 */
#include "state/saved_game.hpp"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>


#include "platform/runtime/debug_log.hpp"
#include "platform/runtime/json.hpp"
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
    // Infinity and NaN must go first: NaN would pass both comparisons below, and casting it to an
    // integer is undefined.
    if (!std::isfinite(stored)) return std::nullopt;
    const double whole = std::trunc(stored);
    // Both bounds are powers of two (or zero), so exact as doubles.
    const double low = static_cast<double>(std::numeric_limits<Int>::min());
    // One past the largest value, hence the >= below. For a 32-bit int this is 2147483648, so
    // 2147483647.9 truncates and fits while 2147483648 does not.
    const double pastHigh = std::ldexp(1.0, std::numeric_limits<Int>::digits);
    if (whole < low || whole >= pastHigh) return std::nullopt;
    return static_cast<Int>(whole);
}

// NaN fails the comparisons and so counts as not whole, like 2.5.
bool isWhole(Number n, Number low, Number high) { return n >= low && n <= high && n == std::trunc(n); }

void clampInto(std::int32_t& value, std::int32_t high, std::string_view name, RecordNotes& notes) {
    const std::int32_t clamped = std::clamp<std::int32_t>(value, 0, high);
    if (clamped == value) return;
    // Written before the value is replaced, so the note shows the old one: a score of -5 reads
    // "score -5 is out of 0 to ...; 0".
    notes.push_back(std::string(name) + " " + std::to_string(value) + " is out of 0 to " + std::to_string(high) +
                    "; " + std::to_string(clamped));
    value = clamped;
}

std::string_view kindOf(const StoreValue& value) {
    constexpr std::string_view kKinds[] = {"a Boolean", "a number", "text", "a list"};
    // The index is the variant's own, so the words must stay in the order of StoreValue's
    // alternatives.
    return kKinds[value.index()];
}

// Puts a stored value into a field of the matching kind; false when the kinds do not match.
struct Reader {
    // Only a reference: a Reader must not outlive the stored value, and loadFun builds one for
    // each visit.
    const StoreValue& stored;
    std::string_view key;
    std::int32_t highestId;

    template <class T>
    bool take(T* field) const {
        // Matches the exact kind without converting, so a stored number 1 is refused for a Boolean
        // field.
        const T* value = std::get_if<T>(&stored);
        if (value) *field = *value;
        return value != nullptr;
    }

    bool operator()(bool* field) const { return take(field); }
    bool operator()(Number* field) const { return take(field); }
    bool operator()(std::string* field) const { return take(field); }

    // bool is integral too, but the plain bool overload above wins over this template. A refused
    // number leaves the field as it was.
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
            // With a highest id of 20, the list 3, 0, 7.9, 50 becomes 3, 7 and two entries count
            // as dropped. Repeated ids pass here.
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
        // True even when entries were dropped, or loadFun would restart the field and lose the
        // rest.
        return true;
    }
};

}  // namespace

void saveFun(const ShellVars& vars, Store& store, Settle settle) {
    if (!vars.once) return;
    // MyVar has no instances to copy: the settle works on its fields, which are put back after.
    const MyVar::Values live = MyVar::values();
    ShellVars settled = vars;
    RecordNotes notes;
    if (settle) settle(settled, notes);
    for (const StateField& field : stateFields()) {
        if (!field.saved) continue;
        store.set(std::string(field.name),
                  readField(field, settled, [](const auto& value) { return storeValue(value); }));
    }
    // Must follow the loop: the settle worked on the MyVar fields themselves, and putting the live
    // values back earlier would write those instead.
    MyVar::setValues(live);
    for (const std::string& note : notes) debugLog().line("full save: written as settled: " + note);
    store.flush();
}

void loadFun(ShellVars& vars, const Store& store, Settle settle) {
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
        // The visit picks the Reader overload by the field's type. Item ids are checked against
        // `total` as it stands at this moment.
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
    RecordNotes notes;
    // Runs once all the fields are in, because its rules compare fields with each other.
    if (settle) settle(vars, notes);
    for (const std::string& note : notes) debugLog().line("saved game: mended: " + note);
    vars.once = false;
}

std::string noteNumber(Number n) { return Json(n).dump(); }

// Order matters: timerunss is clamped before the clock text is worked out from it, and TopCount is
// mended before HitClip follows it.
void mendRanges(ShellVars& vars, RecordNotes& notes) {
    constexpr std::int32_t kFirstScene = 4, kLastScene = 10;  // "main" to "f6", the porch
    if (MyVar::lastFrame < kFirstScene || MyVar::lastFrame > kLastScene) {
        notes.push_back("lastFrame " + std::to_string(MyVar::lastFrame) + " is not a scene frame; \"main\"");
        MyVar::lastFrame = kFirstScene;
    }
    // The countdown is set to 600 when it reaches 0 and only counts down from there.
    constexpr Number kAdvertPeriod = 600;
    // Zero is refused as well: 0, 12.5 and NaN all become 600.
    if (!isWhole(vars.timeCnt, 1, kAdvertPeriod)) {
        notes.push_back("timeCnt " + noteNumber(vars.timeCnt) + " is no count of seconds to the next break; 600");
        vars.timeCnt = kAdvertPeriod;
    }
    clampInto(vars.timerunss, kMostPlaySeconds, "timerunss", notes);
    // The product still fits 32 bits: 306783378 seconds times 7 is 2147483646.
    clampInto(vars.score, kMostPlaySeconds * kPointsPerSecond, "score", notes);
    // A scratch copy lets setClockText work out the expected text without touching the loaded one;
    // 125 seconds gives "02" and "05".
    ShellVars counted;
    counted.timerunss = vars.timerunss;
    setClockText(counted);
    if (vars.min != counted.min || vars.sec != counted.sec) {
        notes.push_back("clock text " + vars.min + ":" + vars.sec + " follows timerunss: " + counted.min + ":" +
                        counted.sec);
        vars.min = counted.min;
        vars.sec = counted.sec;
    }
    constexpr Number kMostSlots = 9;
    if (!isWhole(MyVar::TopCount, 0, kMostSlots)) {
        notes.push_back("TopCount " + noteNumber(MyVar::TopCount) + " names no slot; 0");
        MyVar::TopCount = 0;
    }
    // The zoom into a close-up sets HitClip before TopCount, at the start of its fade.
    if (MyVar::HitClip != (MyVar::TopCount >= 1)) {
        notes.push_back(std::string("HitClip follows TopCount: ") + (MyVar::TopCount >= 1 ? "true" : "false"));
        // A TopCount of 12 with HitClip true has become 0 by now, so HitClip turns false and both
        // changes are noted.
        MyVar::HitClip = MyVar::TopCount >= 1;
    }
}

void saveLastFrame(Store& store) {
    // The key must equal the field's name in the state table, by which loadFun looks it up.
    store.set("lastFrame", storeValue(MyVar::lastFrame));
}

bool continueOffered(const Store& store) {
    if (store.sizeBytes() == 0) return false;
    const std::optional<StoreValue> stored = store.get("lastFrame");
    const double* number = stored ? std::get_if<double>(&*stored) : nullptr;
    const auto frame = number ? wholeNumber<std::int32_t>(*number) : std::nullopt;
    // A stored 0.5 truncates to 0 and is not offered. There is no upper limit here: 50 is offered,
    // and mendRanges makes it 4.
    return frame && *frame >= 1;
}

}  // namespace esc
