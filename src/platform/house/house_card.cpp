/*
 * Puts one clip on the overlay and keeps only a weak reference to it, so a card counts as showing
 * for as long as that clip lives. Text and clicks are applied after show() and reach the current
 * clip alone, so they must be set again for each new card. The overlay's list of coming classes is
 * shared with other users and is edited as a copy.
 */
#include "platform/house/house_card.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/runtime/application.hpp"

namespace esc {

Clip& HouseCard::show(Application& app, const std::string& className, const std::string& name) {
    hide();
    ClipPtr c = app.create(app.library().find(className) ? className : std::string(), name);
    Clip& placed = app.overlay()->addChild(c);
    // Initialised now because callers measure the card and look up its controls as soon as this
    // returns.
    placed.runPendingInit();
    clip_ = placed.ref();
    return placed;
}

void HouseCard::expect(Application& app, const std::string& className) {
    Clip* overlay = app.overlay();
    if (!overlay || !app.library().find(className)) return;
    std::vector<Clip::ShowsNext> next = overlay->showsNext();
    // One entry per class is enough; repeated requests do not pile up, and a single forget()
    // undoes them all.
    if (std::any_of(next.begin(), next.end(), [&](const Clip::ShowsNext& n) { return n.className == className; }))
        return;
    next.push_back({overlay->ref(), 1, className});
    overlay->setShowsNext(std::move(next));
}

void HouseCard::forget(Application& app, const std::string& className) {
    Clip* overlay = app.overlay();
    if (!overlay) return;
    std::vector<Clip::ShowsNext> next = overlay->showsNext();
    if (std::erase_if(next, [&](const Clip::ShowsNext& n) { return n.className == className; }) > 0)
        overlay->setShowsNext(std::move(next));
}

void HouseCard::hide() {
    // The clip may be gone already or off its parent, and then only the reference is cleared.
    if (auto c = clip_.lock(); c && c->parent()) c->parent()->removeChild(*c);
    clip_.reset();
}

void HouseCard::onClick(const std::string& control, std::function<void()> fn) {
    Clip* card = clip();
    Clip* target = card ? card->find(control) : nullptr;
    if (!target) return;
    target->makePressable(PointerKind::Click, "house." + control, [fn = std::move(fn)](Clip&) { fn(); });
}

void HouseCard::setText(const std::string& field, std::string text) {
    Clip* card = clip();
    if (Clip* t = card ? card->findPath(field) : nullptr) t->setText(std::move(text));
}

}  // namespace esc
