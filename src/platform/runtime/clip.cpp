/*
 * Runs a tree of clips whose playheads decide which children exist, and answers questions about
 * their place, bounds and hits. Moving to a new frame updates the children from the class
 * definition, then runs the clip's own script, then starts children that have not yet run theirs.
 * Scripts can move, remove or destroy clips while this goes on, so the code that calls them holds
 * the clip alive and works from copies or weak handles. Parents own children through shared
 * pointers, while the link back to the parent is a raw pointer that has to be cleared whenever a
 * child leaves. Visible changes go through one stamping function that renderers can watch.
 */
#include "platform/runtime/clip.hpp"

#include <algorithm>

#include "platform/runtime/application.hpp"
#include "platform/runtime/debug_log.hpp"

namespace esc {

namespace {
// Accessors that return references fall back on these, so they must outlive the call.
const std::string kEmpty;
const TextStyle kDefaultStyle;
}  // namespace

Clip::Clip(Application& app, const ClassDef* def, ItemKind kind, std::string name)
    : app_(app), kind_(kind), def_(def), name_(std::move(name)) {}

// Someone else may still hold a child, and its raw parent pointer would otherwise dangle.
Clip::~Clip() {
    for (auto& c : children_) c->parent_ = nullptr;
}

const std::string& Clip::className() const { return def_ ? def_->name : kEmpty; }

// An unnamed root adds no leading dot: a child "a" holding "b" gives "a.b".
std::string Clip::path() const {
    if (!parent_) return name_;
    std::string p = parent_->path();
    return p.empty() ? name_ : p + "." + name_;
}

// The stamp goes up one level only; a grandparent's stamp does not show the change.
void Clip::changed() {
    stamp_ = app_.markChanged();
    if (parent_) parent_->stamp_ = stamp_;
}

// ---------------------------------------------------------------- timeline

int Clip::frameCount() const { return def_ ? def_->frames : 1; }

std::string Clip::label() const { return def_ ? def_->labelAtOrBefore(frame_) : std::string(); }
std::string Clip::frameLabel() const { return def_ ? def_->labelOn(frame_) : std::string(); }
int Clip::frameOfLabel(std::string_view label) const { return def_ ? def_->frameOfLabel(label) : 0; }

// Going to the frame the clip already stands on does not run its script again. The playing flag is
// set before entering, so a play() in the frame's script has the last word.
void Clip::stopAt(int frame) {
    playing_ = false;
    frame = std::clamp(frame, 1, frameCount());
    if (frame != frame_) enter(frame);
}

void Clip::playFrom(int frame) {
    playing_ = true;
    frame = std::clamp(frame, 1, frameCount());
    if (frame != frame_) enter(frame);
}

namespace {

// The frame a script sends `clip` to by label; 0, logged, where the art has no such label, so the
// playhead stays where it is.
int labelledFrame(const Clip& clip, std::string_view label) {
    int f = clip.frameOfLabel(label);
    if (f == 0) {
        debugLog().line("clip " + clip.path() + " (" + clip.className() + "): no frame labelled '" +
                        std::string(label) + "'");
    }
    return f;
}

}  // namespace

void Clip::stopAt(std::string_view label) {
    // An unknown label gives 0 and leaves both the frame and the playing state as they were.
    if (int f = labelledFrame(*this, label)) stopAt(f);
}

void Clip::playFrom(std::string_view label) {
    if (int f = labelledFrame(*this, label)) playFrom(f);
}

void Clip::step() {
    if (frame_ < frameCount()) stopAt(frame_ + 1);
    else playing_ = false;
}

// Playback does not loop. A clip of 3 frames on frame 1 reaches 2, then 3, and only the third tick
// clears the playing flag.
void Clip::advance() {
    if (!playing_) return;
    if (frame_ >= frameCount()) {
        playing_ = false;
        return;
    }
    enter(frame_ + 1);
}

void Clip::setFrameScript(int frame, FrameScript script) { scripts_[frame] = std::move(script); }

std::vector<int> Clip::scriptedFrames() const {
    std::vector<int> out;
    for (const auto& [f, s] : scripts_) out.push_back(f);
    return out;
}

void Clip::runFrameScript(int frame) {
    auto it = scripts_.find(frame);
    if (it == scripts_.end()) return;
    auto self = shared_from_this();  // the script may destroy this clip's parent
    // A copy, because the script may set another script for this same frame and so destroy the
    // stored one while it runs.
    FrameScript script = it->second;
    script(*this);
}

// Sets the frame and makes its children but runs no scripts; runPendingInit() does that later.
// Passing null for created just drops the list of new children.
void Clip::buildFrame(int frame, std::vector<ClipRef>* created) {
    frame_ = frame;
    std::vector<ClipRef> local;
    syncChildren(frame, created ? *created : local);
}

// If the script moves the playhead again, that inner entry runs to its end first, children
// included. The outer one then goes on with the children as they now are, which is why the
// snapshot is taken after the script.
void Clip::enter(int frame) {
    auto self = shared_from_this();
    frame_ = frame;
    changed();
    std::vector<ClipRef> created;
    syncChildren(frame, created);
    initialised_ = true;
    runFrameScript(frame);
    // Children made on this frame (or earlier, if this clip moved before its own first frame
    // script ran) run their frame-1 scripts after the parent's script.
    std::vector<ClipRef> snapshot;
    for (auto& c : children_) snapshot.push_back(c);
    // Weak handles let a child's script destroy or move its siblings: those gone, under another
    // parent or already started are passed over.
    for (auto& w : snapshot)
        if (auto c = w.lock(); c && c->parent_ == this && !c->initialised_) c->runPendingInit();
}

void Clip::runPendingInit() {
    if (initialised_) return;
    // Set before the script runs, so that a nested entry cannot start this clip a second time.
    initialised_ = true;
    auto self = shared_from_this();
    runFrameScript(frame_);
    std::vector<ClipRef> snapshot;
    for (auto& c : children_) snapshot.push_back(c);
    for (auto& w : snapshot)
        if (auto c = w.lock(); c && c->parent_ == this && !c->initialised_) c->runPendingInit();
}

// Writes the fields directly, since the setters would take the clip off its timeline. It does not
// stamp the change; that is left to the caller.
void Clip::applyPlacement(const Placement& p) {
    x_ = p.x;
    y_ = p.y;
    sx_ = p.scaleX;
    sy_ = p.scaleY;
    rot_ = p.rotation;
    alpha_ = p.alpha;
    visible_ = p.visible;
}

void Clip::syncChildren(int frame, std::vector<ClipRef>& created) {
    if (!def_ || def_->items.empty()) return;
    const auto& items = def_->items;
    // Children added without an item get -1, so the timeline neither removes them nor counts them
    // when stacking.
    auto itemIndex = [&](const ItemDef* d) -> long { return d ? d - items.data() : -1; };

    // Leave the spans that no longer cover this frame.
    for (auto it = children_.begin(); it != children_.end();) {
        const ItemDef* d = (*it)->item_;
        bool fromTimeline = d && itemIndex(d) >= 0 && itemIndex(d) < static_cast<long>(items.size());
        // A child whose span has ended goes even if a script has moved it; detaching only stops
        // the placement updates below.
        if (fromTimeline && (frame < d->from || frame > d->to)) {
            (*it)->parent_ = nullptr;
            it = children_.erase(it);
            changed();
        } else {
            ++it;
        }
    }
    // Enter the spans that begin covering it, in stacking order; move animated ones.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemDef& d = items[i];
        if (frame < d.from || frame > d.to) continue;
        // Matching by item address keeps a child, with its state, across all frames of its span.
        // If a script removed it within the span, the next frame entry makes a new one.
        auto existing = std::find_if(children_.begin(), children_.end(),
                                     [&](const ClipPtr& c) { return c->item_ == &d; });
        if (existing != children_.end()) {
            if ((*existing)->onTimeline() && d.animated()) {
                (*existing)->applyPlacement(d.placementAt(frame));
                changed();
            }
            continue;
        }
        ClipPtr c = app_.create(d.kind == ItemKind::Clip ? d.className : std::string(), d.name, d.kind, &d);
        c->applyPlacement(d.placementAt(frame));
        if (d.kind == ItemKind::Text) c->text_ = d.text;
        // Insert above the nearest timeline child that comes earlier in the item list.
        std::size_t pos = 0;
        // With children from items 0 and 2 and a script's clip between them, item 1 gets pos 1:
        // just above item 0 and below the script's clip.
        for (std::size_t k = 0; k < children_.size(); ++k) {
            long idx = itemIndex(children_[k]->item_);
            if (idx >= 0 && idx < static_cast<long>(i)) pos = k + 1;
        }
        c->parent_ = this;
        children_.insert(children_.begin() + static_cast<long>(pos), c);
        created.push_back(c);
        changed();
    }
}

