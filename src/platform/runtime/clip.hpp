// Timeline clips: the display list that everything the player sees is made of.
//
// A clip has numbered frames from 1, labels, named children, dynamic fields set by scripts, a
// transform, alpha, visibility, filters and pointer handlers. Pictures and text fields are clips of
// their own kind without a timeline. Entering a frame first creates the children whose frame span
// begins covering it (on their own frame 1) and destroys those whose span no longer does, then runs
// the clip's frame script, then the frame-1 scripts of the children just created (parent before
// children). Ownership: a parent owns its children; scripts and timers keep ClipRef (weak) handles
// so that a clip destroyed with its frame is never reached through a stale pointer.
// Must not depend on game code.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/picture/bitmap.hpp"
#include "platform/runtime/clip_library.hpp"
#include "platform/runtime/geometry.hpp"

namespace esc {

class Application;
class Clip;
using ClipPtr = std::shared_ptr<Clip>;
using ClipRef = std::weak_ptr<Clip>;

using FieldValue = std::variant<double, bool, std::string, ClipRef>;

struct GlowFilter {
    std::uint32_t color = 0xffff00;
    double alpha = 1, blurX = 4, blurY = 4, strength = 3;
    int quality = 2;
};
struct BlurFilter {
    double blurX = 4, blurY = 4;
    int quality = 2;
};
using Filter = std::variant<GlowFilter, BlurFilter>;

// How far a filter of either kind spreads its clip's content: its blur across, down, and passes.
struct FilterSpread {
    double x = 0, y = 0;
    int quality = 0;
};
inline FilterSpread spreadOf(const Filter& f) {
    return std::visit([](const auto& v) { return FilterSpread{v.blurX, v.blurY, v.quality}; }, f);
}

enum class PointerKind { Down, Up, Click };

struct PointerEvent {
    PointerKind kind = PointerKind::Down;
    Clip* target = nullptr;         // the clip the pointer hit
    Clip* currentTarget = nullptr;  // the clip whose handler runs
    Point stage;                    // pointer position in stage coordinates
};
using PointerHandler = std::function<void(PointerEvent&)>;
using FrameScript = std::function<void(Clip&)>;

class Clip : public std::enable_shared_from_this<Clip> {
public:
    Clip(Application& app, const ClassDef* def, ItemKind kind, std::string name);
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    // --- identity
    const std::string& name() const { return name_; }
    const std::string& className() const;
    ItemKind kind() const { return kind_; }
    const ClassDef* def() const { return def_; }
    const ItemDef* itemDef() const { return item_; }
    Clip* parent() const { return parent_; }
    Application& app() const { return app_; }
    ClipRef ref() { return weak_from_this(); }
    // Instance names from the root joined by '.', for messages.
    std::string path() const;

    // --- timeline
    int frame() const { return frame_; }
    int frameCount() const;
    // The label of the current frame or the nearest labelled frame before it (empty if none).
    std::string label() const;
    // The label placed exactly on the current frame (empty if none).
    std::string frameLabel() const;
    int frameOfLabel(std::string_view label) const;
    bool playing() const { return playing_; }
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    // Go to a frame (or a label's frame) and stop there.
    void stopAt(int frame);
    void stopAt(std::string_view label);
    // Go to a frame (or a label's frame) and play on from there.
    void playFrom(int frame);
    void playFrom(std::string_view label);
    // Go to the next frame and stop; on the last frame, stay.
    void step();
    // One tick of a playing clip: the next frame, or stay (and stop) on the last.
    void advance();
    // Sets the script run whenever the playhead enters `frame` (replacing an earlier one).
    void setFrameScript(int frame, FrameScript script);
    std::vector<int> scriptedFrames() const;

