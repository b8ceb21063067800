// The main timeline as every part of the game sees it: its root clip and application, the shell
// variables, look-ups of its controls, the input lock, the fade of a scene change and the end of
// play. The document class (shell/document.hpp) is this timeline's code and owns one part of each
// kind (the bar, the adverts, ...); clip code below the document reaches those parts through its
// clip: `MainTimeline::of(clip).part<InventoryBar>()`.
//
// Depends on the runtime and the game state only; every folder between it and the document builds
// on it, so it must not name any of them.
#pragma once

#include <cassert>
#include <functional>
#include <map>
#include <string_view>
#include <typeindex>

#include "platform/runtime/application.hpp"
#include "state/shell_vars.hpp"

namespace esc {

class MainTimeline {
public:
    MainTimeline(Clip& root, Application& app);
    ~MainTimeline();
    MainTimeline(const MainTimeline&) = delete;
    MainTimeline& operator=(const MainTimeline&) = delete;

    // The main timeline of the application that `clip` belongs to; there is one per application
    // while its document class runs.
    static MainTimeline& of(const Clip& clip);
    static MainTimeline* find(const Application& app);

    Clip& root() const { return root_; }
    Application& app() const { return app_; }
    // A control or clip of the present frame (`play_btn`, `pannals`, `dor3`), or null.
    Clip* control(std::string_view name) const { return root_.child(name); }
    // A clip by dotted path (`dor1.dor.m2.box`), or null.
    Clip* at(std::string_view path) const { return root_.findPath(path); }

    ShellVars vars;  // the shell variables (`once`, `array`, `score`, ...)

    // The input lock: one switch on the stage, not counted.
    void DisabledFunc();
    void EnabledFunc();

    // The lock, curtain and 200 ms wait of every scene or close-up change; `then` runs after the
    // wait, after the unlock and the curtain's fade.
    void fadeChange(std::function<void()> then);

    // The end of play (the last lock opens): the play clock and the advert countdown stop, the
    // arrows, the pause control, the item presses and the drop handler are taken away.
    void allremovedfuns();

    // The document's parts, by type. A part is added once by the document that owns it and
    // lives as long as the document.
    template <typename Part>
    void addPart(Part& part) {
        parts_[std::type_index(typeid(Part))] = &part;
    }
    template <typename Part>
    Part& part() const {
        auto it = parts_.find(std::type_index(typeid(Part)));
        assert(it != parts_.end() && "the document has no part of this kind");
        return *static_cast<Part*>(it->second);
    }

private:
    Clip& root_;
    Application& app_;
    TimerId fadeTimer_ = 0;
    std::map<std::type_index, void*> parts_;
};

}  // namespace esc