// ---------------------------------------------------------------- children

Clip* Clip::child(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Clip* Clip::childOrLog(std::string_view name) const {
    Clip* c = child(name);
    if (!c) debugLog().line(path() + " (" + className() + "): no child '" + std::string(name) + "'");
    return c;
}

Clip* Clip::find(std::string_view name) const {
    if (Clip* c = child(name)) return c;
    for (auto& c : children_)
        if (Clip* d = c->find(name)) return d;
    return nullptr;
}

// Since each name is looked up with find(), "a.c" also reaches a c that lies deeper inside a.
Clip* Clip::findPath(std::string_view dotted) const {
    const Clip* cur = this;
    std::size_t start = 0;
    while (cur && start <= dotted.size()) {
        std::size_t dot = dotted.find('.', start);
        std::string_view seg = dotted.substr(start, dot == std::string_view::npos ? dotted.npos : dot - start);
        cur = cur->find(seg);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return const_cast<Clip*>(cur);
}

int Clip::childIndex(const Clip& c) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &c) return static_cast<int>(i);
    return -1;
}

// The index counts after the clip is taken out: in A B C, moving A to 2 gives B C A. An index out
// of range is clamped, and a clip that is not a child changes nothing.
void Clip::restack(Clip& c, int index) {
    int from = childIndex(c);
    if (from < 0) return;
    // Holds the clip while it is out of the list, or the erase could destroy it.
    ClipPtr keep = children_[static_cast<std::size_t>(from)];
    children_.erase(children_.begin() + from);
    index = std::clamp(index, 0, static_cast<int>(children_.size()));
    children_.insert(children_.begin() + index, keep);
    changed();
}

