// The one list of the game state: every field of MyVar and every shell variable of the document
// class, in the order of the saved-game record.
//
// Members, reset, the saved-game record and the runner's `var` / `dump` queries are all expanded
// from this list, so a field is added, renamed or moved in one place. Keys of the record are written
// in list order; fields outside the record sit where they read best. Must not depend on anything
// but the standard library and the clock's timer handle type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/clock.hpp"

namespace esc {

using Number = double;                   // a real that only ever holds small whole numbers
using IdList = std::vector<std::int32_t>;  // item ids

}  // namespace esc

// ESC_GAME_STATE(MYVAR, SHELL) calls
//   MYVAR(type, name, start, group, saved)  for a class-level field of MyVar (group 1 to 5),
//   SHELL(type, name, start, saved)         for a shell variable of the document class,
// where `saved` tells whether the field is a key of the saved-game record.
#define ESC_GAME_STATE(MYVAR, SHELL) \
    /* Phase flags and timers of the shell, not saved. */ \
    SHELL(bool, once, false, false) \
    SHELL(bool, gametimeStart, false, false) \
    SHELL(bool, gameStatus, false, false) \
    SHELL(bool, gametimePause, false, false) \
    SHELL(bool, timedeactive, false, false) \
    SHELL(bool, adStatus, false, false) \
    SHELL(esc::TimerId, gid, 0, false) \
    SHELL(esc::TimerId, tInt, 0, false) \
    SHELL(std::int32_t, total, 65, false) \
    SHELL(bool, DragClip, false, false) \
    SHELL(bool, coomonboo, false, false) \
    SHELL(bool, abcdefgh, false, false) \
    /* The saved-game record starts here: clock, score and bar order. */ \
    SHELL(esc::Number, timeCnt, 0, true) \
    MYVAR(std::int32_t, lastFrame, 0, 1, true) \
    SHELL(std::string, min, "0", true) \
    SHELL(std::string, sec, "0", true) \
    SHELL(std::int32_t, timerunss, 0, true) \
    SHELL(std::int32_t, score, 0, true) \
    SHELL(esc::IdList, array, esc::IdList{}, true) \
    /* 1. Navigation and phase flags. */ \
    MYVAR(esc::Number, TopCount, 0, 1, true) \
    MYVAR(bool, HitClip, false, 1, true) \
    MYVAR(bool, monopen, false, 1, false) \
    MYVAR(bool, monVal, false, 1, false) \
    MYVAR(bool, Hint_clicked, false, 1, false) \
    MYVAR(bool, yes_Clicked, false, 1, false) \
    MYVAR(bool, no_Clicked, false, 1, false) \
    MYVAR(bool, screenDismiss, false, 1, false) \
    /* 2. Stacked items: piece markers, then piece counters. */ \
    MYVAR(esc::Number, round1, 0, 2, true) \
    MYVAR(esc::Number, round2, 0, 2, true) \
    MYVAR(esc::Number, symbol1, 0, 2, true) \
    MYVAR(esc::Number, symbol2, 0, 2, true) \
    MYVAR(esc::Number, symbol3, 0, 2, true) \
    MYVAR(esc::Number, stick1, 0, 2, true) \
    MYVAR(esc::Number, stick2, 0, 2, true) \
    MYVAR(esc::Number, stick3, 0, 2, true) \
    MYVAR(esc::Number, stick4, 0, 2, true) \
    MYVAR(esc::Number, nail1, 0, 2, true) \
    MYVAR(esc::Number, nail2, 0, 2, true) \
    MYVAR(esc::Number, nail3, 0, 2, true) \
    MYVAR(esc::Number, nail4, 0, 2, true) \
    MYVAR(esc::Number, RoundCount, 0, 2, true) \
    MYVAR(esc::Number, SymbolCount, 0, 2, true) \
    MYVAR(esc::Number, StickCount, 0, 2, true) \
    MYVAR(esc::Number, NailCount, 0, 2, true) \
    /* 3. Pick-up flags. */ \
    MYVAR(bool, key_taken, false, 3, true) \
    MYVAR(bool, paper_taken, false, 3, true) \
    MYVAR(bool, wood1_taken, false, 3, true) \
    MYVAR(bool, wood2_taken, false, 3, true) \
    MYVAR(bool, wood3_taken, false, 3, true) \
    MYVAR(bool, wood4_taken, false, 3, true) \
    MYVAR(bool, knife_taken, false, 3, true) \
    MYVAR(bool, ladder_taken, false, 3, true) \
    MYVAR(bool, iron_taken, false, 3, true) \
    MYVAR(bool, cutter_taken, false, 3, true) \
    MYVAR(bool, kambi_taken, false, 3, true) \
    MYVAR(bool, axe_taken, false, 3, true) \
    MYVAR(bool, egg_taken, false, 3, true) \
    MYVAR(bool, ambi_taken, false, 3, true) \
    MYVAR(bool, bowl_taken, false, 3, true) \
    MYVAR(bool, lamp_taken, false, 3, true) \
    MYVAR(bool, bug_taken, false, 3, true) \
    MYVAR(bool, note_taken, false, 3, true) \
    MYVAR(bool, magnet_taken, false, 3, true) \
    MYVAR(bool, sissor_taken, false, 3, true) \
    MYVAR(bool, tool_taken, false, 3, true) \
    MYVAR(bool, rope_taken, false, 3, true) \
    MYVAR(bool, rice_taken, false, 3, true) \
    MYVAR(bool, game_taken, false, 3, true) \
    MYVAR(bool, pot_taken, false, 3, true) \
    MYVAR(bool, hammer_taken, false, 3, true) \
    MYVAR(bool, shavel_taken, false, 3, true) \
    MYVAR(bool, broom_taken, false, 3, true) \
    MYVAR(bool, tool2_taken, false, 3, true) \
    MYVAR(bool, flower1_taken, false, 3, true) \
    MYVAR(bool, flower2_taken, false, 3, true) \
    MYVAR(bool, flower3_taken, false, 3, true) \
    MYVAR(bool, yellow_taken, false, 3, true) \
    MYVAR(bool, drim_taken, false, 3, true) \
    MYVAR(bool, arrow_taken, false, 3, true) \
    MYVAR(bool, crowbar_taken, false, 3, true) \
    MYVAR(bool, blade_taken, false, 3, true) \
    MYVAR(bool, tool4_taken, false, 3, true) \
    MYVAR(bool, stone1_taken, false, 3, true) \
    MYVAR(bool, stone2_taken, false, 3, true) \
    MYVAR(bool, stone3_taken, false, 3, true) \
    MYVAR(bool, stone4_taken, false, 3, true) \
    MYVAR(bool, stone5_taken, false, 3, true) \
    MYVAR(bool, lase_taken, false, 3, true) \
    MYVAR(bool, spary_taken, false, 3, true) \
    MYVAR(bool, bottle_taken, false, 3, true) \
    MYVAR(bool, yellowstick_taken, false, 3, true) \
    MYVAR(bool, box_taken, false, 3, true) \
    MYVAR(bool, key1_taken, false, 3, true) \
    MYVAR(bool, pin_taken, false, 3, true) \
    MYVAR(bool, ropehook_taken, false, 3, true) \
    MYVAR(bool, vill_taken, false, 3, true) \
    MYVAR(bool, spoon_taken, false, 3, true) \
    MYVAR(bool, lens_taken, false, 3, true) \
    MYVAR(bool, red_taken, false, 3, true) \
    MYVAR(bool, pink_taken, false, 3, true) \
    MYVAR(bool, yellow1_taken, false, 3, true) \
    MYVAR(bool, fire_taken, false, 3, true) \
    MYVAR(bool, paper1_taken, false, 3, true) \
    /* 4. Use flags. */ \
    MYVAR(bool, magnet_hit, false, 4, true) \
    MYVAR(bool, knife1_hit, false, 4, true) \
    MYVAR(bool, knife2_hit, false, 4, true) \
    MYVAR(bool, knife3_hit, false, 4, true) \
    MYVAR(bool, knife4_hit, false, 4, true) \
    MYVAR(bool, hammer1_hit, false, 4, true) \
    MYVAR(bool, hammer2_hit, false, 4, true) \
    MYVAR(bool, hammer3_hit, false, 4, true) \
    MYVAR(bool, nail_hit, false, 4, true) \
    MYVAR(bool, nail1_hit, false, 4, true) \
    MYVAR(bool, nail2_hit, false, 4, true) \
    MYVAR(bool, nail3_hit, false, 4, true) \
    MYVAR(bool, nail4_hit, false, 4, true) \
    MYVAR(bool, crowbar1_hit, false, 4, true) \
    MYVAR(bool, crowbar2_hit, false, 4, true) \
    MYVAR(bool, egg_hit, false, 4, true) \
    MYVAR(bool, stone_hit, false, 4, true) \
    MYVAR(bool, stone1_hit, false, 4, true) \
    MYVAR(bool, stone2_hit, false, 4, true) \
    MYVAR(bool, stone3_hit, false, 4, true) \
    MYVAR(bool, stone4_hit, false, 4, true) \
    MYVAR(bool, stone5_hit, false, 4, true) \
    MYVAR(bool, broom_hit, false, 4, true) \
    MYVAR(bool, blade_hit, false, 4, true) \
    MYVAR(bool, rice_hit, false, 4, true) \
    MYVAR(bool, pipe_hit, false, 4, true) \
    MYVAR(bool, shavel_hit, false, 4, true) \
    MYVAR(bool, axe_hit, false, 4, true) \
    MYVAR(bool, key1_hit, false, 4, true) \
    MYVAR(bool, pin_hit, false, 4, true) \
    MYVAR(bool, bowl_hit, false, 4, true) \
    MYVAR(bool, ladder_hit, false, 4, true) \
    MYVAR(bool, spoon1_hit, false, 4, true) \
    MYVAR(bool, spoon2_hit, false, 4, true) \
    MYVAR(bool, spoon_hit, false, 4, true) \
    MYVAR(bool, sissor_hit, false, 4, true) \
    MYVAR(bool, yellow_hit, false, 4, true) \
    MYVAR(bool, round_hit, false, 4, true) \
    MYVAR(bool, round1_hit, false, 4, true) \
    MYVAR(bool, round2_hit, false, 4, true) \
    MYVAR(bool, vill_hit, false, 4, true) \
    MYVAR(bool, drim_hit, false, 4, true) \
    MYVAR(bool, symbol_hit, false, 4, true) \
    MYVAR(bool, symbol1_hit, false, 4, true) \
    MYVAR(bool, symbol2_hit, false, 4, true) \
    MYVAR(bool, symbol3_hit, false, 4, true) \
    MYVAR(bool, stick_hit, false, 4, true) \
    MYVAR(bool, stick1_hit, false, 4, true) \
    MYVAR(bool, stick2_hit, false, 4, true) \
    MYVAR(bool, stick3_hit, false, 4, true) \
    MYVAR(bool, stick4_hit, false, 4, true) \
    MYVAR(bool, tools_hit, false, 4, true) \
    MYVAR(bool, ropehook_hit, false, 4, true) \
    MYVAR(bool, spary_hit, false, 4, true) \
    MYVAR(bool, cutter_hit, false, 4, true) \
    MYVAR(bool, rope_hit, false, 4, true) \
    MYVAR(bool, arrow_hit, false, 4, true) \
    MYVAR(bool, lase_hit, false, 4, true) \
    MYVAR(bool, pink_hit, false, 4, true) \
    MYVAR(bool, red_hit, false, 4, true) \
    MYVAR(bool, yellow1_hit, false, 4, true) \
    MYVAR(bool, lens_hit, false, 4, true) \
    MYVAR(bool, redflower_hit, false, 4, true) \
    MYVAR(bool, pinkflower_hit, false, 4, true) \
    MYVAR(bool, yellowflower_hit, false, 4, true) \
    MYVAR(bool, wood_hit, false, 4, true) \
    MYVAR(bool, wood1_hit, false, 4, true) \
    MYVAR(bool, wood2_hit, false, 4, true) \
    MYVAR(bool, wood3_hit, false, 4, true) \
    MYVAR(bool, wood4_hit, false, 4, true) \
    MYVAR(bool, oil_hit, false, 4, true) \
    MYVAR(bool, lamp_hit, false, 4, true) \
    MYVAR(bool, eduki_hit, false, 4, true) \
    /* 5. Hotspot progress, puzzle solved and clue flags. */ \
    MYVAR(bool, click1, false, 5, true) \
    MYVAR(bool, click2, false, 5, true) \
    MYVAR(bool, click3, false, 5, true) \
    MYVAR(bool, click4, false, 5, true) \
    MYVAR(bool, click5, false, 5, true) \
    MYVAR(bool, click6, false, 5, true) \
    MYVAR(bool, click7, false, 5, true) \
    MYVAR(bool, colordone, false, 5, true) \
    MYVAR(bool, movedone, false, 5, true) \
    MYVAR(bool, countclick, false, 5, true) \
    MYVAR(bool, symboldone, false, 5, true) \
    MYVAR(bool, wisdom, false, 5, true) \
    MYVAR(bool, hope, false, 5, true) \
    MYVAR(bool, puzzle, false, 5, true) \
    MYVAR(bool, clue1, false, 5, true) \
    MYVAR(bool, clue2, false, 5, true) \
    MYVAR(bool, clue3, false, 5, true)

// For the column a particular expansion does not use.
#define ESC_STATE_SKIP(...)
