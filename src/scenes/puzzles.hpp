// Registration of the puzzles and of the spots whose clips have steps of their own, one family
// per file (named beside each function). The regular spots are the scene catalogues'. Depends on
// the runtime's script registry only.
#pragma once

namespace esc {

class ScriptRegistry;

void registerDialLocks(ScriptRegistry& registry);       // scenes/dial_lock.cpp
void registerSequencePuzzle(ScriptRegistry& registry);  // scenes/sequence_puzzle.cpp
void registerTilePuzzle(ScriptRegistry& registry);      // scenes/tile_puzzle.cpp
void registerRevealClips(ScriptRegistry& registry);     // scenes/reveal_clips.cpp
void registerColourClips(ScriptRegistry& registry);     // scenes/colour_clips.cpp
void registerStagedClips(ScriptRegistry& registry);     // scenes/staged_clips.cpp
void registerNailingChain(ScriptRegistry& registry);    // scenes/nailing_chain.cpp
void registerSpoonHoles(ScriptRegistry& registry);      // scenes/spoon_holes.cpp
void registerDropSpots(ScriptRegistry& registry);       // scenes/drop_spots.cpp
void registerPanelReactions(ScriptRegistry& registry);  // scenes/panel_reactions.cpp

// The button panel's answer: the names of its buttons in the order they are pressed ("d1d1d2...").
const char* buttonPanelAnswer();  // scenes/sequence_puzzle.cpp

// All of the above.
void registerPuzzles(ScriptRegistry& registry);  // scenes/puzzle_registration.cpp

}  // namespace esc
