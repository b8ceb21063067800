/*
 * Builds the table of item uses from small row makers, one for each recurring shape of drop, with
 * the rows that fit no shape written out in full. A maker fixes the fields its shape shares, so a
 * row states just what differs. makeRules lists the rows and afterwards attaches the one
 * completion that its maker has no parameter for; dropRules keeps the finished table and hands out
 * the same one on each call. Both the drop check and the settling of saved records (holdings.cpp)
 * read these rows, so changing an item or a flag here also changes how a saved game is judged.
 */
#include "items/drop_rules.hpp"

#include "state/my_var.hpp"

namespace esc {
namespace {

using M = MyVar;
using A = TargetStep::Action;
using E = DropEnding;

TargetStep play(std::string path, int frame) { return {.action = A::Play, .path = std::move(path), .frame = frame}; }
// The path stays empty, so the label is played on the base clip itself, and frame keeps its 0
// because the label names the start instead.
TargetStep playLabel(std::string label) { return {.action = A::Play, .label = std::move(label)}; }
TargetStep show(std::string path) { return {.action = A::Show, .path = std::move(path)}; }
// Takes no path, so it moves the base clip itself.
TargetStep gotoStop(int frame) { return {.action = A::GotoStop, .frame = frame}; }

// The common row: `box` of the slot on frame 1, the flag set, `box` played from frame 2.
DropRule slot(int n, int item, const char* scene, int slotNo, Flag sets, E ending) {
    // target stays empty and hit keeps its default, so the state is tested on box itself and the
    // drop on its hit child. Rule 1 reads: item 25 on box of m1 in "main", standing on frame 1,
    // sets magnet_hit and plays box from frame 2. Leaving frame 1 also ends the match.
    return {.number = n, .item = item, .place = DropPlace::Slot, .scene = scene, .slot = slotNo, .frame = 1,
            .sets = {sets}, .effect = {play("", 2)}, .ending = ending};
}

// A stage reached by label: `box` resting on `at`, played from `from`.
DropRule stage(int n, int item, const char* scene, int slotNo, const char* at, Flag sets, const char* from) {
    // frame stays 0, so the label alone decides the stage. Rule 10 shares slot 5 of "main" with
    // rule 9: item 44 is accepted on frame 1, item 17 not until box rests on "a3", from where it
    // is played on from "a4".
    return {.number = n, .item = item, .place = DropPlace::Slot, .scene = scene, .slot = slotNo, .label = at,
            .sets = {sets}, .effect = {playLabel(from)}, .ending = E::Consume};
}

// A piece of a stacked item: the first part whose flag is still false.
DropRule piece(int n, int item, const char* scene, int slotNo, int frame, Flag placed, int part, ConsumptionOp remover,
               ConsumptionOp check) {
    // The same flag is the bar to the rule and its result, so a row applies once. This is needed
    // because showing a part leaves box on its frame: without the condition the first row would
    // match every time. With nail1_hit and nail2_hit true, rules 4 and 5 fail and rule 6 sets
    // nail3_hit and shows d3.
    return {.number = n, .item = item, .place = DropPlace::Slot, .scene = scene, .slot = slotNo, .frame = frame,
            .unless = placed, .sets = {placed}, .effect = {show("d" + std::to_string(part))}, .ending = E::Piece,
            .remover = remover, .setCheck = check};
}

// A piece of a set shown at once; the drop that completes the set triggers it.
DropRule setPart(int n, int item, const char* scene, int slotNo, Flag placed, std::string part,
                 SetCompletion completion) {
    // No unless is needed, as each part is an item of its own that is used up by the drop. The
    // parts can come in any order, so every row of a set carries the same completion: whichever
    // drop is last finds all flags held. The initialisers here and in the other makers must follow
    // the order in which DropRule declares its fields.
    return {.number = n, .item = item, .place = DropPlace::Slot, .scene = scene, .slot = slotNo, .frame = 1,
            .sets = {placed}, .effect = {show(std::move(part))}, .completion = std::move(completion),
            .ending = E::ConsumeUnlock};
}

// Two frames are tested: panelFrame is that of the panel, frame that of box inside it. Rule 56
// wants the panel on frame 3 with its box still on frame 1. The flower rows 65 to 67 rely on the
// second test: gotoStop(2) takes box off frame 1, so the other two flowers no longer match.
DropRule panel(int n, int item, int frame, Flag sets, std::vector<TargetStep> effect, E ending) {
    return {.number = n, .item = item, .place = DropPlace::Panel, .panelFrame = frame, .frame = 1, .sets = {sets},
            .effect = std::move(effect), .ending = ending};
}

DropRule colour(int n, int item, Flag sets, std::string part) {
    // The step gets a copy of part, since the name is needed again below. box itself stays on
    // frame 1 here, which leaves the panel open to the remaining colours in any order.
    DropRule r = panel(n, item, 7, sets, {play(part, 2)}, E::Consume);
    // Tests the colour's own part, as the frame of box does not change and cannot tell which
    // colours are in.
    r.partOnFrame1 = std::move(part);
    return r;
}

DropRule spot(int n, int item, const char* scene, std::string target, std::string hit, Flag sets,
              std::vector<TargetStep> effect) {
    // Effect paths start from the view clip and not from target, so a row has to name the clip
    // twice: rule 46 tests tree.tree1 and also plays "tree.tree1".
    return {.number = n, .item = item, .place = DropPlace::Spot, .scene = scene, .target = std::move(target),
            .hit = std::move(hit), .frame = 1, .sets = {sets}, .effect = std::move(effect), .ending = E::Consume};
}

// Rows stand in the order of their numbers, rule n at index n - 1. Keep both in step when adding a
// row, because the first matching row wins and the lines after the table address rows by index.
std::vector<DropRule> makeRules() {
    const SetCompletion stones{.all = {M::stone1_hit, M::stone2_hit, M::stone3_hit, M::stone4_hit, M::stone5_hit},
                               .summary = M::stone_hit,
                               .effect = play("", 2)};
    // Stopping box on frame 2 opens the next stage of the same slot: rule 38 accepts item 31 on
    // that frame.
    const SetCompletion woods{.all = {M::wood1_hit, M::wood2_hit, M::wood3_hit, M::wood4_hit},
                              .summary = M::wood_hit,
                              .effect = gotoStop(2)};
    // Has no summary flag: the completion is known from its two parts alone, and flagSets in
    // holdings.cpp makes no set of it.
    const SetCompletion bow{.all = {M::lase_hit, M::arrow_hit}, .effect = gotoStop(2)};

    // Rows that share a slot are kept apart by the state they ask for. In slot 1 of "f3" the woods
    // need frame 1, item 31 frame 2, item 22 the label "a3" and item 27 "a5", so a later item
    // dropped early matches nothing. An item used several times, such as 1 or 38, has one row for
    // each place, with a flag of its own and the Held ending.
    std::vector<DropRule> rules = {
        slot(1, 25, "main", 1, M::magnet_hit, E::Consume),
        slot(2, 1, "main", 2, M::knife1_hit, E::Held),
        slot(3, 38, "main", 3, M::hammer1_hit, E::Held),
        piece(4, 63, "main", 4, 2, M::nail1_hit, 1, &Consumption::NailTakeFun, &Consumption::Nail_Fun),
        piece(5, 63, "main", 4, 2, M::nail2_hit, 2, &Consumption::NailTakeFun, &Consumption::Nail_Fun),
        piece(6, 63, "main", 4, 2, M::nail3_hit, 3, &Consumption::NailTakeFun, &Consumption::Nail_Fun),
        piece(7, 63, "main", 4, 2, M::nail4_hit, 4, &Consumption::NailTakeFun, &Consumption::Nail_Fun),
        // The hammer starts the first link of the nailing chain, not the cupboard itself.
        {.number = 8, .item = 38, .place = DropPlace::Slot, .scene = "main", .slot = 4, .frame = 3,
         .sets = {M::hammer2_hit}, .effect = {play("d1", 2)}, .ending = E::Held},
        slot(9, 44, "main", 5, M::crowbar1_hit, E::Held),
        stage(10, 17, "main", 5, "a3", M::egg_hit, "a4"),
        setPart(11, 50, "main", 7, M::stone1_hit, "d1", stones),
        setPart(12, 51, "main", 7, M::stone2_hit, "d2", stones),
        setPart(13, 52, "main", 7, M::stone3_hit, "d3", stones),
        setPart(14, 53, "main", 7, M::stone4_hit, "d4", stones),
        setPart(15, 54, "main", 7, M::stone5_hit, "d5", stones),
        slot(16, 36, "f1", 1, M::broom_hit, E::Consume),
        slot(17, 56, "f1", 2, M::blade_hit, E::Consume),
        slot(18, 30, "f1", 4, M::rice_hit, E::Consume),
        slot(19, 57, "f1", 5, M::key1_hit, E::Consume),
        slot(20, 8, "f1", 6, M::pipe_hit, E::Consume),
        slot(21, 37, "f1", 7, M::shavel_hit, E::Consume),
        slot(22, 18, "f1", 8, M::axe_hit, E::Consume),
        slot(23, 1, "f1", 9, M::knife2_hit, E::Held),
        slot(24, 58, "f2", 1, M::pin_hit, E::Consume),
        slot(25, 1, "f2", 2, M::knife3_hit, E::Held),
        slot(26, 20, "f2", 4, M::bowl_hit, E::Consume),
        // The ladder: shown in `m6`, input unlocked, `ll` gone, and the gating pass makes `m6`
        // pressable, all before the item is consumed.
        {.number = 27, .item = 32, .place = DropPlace::Spot, .scene = "f2", .target = "ll", .hit = "",
         .visible = true, .sets = {M::ladder_hit},
         .effect = {show("m6.ladder"), {.action = A::Unlock}, {.action = A::Hide, .path = "ll"},
                    {.action = A::GatingPass}},
         .ending = E::Consume},
        piece(28, 9, "f3", 2, 1, M::round1_hit, 1, &Consumption::RoundTakeFun, &Consumption::Round_Fun),
        piece(29, 9, "f3", 2, 1, M::round2_hit, 2, &Consumption::RoundTakeFun, &Consumption::Round_Fun),
        slot(30, 44, "f3", 3, M::crowbar2_hit, E::Held),
        // The spoon goes into one of two holes, each a sub-clip with its own hit area; `d1` first.
        {.number = 31, .item = 61, .place = DropPlace::Slot, .scene = "f3", .slot = 4, .target = "d1", .frame = 1,
         .sets = {M::spoon1_hit}, .effect = {play("d1", 2)}, .ending = E::Held},
        {.number = 32, .item = 61, .place = DropPlace::Slot, .scene = "f3", .slot = 4, .target = "d2", .frame = 1,
         .sets = {M::spoon2_hit}, .effect = {play("d2", 2)}, .ending = E::Held},
        slot(33, 26, "f3", 6, M::sissor_hit, E::Consume),
        setPart(34, 4, "f3", 1, M::wood1_hit, "wood1", woods),
        setPart(35, 5, "f3", 1, M::wood2_hit, "wood2", woods),
        setPart(36, 6, "f3", 1, M::wood3_hit, "wood3", woods),
        setPart(37, 7, "f3", 1, M::wood4_hit, "wood4", woods),
        {.number = 38, .item = 31, .place = DropPlace::Slot, .scene = "f3", .slot = 1, .frame = 2,
         .sets = {M::oil_hit}, .effect = {play("", 3)}, .ending = E::Consume},
        stage(39, 22, "f3", 1, "a3", M::lamp_hit, "a4"),
        stage(40, 27, "f3", 1, "a5", M::eduki_hit, "a6"),
        slot(41, 47, "f3", 7, M::yellow_hit, E::Consume),
        piece(42, 21, "f4", 2, 1, M::stick1_hit, 1, &Consumption::StickTakeFun, &Consumption::Stick_Fun),
        piece(43, 21, "f4", 2, 1, M::stick2_hit, 2, &Consumption::StickTakeFun, &Consumption::Stick_Fun),
        piece(44, 21, "f4", 2, 1, M::stick3_hit, 3, &Consumption::StickTakeFun, &Consumption::Stick_Fun),
        piece(45, 21, "f4", 2, 1, M::stick4_hit, 4, &Consumption::StickTakeFun, &Consumption::Stick_Fun),
        spot(46, 60, "f4", "tree.tree1", "hit", M::vill_hit, {play("tree.tree1", 2)}),
        piece(47, 10, "f4", 4, 1, M::symbol1_hit, 1, &Consumption::SymbolTakeFun, &Consumption::Symbol_Fun),
        piece(48, 10, "f4", 4, 1, M::symbol2_hit, 2, &Consumption::SymbolTakeFun, &Consumption::Symbol_Fun),
        piece(49, 10, "f4", 4, 1, M::symbol3_hit, 3, &Consumption::SymbolTakeFun, &Consumption::Symbol_Fun),
        slot(50, 34, "f4", 5, M::drim_hit, E::Consume),
        spot(51, 59, "f5", "water", "hit", M::ropehook_hit, {play("water", 2)}),
        slot(52, 38, "f5", 1, M::hammer3_hit, E::Held),
        slot(53, 33, "f5", 2, M::tools_hit, E::Consume),
        slot(54, 48, "f5", 5, M::clue3, E::Consume),
        slot(55, 1, "f5", 3, M::knife4_hit, E::Held),
        panel(56, 49, 3, M::spary_hit, {play("", 2)}, E::Consume),
        panel(57, 16, 4, M::cutter_hit, {play("", 2)}, E::Consume),
        panel(58, 29, 5, M::rope_hit, {play("", 2)}, E::Consume),
        panel(59, 55, 6, M::lase_hit, {show("lase")}, E::ConsumeUnlock),
        panel(60, 43, 6, M::arrow_hit, {show("arrow")}, E::ConsumeUnlock),
        panel(61, 62, 8, M::lens_hit, {play("", 2)}, E::Held),
        colour(62, 11, M::red_hit, "red"),
        colour(63, 12, M::pink_hit, "pink"),
        colour(64, 13, M::yellow1_hit, "yellow"),
        panel(65, 39, 12, M::redflower_hit, {gotoStop(2), play("red", 2)}, E::Consume),
        panel(66, 40, 12, M::pinkflower_hit, {gotoStop(3), play("pink", 2)}, E::Consume),
        panel(67, 41, 12, M::yellowflower_hit, {gotoStop(4), play("yellow", 2)}, E::Consume),
    };
    // Index 58 is rule 59 and index 59 is rule 60. A row inserted above them would silently move
    // the completion to other rules. Both rows get a copy, since either part may be the last one
    // in.
    rules[58].completion = bow;
    rules[59].completion = bow;
    return rules;
}

}  // namespace

const std::vector<DropRule>& dropRules() {
    // Built on the first call and kept until the process ends, so references to a rule stay valid;
    // the const keeps callers from altering rows that others hold.
    static const std::vector<DropRule> kRules = makeRules();
    return kRules;
}

}  // namespace esc
