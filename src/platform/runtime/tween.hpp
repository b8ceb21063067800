// The tweening facility: timed change of a clip's position, scale and alpha along a straight line.
//
// Easings: the default (quadratic ease-out), sine ease-in, back ease-out and linear. A newer tween
// of a property of a clip replaces a running one of the same property; a tween left with no
// property is dropped without its completion call. Completions run at the exact end time on the
// clock. Must not depend on game code.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/runtime/clip.hpp"
#include "platform/runtime/clock.hpp"

namespace esc {

enum class Ease { Default, SineIn, BackOut, Linear };

double easeValue(Ease e, double t);  // t in [0, 1]

struct TweenTo {
    std::optional<double> x{}, y{}, scaleX{}, scaleY{}, alpha{};
};

class TweenEngine {
public:
    explicit TweenEngine(Clock& clock) : clock_(clock) {}
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Starts a tween of `target` to the given values over `ms`; `done` runs when it ends.
    void to(Clip& target, TweenTo values, double ms, Ease ease = Ease::Default,
            std::function<void()> done = {});
    // Sets every running tween's properties for the clock's present time.
    void update();
    bool running() const { return !tweens_.empty(); }
    // Drops every tween of the clip without completion calls.
    void killTweensOf(const Clip& target);

private:
    enum Prop { PX, PY, PSX, PSY, PA, PCount };
    struct Tween {
        std::uint64_t id = 0;
        ClipRef target;
        const Clip* raw = nullptr;
        double from[PCount] = {};
        double to[PCount] = {};
        bool has[PCount] = {};
        TimeUs start = 0, end = 0;
        Ease ease = Ease::Default;
        TimerId timer = 0;
        std::function<void()> done;
    };
    static void apply(Tween& t, double k);
    void finish(std::uint64_t id);

    Clock& clock_;
    std::uint64_t nextId_ = 1;
    std::vector<Tween> tweens_;
};

}  // namespace esc
