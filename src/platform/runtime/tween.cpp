/*
 * Moves clip properties from a start to an end value on the clock's time. to() records the start
 * values, takes properties over from older tweens of the clip and sets a timer; update() places
 * running tweens between the two values; the timer's finish() sets the exact end values and runs
 * the completion. Clips are held weakly, so a tween does not keep its clip alive.
 */
#include "platform/runtime/tween.hpp"

#include <algorithm>
#include <cmath>

namespace esc {

double easeValue(Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
        case Ease::Default: return 1 - (1 - t) * (1 - t);
        case Ease::SineIn: return 1 - std::cos(t * M_PI / 2);
        // Overshoots before it settles: at t = 0.5, u is -0.5 and the result about 1.088, so a
        // move from 0 to 100 stands near 108.8 halfway.
        case Ease::BackOut: {
            constexpr double s = 1.70158;
            double u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::Linear: return t;
    }
    return t;
}

TweenEngine::~TweenEngine() {
    // The timers' callbacks hold this engine's address, so none may outlive it.
    for (auto& t : tweens_) clock_.cancel(t.timer);
}

void TweenEngine::apply(Tween& t, double k) {
    auto c = t.target.lock();
    if (!c) return;
    auto v = [&](int p) { return t.from[p] + (t.to[p] - t.from[p]) * k; };
    if (t.has[PX]) c->setX(v(PX));
    if (t.has[PY]) c->setY(v(PY));
    if (t.has[PSX]) c->setScaleX(v(PSX));
    if (t.has[PSY]) c->setScaleY(v(PSY));
    if (t.has[PA]) c->setAlpha(v(PA));
}

void TweenEngine::to(Clip& target, TweenTo values, double ms, Ease ease, std::function<void()> done) {
    Tween t;
    t.id = nextId_++;
    t.target = target.ref();
    t.raw = &target;
    const std::optional<double>* want[PCount] = {&values.x, &values.y, &values.scaleX, &values.scaleY,
                                                 &values.alpha};
    double now[PCount] = {target.x(), target.y(), target.scaleX(), target.scaleY(), target.alpha()};
    for (int p = 0; p < PCount; ++p) {
        if (!*want[p]) continue;
        t.has[p] = true;
        t.from[p] = now[p];
        t.to[p] = **want[p];
    }
    // Older tweens of the same clip lose the properties this one takes over.
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        // The address alone could match a destroyed clip whose memory was reused, so the older
        // tween's clip must still be alive.
        if (it->raw == &target && !it->target.expired()) {
            bool any = false;
            for (int p = 0; p < PCount; ++p) {
                if (t.has[p]) it->has[p] = false;
                any = any || it->has[p];
            }
            if (!any) {
                clock_.cancel(it->timer);
                it = tweens_.erase(it);
                continue;
            }
        }
        ++it;
    }
    t.start = clock_.nowUs();
    t.end = t.start + static_cast<TimeUs>(std::llround(ms * 1000.0));
    t.ease = ease;
    t.done = std::move(done);
    std::uint64_t id = t.id;
    t.timer = clock_.after(ms, [this, id] { finish(id); });
    tweens_.push_back(std::move(t));
}

void TweenEngine::finish(std::uint64_t id) {
    auto it = std::find_if(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
    if (it == tweens_.end()) return;
    // Taken out of the list before the completion runs, since that may start or kill tweens and so
    // change tweens_.
    Tween t = std::move(*it);
    tweens_.erase(it);
    apply(t, 1.0);
    if (t.done && !t.target.expired()) t.done();
}

void TweenEngine::update() {
    TimeUs now = clock_.nowUs();
    for (auto& t : tweens_) {
        double span = static_cast<double>(t.end - t.start);
        // A tween of no length counts as finished, which avoids dividing by zero; a k past 1 is
        // clamped by easeValue().
        double k = span <= 0 ? 1.0 : static_cast<double>(now - t.start) / span;
        apply(t, easeValue(t.ease, k));
    }
}

void TweenEngine::killTweensOf(const Clip& target) {
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        if (it->raw == &target) {
            clock_.cancel(it->timer);
            it = tweens_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace esc
