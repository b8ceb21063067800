// Hotspot clips: the one mechanism behind every spot of every scene and of the close-up panel.
//
// A spot is a timeline clip whose frame scripts read the flags of MyVar and decide which frame to
// show. They all follow the same patterns: restore on creation (frame 1 skips to the resting frame
// of a stage already reached), a reaction under the input lock with the tool's use-count call after
// the unlock, pick-ups offered on the resting frame, stacked-item pieces taken on press-down,
// sub-parts that follow a row of flags, covers, slot miniatures and chains of sub-clips. The scene
// catalogues describe their clips as rows of the structs below; clips with steps of their own build
// on the same building blocks.
//
// Depends on the runtime, the game state's flags, the bar and the consumption (the operations a
// row names) and the main timeline; must not depend on the shell or services.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "items/consumption.hpp"
#include "platform/runtime/clip.hpp"
#include "platform/runtime/script_registry.hpp"
#include "state/flag.hpp"

namespace esc {

// ------------------------------------------------------------------ controls

// The input lock of the main timeline of `clip`, and the unlock frame's pair of steps: unlock, then
// the use-count operation of the tool that started the reaction (none: just the unlock).
void lockInput(const Clip& clip);
void unlockInput(const Clip& clip, ConsumptionOp useCount = nullptr);

// ------------------------------------------------------------------ pick-ups and pieces

// An item lying in a clip: the child named after its flag stem gives item `item` on click.
struct PickUp {
    std::string child;        // `key`, `ladder`, `box`, ...
    int item = 0;
    Flag taken;               // its `_taken` flag
    bool companion = false;   // `ss` hides with it
    ConsumptionOp product = nullptr;  // a close-up product: the remover of the item it came from
};

// Offers the pick-up on `holder` (a hotspot clip on its resting frame, or a view clip): hidden when
// taken, else armed. The press sets the flag, hides and disarms, calls the product's remover and
// only then hands the item to the bar.
void offerPickUp(Clip& holder, const PickUp& p);

// A piece of a stacked item (9, 10, 21, 63) lying in a clip, taken on press-down.
struct Piece {
    std::string child;  // `nail_1`, `symbol_2`, `stick_3`, ...
    int item = 0;
    Flag marker;        // `nail1`, `symbol2`, `stick3`, ...
};

// Hidden when its marker is 1, else armed for press-down; the press hands the piece to the
// stacked-item counting of the bar.
void offerPiece(Clip& holder, const Piece& p);

// ------------------------------------------------------------------ sub-parts and covers

// Sub-parts that follow a row of placement flags: part k (`d1`.., or `wood1`..) is visible exactly
// when flag k holds.
struct PartRow {
    std::string stem = "d";
    std::vector<Flag> flags;
    std::string name(std::size_t k) const { return stem + std::to_string(k + 1); }  // k from 0
};
void showParts(Clip& holder, const PartRow& row);

// A single cover `cc`: pressed once to open the clip. The press sets `flag`, disarms the cover and
// then plays the reaction from `playFrom`, or goes to `gotoLabel` and stops.
struct Cover {
    std::string child = "cc";
    Flag flag;
    int playFrom = 0;
    std::string gotoLabel;
    bool defined() const { return flag.defined(); }
};
// Arms the cover on `clip` (the caller has already checked that its flag does not hold).
void armCover(Clip& clip, const Cover& cover);

// Two covers `c1`, `c2` with flags: each press opens its own cover (its frame 2) and sets its flag;
// when both hold the clip goes to `openFrame` and stops. On creation an opened cover shows open and
// stays unarmed; returns true when both already hold (the clip has gone to `openFrame`).
bool setUpDoubleCover(Clip& clip, Flag first, Flag second, int openFrame = 2);

// ------------------------------------------------------------------ chains and containment

// The view clip `dor` that holds `inside` (any depth), or null.
Clip* viewClipOf(Clip& inside);
// Plays the sibling `name` of `link` (a link of a chain) from `frame`; a missing sibling is logged.
void playSibling(Clip& link, const std::string& name, int frame = 2);
// Sends the sibling `name` of `link` to `label` and stops it there.
void siblingToLabel(Clip& link, const std::string& name, const std::string& label);

// ------------------------------------------------------------------ the regular hotspot clip

// A step a row adds on a frame of its own (the last lock's `allremovedfuns`, say).
struct FrameStep {
    int frame = 0;
    std::function<void(Clip&)> run;
};

// One hotspot clip of the regular kind, as the catalogue describes it. Frame 1 stops; if the
// first-stage flag holds it goes to the resting frame; otherwise it arms the cover, shows the
// sub-parts from their flags and, where the open frame is 1, offers there. `lock` locks input,
// `unlock` unlocks and calls the use count, the open frame stops and offers. The defaults are the
// common case, so that a row names only what is special: the reaction starts on frame 2, the open
// frame after it is labelled "a3", and the drop rules aim at the child `hit`.
struct HotspotRow {
    std::string className;
    Flag firstStage;               // none: frame 1 always rests
    int restFrame = 0;             // where the first stage rests; 0: the open frame
    PartRow parts;                 // frame 1 parts (pieces placed one by one)
    Cover cover;                   // frame 1 cover
    int lock = 2, unlock = 0;      // unlock 0: no reaction (and no lock)
    ConsumptionOp useCount = nullptr;  // after the unlock
    int gives = 0;                     // an item the use hands to the bar itself, not through a pick-up
    int openFrame = 0;             // 0: none
    std::string openLabel = "a3";  // the open frame's label, where it comes after frame 1
    std::vector<PickUp> pickUps;   // offered on the open frame
    std::vector<Piece> pieces;     // offered on the open frame
    std::vector<FrameStep> steps;  // further steps, run after the row's own on that frame
    std::vector<std::string> children = {"hit"};  // further children the code or the drop rules rely on
};

// What a row relies on in the art (frames, labels, children), for the art check.
ClassUses usesOf(const HotspotRow& row);
// The class script of a row.
ClassScript scriptOf(const HotspotRow& row);
void registerHotspot(ScriptRegistry& registry, const HotspotRow& row);

// The frame script of a resting frame that offers: stop, then every pick-up and piece.
void offerAll(Clip& clip, const std::vector<PickUp>& pickUps, const std::vector<Piece>& pieces);

// ------------------------------------------------------------------ slot miniatures

// The miniature `mm` of a slot, as its slot class draws it on the slot's frame 1. Stages are tried
// from the most advanced: the first whose flags all hold gives the frame of `mm`; the hidden list
// hides each child of `mm` whose flag holds. Where no stage holds, `mm` stays on frame 1 and the
// untouched parts row (if any) shows placed pieces.
struct MiniatureStage {
    std::vector<Flag> when;  // all must hold; empty: always
    int frame = 2;
    std::vector<std::pair<std::string, Flag>> hide;  // child of `mm`, hidden when the flag holds
};
struct SlotClassRow {
    std::string className;
    std::vector<MiniatureStage> stages;  // most advanced first
    PartRow parts;                       // on `mm` while no stage holds
    // `mm` shown exactly while all of these hold and none of `hiddenWhen` does (empty: always shown)
    std::vector<Flag> shownWhen;
    std::vector<Flag> hiddenWhen;
    // further children of the slot shown exactly when their flag holds (the ladder of "f2" `m6`)
    std::vector<std::pair<std::string, Flag>> shows;
    // frame 2 of the slot holds pieces of its own (no hotspot clip)
    std::vector<Piece> closeUpPieces;
};
ClassUses usesOf(const SlotClassRow& row);
void registerSlotClass(ScriptRegistry& registry, const SlotClassRow& row);

}  // namespace esc
