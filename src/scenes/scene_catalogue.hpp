// The scene catalogue: the content of every scene and of the close-up panel's clips, as rows of
// the hotspot mechanism (slot classes with their miniatures, hotspot clips with their frames and
// offers), one file per scene. Clips with steps of their own (the puzzles) register elsewhere.
// Depends on the hotspot mechanism and the view clips.
#pragma once

#include <vector>

#include "scenes/hotspot.hpp"

namespace esc {

struct SceneCatalogue {
    std::vector<HotspotRow> hotspots;
    std::vector<SlotClassRow> slotClasses;
};

const SceneCatalogue& catalogueMain();   // scenes/scene_main.cpp
const SceneCatalogue& catalogueF1();     // scenes/scene_f1.cpp
const SceneCatalogue& catalogueF2();     // scenes/scene_f2.cpp
const SceneCatalogue& catalogueF3();     // scenes/scene_f3.cpp
const SceneCatalogue& catalogueF4();     // scenes/scene_f4.cpp
const SceneCatalogue& catalogueF5();     // scenes/scene_f5.cpp
const SceneCatalogue& cataloguePanel();  // scenes/panel_clips.cpp

// Every catalogue above, the view clips and the clips whose place no script gives.
void registerScenes(ScriptRegistry& registry);

}  // namespace esc
