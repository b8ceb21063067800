/*
 * Builds the clip tree and drives it from a repeating clock timer. launch() creates the overlay
 * and the root and starts the timer; each tick then updates the tweens and advances the playing
 * clips. nextChangeDue() uses the same tree walk as the tick to tell whether the next tick
 * matters, and end() stops both through the running flag.
 */
#include "platform/runtime/application.hpp"

#include "platform/runtime/debug_log.hpp"

namespace esc {

Application::Application(const ClipLibrary& library, const ScriptRegistry& scripts, StoreProvider& stores,
                         Services services, AppConfig config)
    : library_(library), scripts_(scripts), stores_(stores), services_(services), config_(std::move(config)) {}

Application::~Application() {
    // The timer's callback captures this application, so it is cancelled before the clips go.
    clock_.cancel(frameTimer_);
    root_.reset();
    overlay_.reset();
}

ClipPtr Application::create(std::string_view className, std::string name, ItemKind kind, const ItemDef* placedBy) {
    const ClassDef* def = nullptr;
    if (kind == ItemKind::Clip && !className.empty()) {
        def = library_.find(className);
        if (!def) debugLog().line("unknown clip class '" + std::string(className) + "' for '" + name + "'");
    }
    auto clip = std::make_shared<Clip>(*this, def, kind, std::move(name));
    clip->setItem(placedBy);
    // Other kinds have no frames or class script to run, so they are marked initialised at once.
    if (kind != ItemKind::Clip) {
        clip->initialised_ = true;
        return clip;
    }
    // The placed values are set before the frame is built and the class script runs, so both can
    // rely on them.
    if (placedBy)
        for (const auto& [field, value] : placedBy->fields)
            std::visit([&, &field = field](const auto& v) { clip->setField(field, v); }, value);
    clip->buildFrame(1, nullptr);
    if (const ClassScript* script = scripts_.find(className)) (*script)(*clip);
    return clip;
}

void Application::launch() {
    // The overlay is made first, so it already exists while the root's scripts run.
    overlay_ = create("", "overlay");
    root_ = create(library_.rootClass(), "");
    root_->runPendingInit();
    frameTimer_ = clock_.every(1000.0 / Stage::kFrameRate, [this] { tickFrame(); });
    // The launch notice comes once the document class has subscribed to it in its construction.
    if (config_.noticeAtLaunch) invoked.emit();
}

template <typename Visit>
void Application::forEachPlaying(Visit visit) const {
    // The stack pops from the back, so the root's tree is walked before the overlay's; pushing
    // children in reverse makes the first child come out first.
    std::vector<Clip*> stack{overlay_.get(), root_.get()};
    while (!stack.empty()) {
        Clip* c = stack.back();
        stack.pop_back();
        if (c->kind() != ItemKind::Clip) continue;
        if (c->playing() && c->frameCount() > 1 && !visit(*c)) return;
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
}

std::optional<TimeUs> Application::nextChangeDue() const {
    if (!running_ || !root_) return std::nullopt;
    if (tweens_.running()) return clock_.nowUs();
    // The frame tick is left out here and added back only if something plays. With a timer due at
    // 500 ms and a tick at 40 ms, the answer is 40 while a clip plays and 500 otherwise.
    std::optional<TimeUs> due = clock_.nextDueExcept(frameTimer_);
    bool playing = false;
    forEachPlaying([&](const Clip&) {
        playing = true;
        return false;
    });
    if (playing) {
        const std::optional<TimeUs> tick = clock_.dueOf(frameTimer_);
        if (tick && (!due || *tick < *due)) due = tick;
    }
    return due;
}

void Application::tickFrame() {
    if (!running_ || !root_) return;
    tweens_.update();
    // The clips are gathered as weak references before any advances, because a frame script may
    // change the tree or destroy a clip during the loop.
    std::vector<ClipRef> playing;
    forEachPlaying([&](Clip& c) {
        playing.push_back(c.ref());
        return true;
    });
    // Climbs the parents until it meets the root or the overlay; a removed subtree runs out of
    // parents first.
    auto attached = [this](const Clip* c) {
        while (c && c != root_.get() && c != overlay_.get()) c = c->parent();
        return c != nullptr;
    };
    // A clip whose frame script removed another from the display list must not move it on.
    for (auto& w : playing)
        if (auto c = w.lock(); c && attached(c.get())) c->advance();
}

void Application::requestExit() {
    if (exitRequested) exitRequested();
    else end();
}

void Application::end() {
    running_ = false;
    clock_.cancel(frameTimer_);
}

}  // namespace esc
