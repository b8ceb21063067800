// Scripts attach to clips by class name: the art names each clip's class, and the registry maps
// the class to the code that adds its frame scripts and handlers. A class without code is a plain
// clip. Must not depend on game code.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace esc {

class Clip;
using ClassScript = std::function<void(Clip&)>;

// What a class's code relies on in the art, checked by the art check: frame numbers, labels and
// child paths ("hit", "d1.hit": a child of the class, then a child of that child's class).
struct ClassUses {
    std::vector<int> frames;
    std::vector<std::string> labels;
    std::vector<std::string> children;
    // Children that the art places hidden and the code shows as soon as the class is entered (a
    // control shown at once): listed ahead as shown, so that they are ready on the first frame.
    std::vector<std::string> shownOnEntering;
    // Whether the class goes from frame to frame (a lock's dial, a puzzle's stages), so that the
    // frames either side of the shown one are a step away; not one whose frames are opened by
    // presses that tell which (the close-up panel's pages).
    bool stepsThroughFrames = true;
};

class ScriptRegistry {
public:
    // Registers the code of a class; registering a class twice is a programming error.
    void add(const std::string& className, ClassScript script, ClassUses uses = {});
    const ClassScript* find(std::string_view className) const;

    // Registers the code of classes that neither the launch nor the title makes (the scenes', the
    // puzzles'): at once, or, once holdLater() was called, when runLater() is. A front end that
    // wants its first frame soon holds them until after it, and runs them before any input, which
    // alone leads past the title.
    void later(std::function<void(ScriptRegistry&)> registration);
    void holdLater() { holdLater_ = true; }
    // Registers what later() held; false when nothing was held.
    bool runLater();
    const ClassUses* uses(std::string_view className) const;
    std::vector<std::string> names() const;

private:
    struct Entry {
        ClassScript script;
        ClassUses uses;
    };
    std::map<std::string, Entry, std::less<>> scripts_;
    bool holdLater_ = false;
    std::vector<std::function<void(ScriptRegistry&)>> held_;
};

}  // namespace esc
