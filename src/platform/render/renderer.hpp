// Draws the display list (the main timeline, then the overlay layer above it) into a Cairo image
// surface of any size.
//
// The 800 x 480 stage is stretched to the surface on each axis separately, anchored top-left.
// Pictures are composited from rasters the picture cache keeps (a frame costs compositing only),
// alpha multiplies down the tree and an offscreen group is made only where it changes the result
// (an alpha below 1 over more than one part) or a filter needs the content. A frame in which
// nothing changed draws nothing: the surface remembers which application revision it shows, and
// what it drew, so that a frame redraws only the area that changed (ChangedArea), and there
// nothing that an opaque picture above it hides. Pictures on whole pixels at their own size are
// copied, filled or blended by hand, with the very pixels Cairo would give. Used by the desktop
// window and the headless runner's screenshots. Must not depend on game code.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <cairo.h>

#include "platform/picture/bitmap_handles.hpp"
#include "platform/picture/sprite_blend.hpp"
#include "platform/runtime/application.hpp"
#include "platform/runtime/changed_area.hpp"
#include "platform/runtime/pictures_ahead.hpp"
#include "platform/render/picture_cache.hpp"
#include "platform/render/text_painter.hpp"

namespace esc {

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The colour under the display list, 0xRRGGBB, opaque.
    std::uint32_t background = 0x000000;

    // Brings the tweens up to the present, then draws the whole display list into `target` (an
    // image surface; its whole area is drawn). Returns false and leaves the surface untouched when
    // the application's revision is the one the surface already shows and warm() made no raster
    // that a picture drawn from another size was waiting for.
    bool render(Application& app, cairo_surface_t* target);

    // Rasterises ahead, while `more()` says there is time, the pictures of the screens one press or
    // step away (PicturesAhead, nearest first), at the size they will be drawn on the surface last
    // rendered, so that a screen's first frame costs compositing only.
    // The list follows the screen: it is made again when a clip changes frame, shows, hides or
    // becomes pressable. Room is made from rasters neither on screen nor warmed for this screen;
    // it stops when the budget holds only those. Before all that, the copy of the still scene
    // beneath what changes that the last frame asked for. For idle time between frames; returns
    // false when nothing is left.
    bool warm(const Application& app, const std::function<bool()>& more);