    // --- children (stacking order: index 0 lowest)
    const std::vector<ClipPtr>& children() const { return children_; }
    Clip* child(std::string_view name) const;
    // The same, and a missing child is logged: for children that the art must have.
    Clip* childOrLog(std::string_view name) const;
    // Direct child by name, else the first descendant of that name, depth first.
    Clip* find(std::string_view name) const;
    // A dotted path of names, each looked up with find() from the previous one.
    Clip* findPath(std::string_view dottedPath) const;
    int childIndex(const Clip& c) const;
    void restack(Clip& c, int index);
    void bringToFront(Clip& c);
    // Adds a clip made by a script (not by the timeline) on top.
    Clip& addChild(ClipPtr c);
    ClipPtr removeChild(Clip& c);

    // --- transform and look; a script setting any of them takes the clip off its timeline keys
    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return sx_; }
    double scaleY() const { return sy_; }
    double rotation() const { return rot_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v) { x_ = v; detach(); }
    void setY(double v) { y_ = v; detach(); }
    void setPosition(double x, double y) { x_ = x; y_ = y; detach(); }
    void setScaleX(double v) { sx_ = v; detach(); }
    void setScaleY(double v) { sy_ = v; detach(); }
    void setScale(double v) { sx_ = sy_ = v; detach(); }
    void setRotation(double v) { rot_ = v; detach(); }
    void setAlpha(double v) { alpha_ = v; detach(); }
    void setVisible(bool v) { visible_ = v; detach(); }
    std::vector<Filter>& filters() { return filters_; }
    const std::vector<Filter>& filters() const { return filters_; }
    void setFilters(std::vector<Filter> f) { filters_ = std::move(f); changed(); }

    Matrix localMatrix() const { return Matrix::fromTransform(x_, y_, sx_, sy_, rot_); }
    Matrix stageMatrix() const;
    Point localToStage(Point p) const { return stageMatrix().apply(p); }
    Point stageToLocal(Point p) const { return stageMatrix().inverted().apply(p); }
    // Bounds of everything visible inside, in stage coordinates (empty if nothing).
    Rect stageBounds() const;
    // Bounds in the parent's coordinates.
    Rect boundsInParent() const;
    // Rectangle overlap of the two clips' stage bounds.
    bool overlaps(const Clip& other) const;
    // True when the stage point lies on one of this clip's pictures, texts or hit shapes.
    bool contains(Point stagePoint) const;

