/*
 * Brings a record into agreement with itself, taking progress flags as the truth and deriving the
 * rest from them. settleRecord runs the steps: completed sets and their parts are matched first,
 * then used items are marked as picked up, then the stacks get their markers and counters, and the
 * bar is rebuilt last. Flags are only ever raised here, never cleared, so progress is not taken
 * back. The steps share the static MyVar fields; only the bar order comes in through the
 * ShellVars.
 */
#include "items/holdings.hpp"

#include <algorithm>
#include <string>

#include "items/drop_rules.hpp"
#include "items/item_catalogue.hpp"
#include "state/my_var.hpp"
#include "state/state_table.hpp"

namespace esc {
namespace {

constexpr int kColours[] = {11, 12, 13};  // taken from the close-up of 19, used on that of 28

// The name of a MyVar field, for the notes.
std::string fieldName(const void* field) {
    ShellVars unused;  // MyVar rows ignore it
    for (const StateField& f : stateFields()) {
        if (f.group == 0) continue;
        // Fields are matched by address, which works for flags and numbers alike.
        if (std::visit([field](auto* v) { return static_cast<const void*>(v) == field; }, f.at(unused)))
            return std::string(f.name);
    }
    return "a flag";
}

void raise(bool& flag, const std::string& because, RecordNotes& notes) {
    // A flag already set adds no note, so several rules may imply the same flag and it is reported
    // once.
    if (flag) return;
    flag = true;
    notes.push_back(fieldName(&flag) + " set: " + because);
}

bool anyHeld(const std::vector<Flag>& flags) {
    return std::any_of(flags.begin(), flags.end(), [](const Flag& f) { return f.held(); });
}

// The item has been dropped on one of its targets: every drop rule sets a flag of its own.
bool usedOnATarget(int id) {
    const auto& rules = dropRules();
    // True from the first use on, which is why items with several uses are judged by allUsed in
    // heldByFlags instead.
    return std::any_of(rules.begin(), rules.end(), [id](const DropRule& r) { return r.item == id && anyHeld(r.sets); });
}

int countOf(std::span<bool* const> flags) {
    return static_cast<int>(std::count_if(flags.begin(), flags.end(), [](const bool* f) { return *f; }));
}

int picked(const StackInfo& s) {
    const auto markers = s.markerList();
    return static_cast<int>(std::count_if(markers.begin(), markers.end(), [](const Number* m) { return *m == 1; }));
}

bool ambiHeld() {
    int taken = 0, used = 0;
    for (int colour : kColours) {
        taken += *takenFlagOf(colour) ? 1 : 0;
        used += usedOnATarget(colour) ? 1 : 0;
    }
    // Held while no colour is out unused. Nothing taken: 0 == 0, held. One taken and not yet used:
    // 1 against 0, not held. That one used: 1 == 1, held again. All three used: 3 < 3 fails, and
    // the item is gone for good.
    return MyVar::ambi_taken && taken == used && used < static_cast<int>(std::size(kColours));
}

// A set of flags completed by its last part: at the drop (the five stones, the four woods) or at
// the end of the last part's reaction (the two spoons).
struct FlagSet {
    std::vector<Flag> parts;
    Flag complete;
    std::string name;
};

std::vector<FlagSet> flagSets() {
    // The spoons are entered by hand because their rules 31 and 32 carry no completion to read the
    // set from.
    std::vector<FlagSet> sets = {{{MyVar::spoon1_hit, MyVar::spoon2_hit}, MyVar::spoon_hit, "the two spoons"}};
    for (const DropRule& r : dropRules()) {
        const SetCompletion& c = r.completion;
        // Every row of a set carries the same completion, so the summary flag tells whether it is
        // already listed: rules 11 to 15 give one entry, named after rule 11.
        const bool known = std::any_of(sets.begin(), sets.end(), [&c](const FlagSet& f) { return f.complete == c.summary; });
        if (c.summary.defined() && !known)
            sets.push_back({c.all, c.summary, "the set of drop rule " + std::to_string(r.number)});
    }
    return sets;
}

// Complete exactly when every part is in place.
void settleFlagSets(RecordNotes& notes) {
    static const std::vector<FlagSet> kSets = flagSets();
    for (const FlagSet& set : kSets) {
        // The summary wins over a missing part: with stone_hit set and stone3_hit false, all five
        // stone flags are set. The other branch covers a record whose last part is in while its
        // summary is not yet set.
        if (set.complete.held() && !allHeld(set.parts)) {
            for (const Flag& part : set.parts) part.set();
            notes.push_back(set.name + " complete: every part in place");
        } else if (!set.complete.held() && allHeld(set.parts)) {
            set.complete.set();
            notes.push_back(set.name + " with every part in place: complete");
        }
    }
}

// An item used on a target was picked up first.
void settlePickUps(RecordNotes& notes) {
    // Runs after the sets are settled, so that parts raised there count as uses too: stone3_hit
    // raised by its set marks item 52 as taken. Items without a taken flag are passed over.
    for (const DropRule& r : dropRules())
        if (bool* taken = takenFlagOf(r.item); taken && anyHeld(r.sets))
            raise(*taken, "item " + std::to_string(r.item) + " was used (drop rule " + std::to_string(r.number) + ")",
                  notes);
}

void settleStack(const StackInfo& s, RecordNotes& notes) {
    for (Number* marker : s.markerList()) {
        // picked counts only markers equal to 1, so any other value is brought back to 0 before
        // counting.
        if (*marker == 0 || *marker == 1) continue;
        notes.push_back(fieldName(marker) + " " + noteNumber(*marker) + " is no piece marker; 0");
        *marker = 0;
    }
    if (*s.complete)
        for (bool* placed : s.placedList()) raise(*placed, "its set " + fieldName(s.complete) + " is complete", notes);
    // Counted after the line above, so pieces raised by a complete set are included.
    const int placed = countOf(s.placedList());
    if (placed == s.pieces) raise(*s.complete, "every piece of the set is placed", notes);
    int taken = picked(s);
    for (Number* marker : s.markerList()) {
        // Turns on markers in list order until as many pieces are picked up as placed. With 3
        // placed and 2 picked up, one marker is set and the counter becomes 3 - 3 = 0.
        if (taken >= placed) break;
        if (*marker == 1) continue;
        *marker = 1;
        ++taken;
        notes.push_back(fieldName(marker) + " 1: a placed piece was picked up");
    }
    const Number inHand = taken - placed;
    if (*s.counter == inHand) return;
    notes.push_back(fieldName(s.counter) + " " + noteNumber(*s.counter) +
                    " follows the pieces picked up and not placed: " + noteNumber(inHand));
    *s.counter = inHand;
}

void settleBar(ShellVars& vars, RecordNotes& notes) {
    IdList bar;
    for (std::int32_t id : vars.array) {
        const std::string item = "item " + std::to_string(id);
        // The first occurrence keeps its position. An id that the catalogue does not know fails
        // heldByFlags and is dropped.
        if (std::find(bar.begin(), bar.end(), id) != bar.end())
            notes.push_back(item + " is in the bar twice; kept once");
        else if (!heldByFlags(id))
            notes.push_back(item + " is in the bar but the flags do not hold it; taken out");
        else
            bar.push_back(id);
    }
    for (int id = 1; id <= kItemCount; ++id) {
        if (!heldByFlags(id) || std::find(bar.begin(), bar.end(), id) != bar.end()) continue;
        notes.push_back("item " + std::to_string(id) + " is held by the flags but not in the bar; put in front");
        // Goes in front, as a fresh pick-up does. Ids are visited upwards, so the highest ends up
        // first: 3 and 7 missing from a bar of 5 give 7, 3, 5.
        bar.insert(bar.begin(), id);
    }
    vars.array = std::move(bar);
}

}  // namespace

bool heldByFlags(int id) {
    const ItemInfo* info = itemInfo(id);
    if (!info) return false;
    switch (info->kind) {
    case ItemUse::Reserved: return false;
    case ItemUse::Stacked: {
        const StackInfo& s = *stackOf(id);
        // Compares markers with placed flags and leaves the stored counter aside, so a wrong
        // counter cannot change the answer.
        return picked(s) > countOf(s.placedList());
    }
    case ItemUse::MultiUse: return *info->taken && !multiUseOf(id)->allUsed();
    case ItemUse::ConsumedAtOnce: return *info->taken && !usedOnATarget(id);
    case ItemUse::Lens:
    case ItemUse::CloseUp:
        if (id == kAmbi) return ambiHeld();
        // An item with no leftBy flag stays held once it is taken.
        return *info->taken && !(info->leftBy && *info->leftBy);
    }
    return false;
}

void settleRecord(ShellVars& vars, RecordNotes& notes) {
    mendRanges(vars, notes);
    settleFlagSets(notes);
    settlePickUps(notes);
    for (const StackInfo& s : stacks()) settleStack(s, notes);
    // Must come last: it asks heldByFlags, which reads the taken flags, placed flags and markers
    // that the steps above may have just raised.
    settleBar(vars, notes);
}

}  // namespace esc