void Clip::bringToFront(Clip& c) { restack(c, static_cast<int>(children_.size()) - 1); }

// Adding a clip that is already a child moves it to the top. The argument holds the clip while the
// old parent lets go of it; it must not be null.
Clip& Clip::addChild(ClipPtr c) {
    if (c->parent_) c->parent_->removeChild(*c);
    c->parent_ = this;
    children_.push_back(c);
    changed();
    return *c;
}

// Hands ownership to the caller: dropping the result destroys the clip unless another owner
// remains. Returns null when the clip is not a child.
ClipPtr Clip::removeChild(Clip& c) {
    int i = childIndex(c);
    if (i < 0) return nullptr;
    ClipPtr keep = children_[static_cast<std::size_t>(i)];
    children_.erase(children_.begin() + i);
    keep->parent_ = nullptr;
    changed();
    return keep;
}

// ---------------------------------------------------------------- geometry

Matrix Clip::stageMatrix() const {
    Matrix m = localMatrix();
    // Each ancestor multiplies from the left, so a point goes through the clip's own transform
    // first and the root's last.
    for (const Clip* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

void Clip::unionBounds(const Matrix& m, Rect& acc, bool forHit) const {
    Matrix mine = m * localMatrix();
    if (forHit && def_ && !def_->hitShape.empty()) {
        for (const Rect& r : def_->hitShape) acc = acc.united(mine.apply(r));
        return;
    }
    if (kind_ != ItemKind::Clip) {
        acc = acc.united(mine.apply(box()));
        return;
    }
    // Hidden children add nothing, but the clip that was asked is not checked itself, so a hidden
    // clip still reports its bounds.
    for (auto& c : children_)
        if (c->visible_) c->unionBounds(mine, acc, forHit);
}

Rect Clip::stageBounds() const {
    Rect acc;
    // unionBounds() applies the clip's own transform, so it is given the parent's matrix; passing
    // stageMatrix() would apply it twice.
    Matrix parentM = parent_ ? parent_->stageMatrix() : Matrix{};
    unionBounds(parentM, acc, false);
    return acc;
}

Rect Clip::boundsInParent() const {
    Rect acc;
    unionBounds(Matrix{}, acc, false);
    return acc;
}

bool Clip::overlaps(const Clip& other) const { return stageBounds().overlaps(other.stageBounds()); }

const Clip* Clip::hitLeaf(const Matrix& m, Point p) const {
    if (!visible_) return nullptr;
    Matrix mine = m * localMatrix();
    // Taking the point into local coordinates tests a rotated box exactly, not the larger upright
    // box around it. The test is on the box, not on the drawn pixels.
    if (kind_ != ItemKind::Clip) return box().contains(mine.inverted().apply(p)) ? this : nullptr;
    // A hit shape stands in for the children: a point outside it misses even where a child is
    // drawn.
    if (def_ && !def_->hitShape.empty()) {
        Point local = mine.inverted().apply(p);
        for (const Rect& r : def_->hitShape)
            if (r.contains(local)) return this;
        return nullptr;
    }
    // Backwards, so that the topmost child is asked first.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if (const Clip* leaf = (*it)->hitLeaf(mine, p)) return leaf;
    return nullptr;
}

// Hidden clips are passed over from this one down, but a hidden ancestor does not prevent a hit.
bool Clip::contains(Point stagePoint) const {
    Matrix parentM = parent_ ? parent_->stageMatrix() : Matrix{};
    return hitLeaf(parentM, stagePoint) != nullptr;
}

// ---------------------------------------------------------------- picture and text

const std::string& Clip::svg() const { return item_ ? item_->svg : kEmpty; }

Rect Clip::box() const {
    // A bitmap set by a script takes precedence over the item's box.
    if (bitmap_) return {0, 0, static_cast<double>(bitmap_->width), static_cast<double>(bitmap_->height)};
    return item_ ? item_->box : Rect{};
}

const TextStyle& Clip::textStyle() const { return item_ ? item_->style : kDefaultStyle; }

// ---------------------------------------------------------------- fields

bool Clip::hasField(std::string_view name) const { return fields_.find(name) != fields_.end(); }

// A bool reads as 1 or 0; a string or clip gives the fallback, as a missing field does.
double Clip::num(std::string_view name, double fallback) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) return fallback;
    if (auto d = std::get_if<double>(&it->second)) return *d;
    if (auto b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
    return fallback;
}

bool Clip::flag(std::string_view name) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) return false;
    if (auto b = std::get_if<bool>(&it->second)) return *b;
    if (auto d = std::get_if<double>(&it->second)) return *d != 0;
    return false;
}

