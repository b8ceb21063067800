// The card on the title screen that asks before play throws a saved game away: one tap on the
// wrong button must not cost a long game. Without a saved game play starts at once, as ever.
// Depends on the runtime, the document class and the saved-game record.
#pragma once

namespace esc {

class Ads;

// Hides the card `new_game_card` and arms its yes (start anew, discarding the saved game) and no
// (back to the title as it was); both act on a click. A title without the card is logged.
void wireNewGameCard(Ads& ads);

// The play control's press: the card while a saved game would be discarded, else `playNow1`.
void playOrAsk(Ads& ads);

}  // namespace esc
