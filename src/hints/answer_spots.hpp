// Where a hint's answer points in the present view: the spots of its step, picked from the spots
// the view offers now (hints/spot_finder.hpp). A step taken in a close-up points at its slot while
// the wide view shows, and at what is to be pressed or used there once it is open; a step done in
// the bar points at the item (or, with its close-up panel open, at where the other item goes).
// A step in another scene, or in another close-up than the open one, points at nothing here.
//
// Depends on the hint chain, the spot finder, the bar and the main timeline; changes nothing.
#pragma once

#include <vector>

namespace esc {

class Clip;
class MainTimeline;

namespace hints {
struct Step;
}

std::vector<Clip*> answerSpots(const MainTimeline& timeline, const hints::Step& step);

}  // namespace esc