    PictureCache& pictures() { return pictures_; }
    // What the last render that drew changed on its surface, in pixels (one rectangle over the
    // whole surface when it drew all of it).
    const std::vector<Rect>& changedRects() const { return changed_; }
    // Where the font files are; by default the "font" folder beside the library's picture folder.
    void setFontDir(std::string dir) { fontDir_ = std::move(dir); }

private:
    // The target's own pixels, for the parts blended into them by hand (the snow's flakes): the
    // changed area cut into bands of ChangedArea::kTile rows, each band the boxes of the area
    // in it, so that a flake is clipped to the few boxes beside it. `blending` is true while the
    // pixels hold hand-drawn work that Cairo has not been told of.
    struct HandDrawing {
        cairo_surface_t* surface = nullptr;
        PixelView pixels;
        std::vector<std::vector<PixelBox>> bands;
        bool whole = false;  // the changed area is the whole target: no band need be looked at
        bool blending = false;
        // The opaque pictures of this frame's parts, each where it is copied (see occlude): pixels
        // of what is drawn by hand before a part `from` or later copies over them are left alone.
        struct Cover {
            std::size_t part;
            PixelBox box;
        };
        std::vector<Cover> covers;
        std::size_t from = static_cast<std::size_t>(-1);
    };
    // What one drawing pass draws into: `area` is the part of the surface it covers, in the
    // coordinates of the whole target (an offscreen pass covers only its rectangle). Only the
    // main pass draws by hand; an offscreen one goes through Cairo alone.
    struct Frame {
        cairo_t* cr;
        const std::string& svgDir;
        double stretchX, stretchY;
        Rect area;
        HandDrawing* byHand = nullptr;
    };
    // One part of what a frame draws (see ChangedArea): a clip's own picture, bitmap or text, a
    // clip drawn whole through a layer, faded or filtered, or a run of sprites among a clip's
    // children.
    enum class PartKind { Own, Faded, Filtered, Sprites };
    struct Part {
        const Clip* clip;  // of Sprites: the clip whose children they are
        Matrix matrix;
        double alpha;
        PartKind kind;
        Rect bounds;
        std::uint64_t print;
        std::size_t firstSprite = 0, spriteCount = 0;  // of Sprites: its run of sprites_
    };
    // A bitmap drawn unsmoothed, upright and opaque, with no children or filters (a flake). A run
    // of them among a clip's children is one part, so that a layer of a thousand flakes costs the
    // frame's lists one part, not a thousand; each sprite keeps its own bounds, which the changed
    // area marks when the run changes. The bounds are kept apart (spriteBounds_): the changed
    // area reads them and drawing reads the rest, each a smaller sweep through memory.
    struct Sprite {
        const Clip* clip;
        const Bitmap* bitmap;       // the clip's, at hand: the clips lie all over memory
        const SpriteShape* shape;   // spriteShape() of it
        double left, top, scaleX, scaleY;  // the upright matrix it is drawn through
    };
    // Lists the parts of the clip and everything beneath it, in drawing order, and notes each
    // picture's scale (a picture whose scale changed since the last frame is drawn unsteady).
    void collect(const Frame& f, const Clip& c, const Matrix& parent, double alpha, std::vector<Part>& into);
    void collectContent(const Frame& f, const Clip& c, const Matrix& m, double alpha, std::vector<Part>& into);
    // Lists the run of sprites among `children` from `from` on as one part, when there are two or
    // more; returns how many children it took (0: none, the child is listed on its own).
    std::size_t collectSprites(const Frame& f, const Clip& c, std::size_t from, const Matrix& m, double alpha,
                               std::vector<Part>& into);
    std::optional<Part> ownPart(const Frame& f, const Clip& c, const Matrix& m, double alpha);
    void drawPart(Frame& f, const Part& p);
    // An unsmoothed, opaque, upright bitmap is blended into the main pass's pixels by hand.
    static bool blendsByHand(const Frame& f, const Part& p);
    // At its own size on whole pixels: each target pixel shows one bitmap pixel, filter or not.
    static bool pixelExact(const Matrix& m);
    void blendByHand(Frame& f, const Sprite& s, const Rect& bounds);
    // Blends the sprite into the pixels of each box of the changed area beside it.
    static void blendInBands(const HandDrawing& hand, const Sprite& s, const Rect& bounds);
    const SpriteShape& shapeOf(const std::shared_ptr<const Bitmap>& bitmap);
    void drawSprites(Frame& f, const Part& p);
    // A picture copied to whole pixels by hand when that gives Cairo's pixels faster: one of a
    // single colour is laid over its place, an opaque one at full alpha copied, any other at full
    // alpha blended over the target's pixels. False when Cairo must draw it.
    static bool copyByHand(Frame& f, const PictureCache::Raster& raster, int left, int top, double alpha);
    // Calls draw(piece) for each piece of `box`, a box of one band, that no cover of a part from
    // hand.from on lies over in all of the box's rows.
    template <typename Draw>
    static void uncovered(const HandDrawing& hand, const PixelBox& box, Draw draw);
    // Before the main pass's pixels are drawn by hand, and before Cairo draws again over them.
    static void startByHand(Frame& f);
    static void backToCairo(Frame& f);
    // Points `into` at the target's pixels and cuts the changed area (unions of whole tiles) into
    // its bands, each band holding its share of every rect that crosses it.
    static void cutIntoBands(cairo_surface_t* target, const std::vector<Rect>& rects, HandDrawing& into);
    void drawContent(Frame& f, const Clip& c, const Matrix& m, double alpha);
    void drawOwn(Frame& f, const Clip& c, const Matrix& m, double alpha);
    void drawFaded(Frame& f, const Clip& c, const Matrix& m, double alpha);
    void drawFiltered(Frame& f, const Clip& c, const Matrix& m, double alpha);
    // Before a frame's parts are drawn over the changed area: fills it with the kept copy of the
    // parts beneath the first one that changed (a translucent curtain over a still scene, the snow
    // over its background) while it still shows them, with a one-coloured curtain over all of the
    // area laid on as it is copied; else with the background. Returns the first part left to draw.
    // `floor` is the part whose opaque picture, with those above it, covers all of the area (see
    // occlude), or kUncovered: nothing beneath the floor shows, the background included.
    std::size_t fillBeneath(Frame& f, const ChangedArea& area, cairo_surface_t* target, std::size_t floor);
    static constexpr std::size_t kUncovered = static_cast<std::size_t>(-1);
    // From the top down over the first `count` parts: marks in `hidden` the parts whose share of
    // the changed area lies wholly under the opaque pictures above them, which are then not drawn,
    // notes those pictures in hand.covers, and returns the floor.
    std::size_t occlude(const ChangedArea& area, std::size_t count, std::vector<bool>& hidden, HandDrawing& hand);
    // The background over the pass's changed area, but where an opaque picture is copied later.
    void fillBackground(Frame& f);
    // The topmost part drawn that is a picture of one colour over all of the changed area.
    std::optional<std::size_t> curtainOver(const ChangedArea& area);
    // Brings the kept copy of the scene beneath up to this frame's first `count` parts, redrawing
    // only where they differ from those it shows (beneathArea_). False, and the copy given up,
    // when most of it changed.
    bool refreshBeneath(std::size_t count);
    // How many of the last frame's parts lie beneath the topmost picture of one colour over all
    // of the surface (a curtain), or all of them.
    std::size_t beneathAnyCurtain();
    // The raster a picture part is copied from to whole pixels (see rasterFor), and where, when
    // it is made already.
    struct PlacedRaster {
        const PictureCache::Raster* raster;
        Rect at;
    };
    std::optional<PlacedRaster> placedRaster(const Part& p);
    // Where a part hides everything beneath it: an opaque picture copied at full alpha.
    std::optional<Rect> coverOf(const Part& p);
    // Draws the copy of the last frame's first parts that it asked for.
    void keepBeneath();
    // Calls draw(pass, hand) with a pass over the kept copy, drawing by hand within `rects`.
    template <typename Draw>
    void drawIntoCopy(const std::vector<Rect>& rects, Draw draw);
    // The fingerprint of the background and the frame's first `count` parts.
    std::uint64_t leadPrint(std::size_t count) const;
    // What the frame's first `count` parts draw, for a ChangedArea.
    std::vector<DrawnPart> drawnParts(std::size_t count);
    std::vector<DrawnPart> spareParts_;  // a list ChangedArea is done with, for drawnParts to fill
    // The clip's bounds on the target grown by `margin` pixels, in whole pixels, cut to the pass's
    // area grown by the same margin (content just outside can still blur into view).
    static Rect deviceBounds(const Frame& f, const Clip& c, int margin);

