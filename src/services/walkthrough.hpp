// The walkthrough offer: the walkthrough control opens the popup `watch_vid`; yes plays the held
// video advert first when one is ready and opens the walkthrough page when it closes, or opens the
// page at once; no closes the popup. While the offer is open the play clock and the advert
// countdown hold (`Hint_clicked`). The document class owns one.
//
// Depends on the runtime's services, the adverts, the main timeline and the game state.
#pragma once

namespace esc {

class Adverts;
class MainTimeline;

class Walkthrough {
public:
    Walkthrough(MainTimeline& timeline, Adverts& adverts);
    Walkthrough(const Walkthrough&) = delete;
    Walkthrough& operator=(const Walkthrough&) = delete;

    // The offer `watch_vid` hidden and the walkthrough control `walk_btn` armed (click).
    void wireControl();
    void walk_fun();
    void playVideo();
    void walkthroughClosing();  // the offer's step when a video advert closes

private:
    MainTimeline& timeline_;
    Adverts& adverts_;
};

}  // namespace esc
