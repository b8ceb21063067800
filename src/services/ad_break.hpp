// The advert break: the holder `nMc` (class AdBreakHolder) that shows a break clip `ins` at its
// label "adv" and is done at "ends", and the two break clips, the interstitial break
// `Symbol69copy2_5` and the video break `Symbol1copy16_6`. Which break clip the holder shows is
// the art's choice. Depends on nothing.
#pragma once

namespace esc {

inline constexpr double kAdBreakEverySeconds = 600;
inline constexpr const char* kAdvertLabel = "adv";
inline constexpr const char* kBreakOverLabel = "ends";

}  // namespace esc