    void drawPicture(Frame& f, const Clip& c, const Matrix& m, double alpha);
    // The raster a picture in `box` drawn through `m` is composited from (steady: its scale held
    // since the last frame), and where it goes when it is copied to whole pixels (else the raster
    // is drawn through the matrix). Without `make`, a raster not made yet is not made now.
    struct PictureRaster {
        const PictureCache::Raster* raster = nullptr;
        std::optional<Point> copyAt;
    };
    PictureRaster rasterFor(const std::string& path, const Rect& box, const Matrix& m, bool steady, bool resized,
                            bool make = true);
    // A Cairo surface over the bitmap's pixels, made once while the bitmap lives (the snow draws
    // hundreds of flakes from a few shared bitmaps every frame).
    cairo_surface_t* bitmapSurface(const std::shared_ptr<const Bitmap>& bitmap);

    PictureCache pictures_;
    BitmapHandles<cairo_surface_t*> bitmaps_;
    BitmapHandles<const SpriteShape*> spriteShapes_;  // spriteShape() of each bitmap blended by hand
    TextPainter text_;
    std::string fontDir_;
    // The device scale of each picture clip in the last frame and in this one: a picture whose
    // scale holds still is drawn from a raster of its exact size, one being zoomed from a step.
    // A new application or surface size starts afresh, so that every picture comes out sharp.
    using Scales = std::unordered_map<const Clip*, std::pair<double, double>>;
    Scales lastScales_, scales_;
    std::unordered_set<const Clip*> unsteady_;
    std::unordered_set<const Clip*> shownBefore_;  // pictures drawn in the last frame too
    bool collecting_ = false;                      // listing this frame's parts, not drawing them
    std::vector<Part> parts_;
    // What collectSprites listed of a run of children, kept while their parent's stamp holds:
    // most flake layers move only every second frame.
    struct SpriteRun {
        std::uint64_t stamp;
        Matrix matrix;
        Rect area;
        std::size_t from, taken, firstSprite, spriteCount;
        Rect bounds;
        std::uint64_t print;
    };
    std::unordered_map<const Clip*, SpriteRun> runs_, lastRuns_;  // this frame's, the last frame's
    std::vector<Sprite> lastSprites_;  // the last frame's sprites_, which lastRuns_ index
    std::vector<Sprite> sprites_;  // of this frame's Sprites parts (and those of layers drawn since)
    std::vector<Rect> lastSpriteBounds_, spriteBounds_;  // of each of lastSprites_ and sprites_
    std::vector<bool> hidden_;  // per part: under an opaque picture in all of the changed area
    std::vector<Rect> changed_;
    HandDrawing byHand_;
    std::uint32_t shownBackground_ = 0;
    // The kept copy of the scene beneath: the first beneathCount_ parts drawn over the background,
    // valid while those parts keep beneathPrint_; beneathWanted_ parts are to be kept next.
    cairo_surface_t* beneath_ = nullptr;
    cairo_format_t beneathFormat_ = CAIRO_FORMAT_ARGB32;
    std::size_t beneathCount_ = 0, beneathWanted_ = 0;
    std::uint64_t beneathPrint_ = 0;
    ChangedArea beneathArea_;  // the parts the copy shows, to find where it differs from a frame's
    std::uint32_t beneathBackground_ = 0;
    bool keptUnderCover_ = false;    // the copy asked for last lies under an opaque cover
    int staleCoverCopies_ = 0;       // such copies in a row that were stale by the next frame
    std::uint64_t drawnRevision_ = 0;  // the revision the last frame that drew showed
    bool still_ = false;               // the last frame found nothing to draw
    const Application* lastApp_ = nullptr;
    std::pair<int, int> lastSize_{0, 0};

    struct Ahead {
        std::string path;
        Rect box;
        Matrix matrix;
    };
    // Takes the screen's new list: keeps what it shows, warms what is ahead.
    void listAhead(const Application& app);
    // Calls use(width, height) with the raster size a picture placed so is drawn from when steady.
    template <typename Use>
    void warmSize(const Ahead& a, Use use);
    // Where an upright picture holding still lands in whole pixels (its raster's exact size), or
    // nothing when it is turned or past the largest raster.
    static std::optional<Rect> exactPlace(const Rect& box, const Matrix& m);
    // Whether a picture holding still is drawn from a raster of its exact size this frame.
    bool drawnSharp(const std::string& path, const Rect& box, const Matrix& m);
    PicturesAhead aheadList_;
    std::vector<Ahead> ahead_;  // pictures still to warm, the last first
    // Step rasters the last frame wanted and drew from another size.
    struct Step {
        std::string path;
        int width, height;
    };
    std::vector<Step> steps_;
    bool sharpened_ = false;  // a step was made since the last frame: the next one draws, changed or not
    std::uint64_t aheadSince_ = 0;  // the cache's frame when they were listed
};

}  // namespace esc
