// Draws the display list (the main timeline, then the overlay layer above it) on the page's canvas.
//
// The walk stays in C++; the canvas work is done by web_canvas.js, which receives each frame as one
// compact command buffer: transforms and alphas, pictures by id at their boxes, bitmaps by id, text
// fields, and offscreen layers for clips whose alpha covers several parts or that carry a filter.
// The browser decodes each SVG picture once (its id is given the first time a path is drawn) and a
// bitmap is uploaded once into a canvas of its own, kept while the bitmap lives. The 800 x 480
// stage is stretched to the canvas on each axis separately, anchored top-left. A frame in which
// nothing changed draws nothing; one in which something did sends only the parts over the changed
// area (ChangedArea), which the page redraws clipped to it. Web build only; must not depend on
// game code.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/picture/bitmap_handles.hpp"
#include "platform/runtime/application.hpp"
#include "platform/runtime/changed_area.hpp"
#include "platform/runtime/pictures_ahead.hpp"

namespace esc {

class WebRenderer {
public:
    // The colour under the display list, 0xRRGGBB, opaque.
    std::uint32_t background = 0x000000;

    // Brings the tweens up to the present and draws on a canvas of `width` x `height` device
    // pixels. Returns false, drawing nothing, when the application's revision and the size are the
    // ones the canvas shows already and nothing was invalidated.
    bool render(Application& app, int width, int height);
    // Draws the next frame whatever the revision (a picture or a font arrived).
    void invalidate() { invalid_ = true; }

    // Gives every picture of the library its id up front, grouped by the main timeline's frame that
    // first shows it, so the page can fetch the next screen's pictures before it is drawn and the
    // rest once the first screen after the launch is complete.
    void announcePictures(const ClipLibrary& library);

    // Tells the page, when the screen changed, the pictures it shows and those one press or step
    // away (PicturesAhead), so that it decodes these ahead and lets go of the others: every decoded
    // SVG picture is a document of its own that the browser's main thread pays for after each of
    // its tasks.
    void followScreen(const Application& app);

private:
    void drawClip(const Clip& c, const Matrix& parent, double alpha);
    void drawContent(const Clip& c, const Matrix& m, double alpha);
    // A clip's own picture, bitmap or text: inside a layer its commands go with the layer's; else
    // it is a part of its own, whose commands are written only when it meets the changed area.
    void drawOwn(const Clip& c, const Matrix& m, double alpha);
    // What the clip's own content covers in its own units, or nothing when it draws nothing.
    static std::optional<Rect> ownExtent(const Clip& c);
    // The print of a part of its own: everything its commands are made of.
    std::uint64_t ownPrint(const Clip& c, const Matrix& m, double alpha);
    // Appends the command that draws the clip's own content, after its transform and alpha.
    void ownCommands(const Clip& c, std::vector<double>& out);
    // Runs `draw` into an offscreen layer over the clip's bounds grown by `margin` device pixels,
    // then composites it with `alpha` and, when `filtered`, the clip's filters. Nothing is drawn
    // when the layer would be empty.
    template <typename Draw>
    void drawLayer(const Clip& c, int margin, double alpha, bool filtered, Draw draw);

    // A layer as a part of the frame (see ChangedArea). Its commands start with their own transform
    // and alpha, so that it can be sent alone.
    void beginPart();
    void endPart(const Rect& bounds);
    void setState(const Matrix& m, double alpha);
    void forgetState() { stateKnown_ = false; }
    // A picture's group as the page reads it: the main timeline's frame that first shows it, or
    // kDrawnNow for one being drawn before it was announced (fetched at once).
    static constexpr int kDrawnNow = 0;
    int pictureId(const std::string& path, int group);
    int bitmapId(const std::shared_ptr<const Bitmap>& bitmap);

    std::vector<double> ops_;
    std::string text_;  // UTF-8 text that the text commands point into
    // A part of the frame: a layer, whose commands are in ops_, or one clip's own content (`own`),
    // drawn through `matrix` with `alpha`.
    struct Part {
        std::size_t begin, end;  // a layer's commands in ops_
        Rect bounds;
        std::uint64_t print;
        const Clip* own;
        Matrix matrix;
        double alpha;
    };
    std::vector<Part> parts_;
    std::size_t partBegin_ = 0;
    std::vector<std::size_t> textOps_;  // where the layer's text commands hold text offsets
    int layerDepth_ = 0;
    ChangedArea area_;
    std::vector<double> drawn_, clip_;
    double stretchX_ = 1, stretchY_ = 1;
    int width_ = 0, height_ = 0;
    bool stateKnown_ = false;
    Matrix lastMatrix_;
    double lastAlpha_ = 1;

    std::unordered_map<std::string, int> pictures_;
    PicturesAhead ahead_;
    std::vector<int> near_;  // ids of what ahead_ lists, shown first
    BitmapHandles<int> bitmaps_;
    int nextBitmapId_ = 1;

    const Application* shownApp_ = nullptr;
    std::uint64_t shownRevision_ = 0;
    int shownWidth_ = 0, shownHeight_ = 0;
    bool invalid_ = true;
};

}  // namespace esc
