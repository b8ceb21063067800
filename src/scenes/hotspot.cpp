/*
 * Builds the frame scripts of hotspot clips and slot miniatures from their rows, out of small
 * parts that other clips can call too. On creation each part reads its flags and either restores
 * the finished look or arms a child for a press. The press sets the flag before it changes
 * anything else, so a clip created afterwards restores to the same state. Handlers copy their row
 * data and hold expiring references to clips, because a press can come after the row or the holder
 * is gone. Each `usesOf` lists what the matching script touches and must change along with it.
 */
#include "scenes/hotspot.hpp"

#include <map>
#include <set>
#include <vector>

#include "hints/spot_finder.hpp"
#include "items/inventory_bar.hpp"
#include "platform/runtime/debug_log.hpp"
#include "timeline/main_timeline.hpp"

namespace esc {

// ------------------------------------------------------------------ controls

void lockInput(const Clip& clip) { MainTimeline::of(clip).DisabledFunc(); }

void unlockInput(const Clip& clip, ConsumptionOp useCount) {
    MainTimeline& timeline = MainTimeline::of(clip);
    timeline.EnabledFunc();
    if (useCount) (timeline.part<Consumption>().*useCount)();
}

namespace {

// A holder without an `ss` child is passed over without a log line.
void setPickUpShown(Clip& holder, Clip& pick, bool shown, bool companion) {
    pick.setVisible(shown);
    if (companion)
        if (Clip* ss = holder.child("ss")) ss->setVisible(shown);
}

// Drops the underscores of the child's name: `symbol_2` gives `symbol2CountFun`. The same key arms
// the piece and is passed on to `pickUpPiece`.
std::string pieceHandler(const Piece& p) {
    std::string h;
    for (char ch : p.child)
        if (ch != '_') h += ch;
    return h + "CountFun";  // `nail1CountFun`
}

}  // namespace

// ------------------------------------------------------------------ pick-ups and pieces

void offerPickUp(Clip& holder, const PickUp& p) {
    Clip* pick = holder.childOrLog(p.child);
    if (!pick) return;
    if (p.taken.held()) {
        pick->handCursor = false;
        setPickUpShown(holder, *pick, false, p.companion);
        return;
    }
    // Only a pick-up still to be taken gets the field with its item number; the return above
    // leaves a taken one without it.
    pick->setField(kGivesField, static_cast<double>(p.item));
    pick->setShowsNext(MainTimeline::of(holder).part<InventoryBar>().shownOnPickUp(p.item));
    ClipRef holderRef = holder.ref();
    // `p` is captured by value, as the caller's row may be gone by the time of the press.
    pick->makePressable(PointerKind::Click, p.child + "Fun", [p, holderRef](Clip& c) {
        p.taken.set();
        c.makeUnpressable(PointerKind::Click, p.child + "Fun");
        // The companion can be reached only through the holder; once that has gone, the pick-up
        // hides alone.
        if (auto h = holderRef.lock()) setPickUpShown(*h, c, false, p.companion);
        else c.setVisible(false);
        MainTimeline& timeline = MainTimeline::of(c);
        // The product's source leaves the bar before the product is written into it.
        if (p.product) (timeline.part<Consumption>().*p.product)();
        timeline.part<InventoryBar>().subtakeInv(p.item);
    });
}

// Works as `offerPickUp` does, except that the handler neither sets the marker nor hides or
// disarms the piece itself: it hands marker, clip and key to `pickUpPiece`.
void offerPiece(Clip& holder, const Piece& p) {
    Clip* piece = holder.childOrLog(p.child);
    if (!piece) return;
    if (p.marker.held()) {
        piece->handCursor = false;
        piece->setVisible(false);
        return;
    }
    // The press needs the number behind the flag, not just its yes or no. Without one the piece
    // stays visible but unarmed. The handler keeps this raw pointer, so the number must outlive
    // the clip.
    Number* marker = p.marker.number();
    if (!marker) {
        debugLog().line("piece " + p.child + " of " + holder.path() + ": its marker is not a piece marker");
        return;
    }
    piece->setField(kGivesField, static_cast<double>(p.item));
    piece->setShowsNext(MainTimeline::of(holder).part<InventoryBar>().shownOnPickUp(p.item));
    std::string key = pieceHandler(p);
    piece->makePressable(PointerKind::Down, key, [item = p.item, marker, key](Clip& c) { pickUpPiece(item, *marker, c, key); });
}

// ------------------------------------------------------------------ sub-parts and covers

void showParts(Clip& holder, const PartRow& row) {
    // The parts still missing are what a drop shows next: ready before it.
    std::vector<Clip::ShowsNext> missing;
    // Part names count from 1 and flags from 0. With three flags and only the second held, `d2`
    // shows, while `d1` and `d3` hide and go into the missing list.
    for (std::size_t k = 0; k < row.flags.size(); ++k)
        if (Clip* part = holder.childOrLog(row.name(k))) {
            part->setVisible(row.flags[k].held());
            if (!part->visible()) missing.push_back({part->ref(), 1, {}});
        }
    // An empty list is written only to clear an earlier one, for example once the last part is
    // placed. Whatever the holder announced before is replaced, so other entries must be added
    // after this call.
    if (!missing.empty() || !holder.showsNext().empty()) holder.setShowsNext(std::move(missing));
}

void armCover(Clip& clip, const Cover& cover) {
    Clip* cc = clip.childOrLog(cover.child);
    if (!cc) return;
    ClipRef clipRef = clip.ref();
    cc->makePressable(PointerKind::Click, cover.child + "_fun1", [cover, clipRef](Clip& c) {
        c.app().playSound("cover");
        cover.flag.set();
        c.makeUnpressable(PointerKind::Click, cover.child + "_fun1");
        auto owner = clipRef.lock();
        if (!owner) return;
        // `playFrom` wins where both targets are set. With neither, the press just sets the flag
        // and disarms the cover.
        if (cover.playFrom) owner->playFrom(cover.playFrom);
        else if (!cover.gotoLabel.empty()) owner->stopAt(cover.gotoLabel);
    });
    // What the press opens, drawn ready before it.
    const int opens = cover.playFrom ? cover.playFrom : cover.gotoLabel.empty() ? 0 : clip.frameOfLabel(cover.gotoLabel);
    // Position 0 means the press opens no frame, so nothing is announced.
    if (opens > 0) cc->setShowsNext({{clipRef, opens, {}}});
}

bool setUpDoubleCover(Clip& clip, Flag first, Flag second, int openFrame) {
    // Both covers were opened earlier: the clip leaves this frame at once and neither cover is
    // armed.
    if (first.held() && second.held()) {
        clip.stopAt(openFrame);
        return true;
    }
    ClipRef clipRef = clip.ref();
    const std::pair<const char*, Flag> covers[] = {{"c1", first}, {"c2", second}};
    for (const auto& [name, flag] : covers) {
        Clip* c = clip.childOrLog(name);
        if (!c) continue;
        if (flag.held()) {
            c->stopAt(2);
            c->handCursor = false;
            continue;
        }
        std::string key = std::string(name) + "Fun";
        c->makePressable(PointerKind::Click, key, [flag = flag, first, second, key, openFrame, clipRef](Clip& cover) {
            cover.app().playSound("cover");
            flag.set();
            cover.makeUnpressable(PointerKind::Click, key);
            cover.stopAt(2);
            // Each cover tests both flags after setting its own, so the order of presses does not
            // matter. If `c2` goes first, the clip waits; the press on `c1` then sends it to
            // `openFrame`.
            if (first.held() && second.held())
                if (auto owner = clipRef.lock()) owner->stopAt(openFrame);
        });
    }
    return false;
}

// ------------------------------------------------------------------ chains and containment

Clip* viewClipOf(Clip& inside) {
    // The search starts at `inside` itself, so a clip named `dor` is its own answer.
    for (Clip* c = &inside; c; c = c->parent())
        if (c->name() == "dor") return c;
    return nullptr;
}

namespace {

// The next link of a chain; a missing one is logged, and the chain stops there.
Clip* sibling(Clip& link, const std::string& name) {
    // A link without a parent is treated like one whose sibling is missing.
    Clip* parent = link.parent();
    Clip* found = parent ? parent->child(name) : nullptr;
    if (!found) debugLog().line("chain " + link.path() + ": no sibling '" + name + "'");
    return found;
}

}  // namespace

void playSibling(Clip& link, const std::string& name, int frame) {
    if (Clip* s = sibling(link, name)) s->playFrom(frame);
}

void siblingToLabel(Clip& link, const std::string& name, const std::string& label) {
    if (Clip* s = sibling(link, name)) s->stopAt(label);
}

// ------------------------------------------------------------------ the regular hotspot clip

void offerAll(Clip& clip, const std::vector<PickUp>& pickUps, const std::vector<Piece>& pieces) {
    // The opening reaction arrives here playing; without the stop the clip would run on past the
    // frame that offers.
    clip.stop();
    for (const PickUp& p : pickUps) offerPickUp(clip, p);
    for (const Piece& p : pieces) offerPiece(clip, p);
}

ClassUses usesOf(const HotspotRow& row) {
    ClassUses uses;
    std::set<int> frames{1};
    // Zero marks an unused frame and is dropped. `lock` defaults to 2, so it counts only where
    // `unlock` is set. A row with `unlock` 29 and `openFrame` 30 gives 1, 2, 29 and 30; the set
    // merges a further step on 29.
    for (int f : {row.restFrame, row.unlock ? row.lock : 0, row.unlock, row.openFrame, row.cover.playFrom})
        if (f > 0) frames.insert(f);
    for (const FrameStep& s : row.steps) frames.insert(s.frame);
    uses.frames.assign(frames.begin(), frames.end());
    if (row.openFrame > 1 && !row.openLabel.empty()) uses.labels.push_back(row.openLabel);
    if (!row.cover.gotoLabel.empty()) uses.labels.push_back(row.cover.gotoLabel);
    for (std::size_t k = 0; k < row.parts.flags.size(); ++k) uses.children.push_back(row.parts.name(k));
    if (row.cover.defined()) uses.children.push_back(row.cover.child);
    for (const PickUp& p : row.pickUps) {
        uses.children.push_back(p.child);
        if (p.companion) uses.children.push_back("ss");
    }
    for (const Piece& p : row.pieces) uses.children.push_back(p.child);
    for (const std::string& c : row.children) uses.children.push_back(c);
    return uses;
}

// Steps are first gathered by frame number, as several may share a frame, and then each frame gets
// one script that runs them in the order added. The row is copied into the script, so it need not
// outlive the call.
ClassScript scriptOf(const HotspotRow& row) {
    return [row](Clip& clip) {
        std::map<int, std::vector<std::function<void(Clip&)>>> frames;
        // Stays 0 where the row names neither frame; the test for `rest > 1` then keeps the clip
        // on frame 1, as it does when the open frame is 1.
        int rest = row.restFrame ? row.restFrame : row.openFrame;
        frames[1].push_back([row, rest](Clip& c) {
            c.stop();
            if (row.firstStage.held() && rest > 1) {
                c.stopAt(rest);
                return;
            }
            if (row.cover.defined() && !row.cover.flag.held()) armCover(c, row.cover);
            showParts(c, row.parts);
            if (row.gives) {
                // The item's flight into the bar follows the drop: ready before it, as a pick-up's.
                std::vector<Clip::ShowsNext> next = c.showsNext();
                // `showParts` may just have filled the clip's list, so the flight is appended to a
                // copy of it. Swapping the two steps would lose the flight whenever parts are
                // missing.
                for (Clip::ShowsNext& flight : MainTimeline::of(c).part<InventoryBar>().shownOnPickUp(row.gives))
                    next.push_back(std::move(flight));
                c.setShowsNext(std::move(next));
            }
            if (row.openFrame == 1) offerAll(c, row.pickUps, row.pieces);
        });
        if (row.unlock) {
            frames[row.lock].push_back([](Clip& c) { lockInput(c); });
            frames[row.unlock].push_back([use = row.useCount](Clip& c) { unlockInput(c, use); });
        }
        // An open frame of 1 has already been served by the first step of frame 1.
        if (row.openFrame > 1)
            frames[row.openFrame].push_back([row](Clip& c) { offerAll(c, row.pickUps, row.pieces); });
        // Added last, so on a shared frame they follow the row's own: a step on the unlock frame
        // runs with input already released. A step on frame 1 runs even when the first stage has
        // just sent the clip to its resting frame.
        for (const FrameStep& s : row.steps) frames[s.frame].push_back(s.run);
        for (auto& [frame, steps] : frames)
            clip.setFrameScript(frame, [steps = steps, ref = clip.ref()](Clip& c) {
                // The expiry test must come before every step: once the clip is gone, `c` refers
                // to nothing.
                for (const auto& step : steps) {
                    if (ref.expired()) return;  // a step may take the clip's scene away
                    step(c);
                }
            });
    };
}

void registerHotspot(ScriptRegistry& registry, const HotspotRow& row) {
    registry.add(row.className, scriptOf(row), usesOf(row));
}

// ------------------------------------------------------------------ slot miniatures

ClassUses usesOf(const SlotClassRow& row) {
    ClassUses uses{.frames = {1}};
    // `mm` is required only where some field of the row drives it. The script accepts a slot
    // without one and looks it up without logging.
    bool mm = !row.stages.empty() || !row.parts.flags.empty() || !row.shownWhen.empty() || !row.hiddenWhen.empty();
    if (mm) uses.children.push_back("mm");
    for (const MiniatureStage& s : row.stages)
        for (const auto& [child, flag] : s.hide) uses.children.push_back("mm." + child);
    for (std::size_t k = 0; k < row.parts.flags.size(); ++k) uses.children.push_back("mm." + row.parts.name(k));
    for (const auto& [child, flag] : row.shows) uses.children.push_back(child);
    if (!row.closeUpPieces.empty()) uses.frames.push_back(2);
    for (const Piece& p : row.closeUpPieces) uses.children.push_back(p.child);
    return uses;
}

void registerSlotClass(ScriptRegistry& registry, const SlotClassRow& row) {
    auto script = [row](Clip& slot) {
        slot.setFrameScript(1, [row](Clip& s) {
            s.stop();
            // Handled before `mm` is looked up, because these are children of the slot itself and
            // must follow their flags even where there is no miniature.
            for (const auto& [child, flag] : row.shows)
                if (Clip* c = s.childOrLog(child)) c->setVisible(flag.held());
            Clip* mm = s.child("mm");
            if (!mm) return;
            mm->stop();  // its frames are looks, not an animation
            if (!row.shownWhen.empty() || !row.hiddenWhen.empty()) {
                // An empty `shownWhen` counts as fulfilled, so a row with only `hiddenWhen` shows
                // `mm` until one of those flags holds. A hidden `mm` gets no stage or parts.
                bool shown = row.shownWhen.empty() || allHeld(row.shownWhen);
                for (const Flag& f : row.hiddenWhen) shown = shown && !f.held();
                mm->setVisible(shown);
                if (!shown) return;
            }
            // The first stage that fits ends the script, so order decides: a stage with an empty
            // `when` fits every time and hides the ones after it, and the parts row too.
            for (const MiniatureStage& stage : row.stages) {
                if (!stage.when.empty() && !allHeld(stage.when)) continue;
                mm->stopAt(stage.frame);
                for (const auto& [child, flag] : stage.hide)
                    if (Clip* c = mm->childOrLog(child)) c->setVisible(!flag.held());
                return;
            }
            showParts(*mm, row.parts);
        });
        if (!row.closeUpPieces.empty())
            slot.setFrameScript(2, [row](Clip& s) {
                s.stop();
                for (const Piece& p : row.closeUpPieces) offerPiece(s, p);
            });
    };
    registry.add(row.className, script, usesOf(row));
}

}  // namespace esc
