// The drop check `hitfunscheck`: on the release that ends a drag, the first drop rule whose every
// condition holds is applied (drop_rules.hpp holds the table); with none the drop is a miss and the
// item goes back to the bar. A drop debounce `abcdefgh` holds releases back for a moment after each
// ending: the drag goes on, and a release that came in meanwhile is tested when the debounce
// clears, so a quick second drag is never left hanging under the input lock with no release to
// come. The document class owns one.
//
// Depends on the runtime, the game state, the drop rules, the bar, the selection, the consumption
// and the main timeline; must not depend on scenes or services.
#pragma once

#include <functional>
#include <string_view>

#include "platform/runtime/clip.hpp"
#include "platform/runtime/clock.hpp"

namespace esc {

class Consumption;
struct DropRule;
struct TargetStep;
class InventoryBar;
class ItemSelection;
class MainTimeline;

// The gating pass of a scene's view clip, run by a rule that opens a slot; the view clips are the
// scenes' code, so they hand it in when they register. Set once per process.
using GatingPass = std::function<void(Clip& viewClip)>;
void setGatingPass(GatingPass pass);

// The wide view `dor` of a scene ("main", "f1" .. "f5") on the main timeline now, or null.
Clip* viewClipOfScene(const MainTimeline& timeline, std::string_view scene);

// The hit area on which a drop of the rule's item would apply the rule now: its place open, its
// target in the state the rule asks; null when it would not.
Clip* dropTargetNow(const MainTimeline& timeline, const DropRule& rule);

class DropCheck {
public:
    DropCheck(MainTimeline& timeline, InventoryBar& bar, ItemSelection& selection, Consumption& consumption);
    ~DropCheck();
    DropCheck(const DropCheck&) = delete;
    DropCheck& operator=(const DropCheck&) = delete;

    void hitfunscheck();
    void boolabcdstru();

private:
    void apply(const DropRule& rule, Clip& base);
    void runStep(const DropRule& rule, Clip& base, const TargetStep& step);
    void setDebounce(double ms);

    MainTimeline& timeline_;
    InventoryBar& bar_;
    ItemSelection& selection_;
    Consumption& consumption_;
    TimerId debounceTimer_ = 0;
    bool releaseWaiting_ = false;  // a drag was let go while the debounce held
};

}  // namespace esc