    // --- picture, bitmap and text
    const std::string& svg() const;
    // The picture's box in its own coordinates: the library's box, or (0, 0, w, h) of a bitmap.
    Rect box() const;
    // A picture clip made by a script can show a bitmap instead of an SVG file.
    const std::shared_ptr<const Bitmap>& bitmap() const { return bitmap_; }
    void setBitmap(std::shared_ptr<const Bitmap> b) { bitmap_ = std::move(b); changed(); }
    // Whether a bitmap drawn off its own pixel grid is resampled smoothly or copied nearest.
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on) {
        smoothing_ = on;
        changed();
    }
    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); changed(); }
    const TextStyle& textStyle() const;

    // --- dynamic fields (`id`, `num`, `select`, `ind`, any name)
    bool hasField(std::string_view name) const;
    double num(std::string_view name, double fallback = 0) const;
    bool flag(std::string_view name) const;
    std::string str(std::string_view name) const;
    Clip* clipField(std::string_view name) const;
    void setField(std::string_view name, FieldValue v);

    // --- state a class script keeps for this clip (arrays of a puzzle, the document class object);
    // owned by the clip and destroyed with it
    template <typename T, typename... Args>
    T& makeScriptState(Args&&... args) {
        auto p = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *p;
        scriptState_ = std::move(p);
        return ref;
    }
    template <typename T>
    T* scriptState() const { return static_cast<T*>(scriptState_.get()); }

    // --- pointer input
    bool takesPointer = true;         // the clip itself can be the target of pointer events
    bool childrenTakePointer = true;  // its children can be targets
    bool handCursor = false;          // pressable look: the hand cursor over it
    // Waits beside the stage, left or right of it, between uses (an item not in the bar, the drag
    // proxy): while there, what it shows is not on screen, and a press that brings it in tells it
    // as shown next.
    bool parksBeside = false;
    // What this clip's press, drop or timer is about to show, beside the clip's own next frame:
    // another clip on a frame (the scene an arrow leads to, the close-up panel's page of a bar
    // item), a hidden picture it shows (a piece a drop puts in place), or a clip of a class yet to
    // be made in `clip` (an advert card held ready). Told so that its pictures are ready
    // beforehand. A pressable clip off the stage shows nothing next: no press reaches it.
    struct ShowsNext {
        ClipRef clip;
        int frame = 1;
        std::string className;  // empty: the clip's own class
        // Where `clip` will stand in its parent then, when the press moves it there (the panel,
        // parked beside the stage while closed); empty: where it stands now.
        std::optional<Point> at;
    };
    const std::vector<ShowsNext>& showsNext() const { return showsNext_; }
    void setShowsNext(std::vector<ShowsNext> next) {
        showsNext_ = std::move(next);
        changed();
    }
    // Handlers are keyed by name: adding a key that is already there changes nothing.
    void on(PointerKind kind, const std::string& key, PointerHandler h);
    void off(PointerKind kind, const std::string& key);
    bool hasHandler(PointerKind kind, const std::string& key) const;
    bool hasAnyHandler(PointerKind kind) const;
    // Pressable with the hand cursor: `fn` runs with this clip on `kind` under the handler name
    // `key` (adding that key again changes nothing, as with on()).
    void makePressable(PointerKind kind, const std::string& key, std::function<void(Clip&)> fn);
    // Takes that handler away, and the hand cursor with it.
    void makeUnpressable(PointerKind kind, const std::string& key);
    // Runs this clip's handlers of the kind (used by the stage's dispatch).
    void dispatch(PointerEvent& e);

    // --- creation and frame entry (used by Application and the tick)
    void buildFrame(int frame, std::vector<ClipRef>* created);
    void runPendingInit();
    bool initialised() const { return initialised_; }
    void setItem(const ItemDef* item) { item_ = item; }
    void applyPlacement(const Placement& p);
    bool onTimeline() const { return !detached_; }
    // Notes a visible change of this clip: the application's revision grows, and this clip's and
    // its parent's stamps take it.
    void changed();
    // The revision at which this clip or one of its children last changed (0: never), so that a
    // renderer may keep what it listed of a clip's children while the stamp holds.
    std::uint64_t stamp() const { return stamp_; }

private:
    std::vector<ShowsNext> showsNext_;
    void detach() { detached_ = true; changed(); }
    void enter(int frame);
    void syncChildren(int frame, std::vector<ClipRef>& created);
    void runFrameScript(int frame);
    void unionBounds(const Matrix& m, Rect& acc, bool forHit) const;
    const Clip* hitLeaf(const Matrix& m, Point p) const;

    Application& app_;
    // What moving a clip and listing it for drawing read, side by side: a frame of snow reads them
    // for thousands of clips, each one or two cache lines instead of four or five.
    Clip* parent_ = nullptr;
    std::vector<ClipPtr> children_;
    std::uint64_t stamp_ = 0;
    ItemKind kind_;
    bool smoothing_ = true;
    bool visible_ = true;
    bool detached_ = false;
    double x_ = 0, y_ = 0, sx_ = 1, sy_ = 1, rot_ = 0, alpha_ = 1;
    std::shared_ptr<const Bitmap> bitmap_;
    std::vector<Filter> filters_;
    bool playing_ = true;
    bool initialised_ = false;
    int frame_ = 0;
    int enterDepth_ = 0;
    const ClassDef* def_;
    const ItemDef* item_ = nullptr;  // where the timeline of the parent placed it, if it did
    std::string name_;
    std::string text_;
    std::shared_ptr<void> scriptState_;
    std::map<int, FrameScript> scripts_;
    std::map<std::string, FieldValue, std::less<>> fields_;
    std::map<PointerKind, std::vector<std::pair<std::string, PointerHandler>>> handlers_;

    friend class Application;
};

}  // namespace esc
