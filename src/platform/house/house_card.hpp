// One view of the house services (an advert card, the rating prompt) on the application's overlay
// layer, above the main timeline and outside the input lock. Shared by house_ads and house_rating.
// Must not depend on game code.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/clip.hpp"
#include "platform/runtime/clock.hpp"

namespace esc {

class Application;

class HouseCard {
public:
    // Builds the library class on the overlay, on top of what is there; a library without the class
    // (a test fixture) gives an empty clip, so the flows still run unseen. Replaces a card shown before.
    Clip& show(Application& app, const std::string& className, const std::string& name);
    void hide();
    // Tells the renderer that a card of the class may show on the overlay soon (an advert requested
    // where the fill will come), so that its pictures are ready beforehand; forget() takes it back.
    static void expect(Application& app, const std::string& className);
    static void forget(Application& app, const std::string& className);
    bool showing() const { return !clip_.expired(); }
    Clip* clip() const { return clip_.lock().get(); }
    // Arms a click on the named control of the card; a card without it is left as it is.
    void onClick(const std::string& control, std::function<void()> fn);
    // Sets the text of a text field of the card ("title", "rate.label"), if it has one.
    void setText(const std::string& field, std::string text);

private:
    ClipRef clip_;
};

}  // namespace esc
