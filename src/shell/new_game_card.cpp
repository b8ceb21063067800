/*
 * Play reaches `playNow1` by two paths, straight from the press or through the card's yes, and the
 * card's visibility is the only state kept between press and answer.
 */
#include "shell/new_game_card.hpp"

#include "platform/runtime/debug_log.hpp"
#include "shell/document.hpp"
#include "state/my_var.hpp"
#include "state/saved_game.hpp"
#include "timeline/controls.hpp"

namespace esc {
namespace {

constexpr const char* kCard = "new_game_card";

}  // namespace

void wireNewGameCard(Ads& ads) {
    Clip* card = ads.control(kCard);
    if (!card) {
        debugLog().line("title: no card new_game_card; play discards a saved game without asking");
        return;
    }
    showControl(card, false);
    // Both answers look the card up again when clicked instead of keeping this pointer; they hold
    // `ads` by reference, so it must outlive them.
    wireControl(card->child("yes"), PointerKind::Click, "newGameYes", [&ads] {
        showControl(ads.control(kCard), false);
        ads.playNow1();
    });
    wireControl(card->child("no"), PointerKind::Click, "newGameNo",
                [&ads] { showControl(ads.control(kCard), false); });
}

void playOrAsk(Ads& ads) {
    // The same test as the continue control's: what it would continue is what play would lose.
    Clip* card = ads.control(kCard);
    // A missing card counts as nothing to ask, so play still starts.
    if (card && continueOffered(MyVar::so())) showControl(card, true);
    else ads.playNow1();
}

}  // namespace esc
