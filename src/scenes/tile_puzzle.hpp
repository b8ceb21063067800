// The tile-move puzzle of "f5" `m6`: a grid of 4 rows by 9 columns whose columns and middle rows
// cycle by one tile per press of a shift button, inside the spray lock that hosts it.
//
// Tiles never change place: a move slides the tiles of one line by one tile's width and then
// jumps them back, each showing the face of the tile that slid into its place. Edge tiles one
// tile outside the grid show the face coming round during the slide; the art's bezel covers them.
// Depends on the runtime, MyVar, the lock frames, the consumption and the main timeline.
#pragma once

#include <array>

namespace esc {

inline constexpr int kTileCount = 58;     // `m1` .. `m58`
inline constexpr int kShiftButtons = 22;  // `r1` .. `r22`
inline constexpr double kSlideMs = 500;
inline constexpr double kOpenDelayMs = 400;

// Faces of `m1` .. `m58` (index 0 is `m1`) when the grid is created or reset.
const std::array<int, kTileCount>& tileStartFaces();
// Face each of `m1` .. `m27` must show for the grid to be solved.
int tileGoalFace(int tile);

}  // namespace esc