// Numbers and bools are not converted: a field holding 5 reads as an empty string.
std::string Clip::str(std::string_view name) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) return {};
    if (auto s = std::get_if<std::string>(&it->second)) return *s;
    return {};
}

Clip* Clip::clipField(std::string_view name) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) return nullptr;
    // Null once the clip is destroyed. The raw pointer does not keep the clip alive, so code that
    // stores it needs a ClipRef.
    if (auto r = std::get_if<ClipRef>(&it->second)) return r->lock().get();
    return nullptr;
}

// Fields are not part of the look, so no change is stamped here.
void Clip::setField(std::string_view name, FieldValue v) {
    auto it = fields_.find(name);
    if (it == fields_.end()) fields_.emplace(std::string(name), std::move(v));
    else it->second = std::move(v);
}

// ---------------------------------------------------------------- pointer handlers

void Clip::on(PointerKind kind, const std::string& key, PointerHandler h) {
    auto& list = handlers_[kind];
    // The earlier handler stays; to replace it, take it away with off() first. The same key under
    // another kind is separate.
    for (auto& [k, f] : list)
        if (k == key) return;
    list.emplace_back(key, std::move(h));
}

void Clip::off(PointerKind kind, const std::string& key) {
    auto it = handlers_.find(kind);
    if (it == handlers_.end()) return;
    std::erase_if(it->second, [&](const auto& p) { return p.first == key; });
}

void Clip::makePressable(PointerKind kind, const std::string& key, std::function<void(Clip&)> fn) {
    handCursor = true;
    // Capturing the raw this works because the clip itself stores the handler, and dispatch()
    // holds the clip while running its copies.
    on(kind, key, [this, fn = std::move(fn)](PointerEvent&) { fn(*this); });
}

void Clip::makeUnpressable(PointerKind kind, const std::string& key) {
    handCursor = false;
    off(kind, key);
}

bool Clip::hasHandler(PointerKind kind, const std::string& key) const {
    auto it = handlers_.find(kind);
    if (it == handlers_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const auto& p) { return p.first == key; });
}

bool Clip::hasAnyHandler(PointerKind kind) const {
    auto it = handlers_.find(kind);
    // The list can be there but empty, since off() leaves it in place.
    return it != handlers_.end() && !it->second.empty();
}

void Clip::dispatch(PointerEvent& e) {
    auto it = handlers_.find(e.kind);
    if (it == handlers_.end() || it->second.empty()) return;
    auto self = shared_from_this();
    auto copy = it->second;  // a handler may remove itself or others
    e.currentTarget = this;
    // Asking again before each call skips a handler that an earlier one removed. A key added
    // during the dispatch is not in the copy and waits for the next event.
    for (auto& [key, h] : copy)
        if (hasHandler(e.kind, key)) h(e);
}

}  // namespace esc
