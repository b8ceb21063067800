/*
 * Runs the ten puzzle registrars in turn on one registry; a new family needs its call added here
 * as well as its declaration.
 */
#include "platform/runtime/script_registry.hpp"
#include "scenes/puzzles.hpp"

namespace esc {

void registerPuzzles(ScriptRegistry& registry) {
    registerDialLocks(registry);
    registerSequencePuzzle(registry);
    registerTilePuzzle(registry);
    registerRevealClips(registry);
    registerColourClips(registry);
    registerStagedClips(registry);
    registerNailingChain(registry);
    registerSpoonHoles(registry);
    registerDropSpots(registry);
    registerPanelReactions(registry);
}

}  // namespace esc
