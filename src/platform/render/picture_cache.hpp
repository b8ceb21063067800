// Pictures rasterised once per needed scale and reused, so that a frame costs compositing only.
//
// Each SVG file is parsed once and rasterised with librsvg into Cairo image surfaces, its viewBox
// stretched to the raster. A picture that holds still is asked for at its exact size on the device,
// so that drawing it is a plain copy; one whose scale is changing (a zoom tween) is asked for by
// scale, rounded up to a quarter-octave step, so the zoom makes a handful of rasters, not one per
// frame. A file that fails to parse is logged once and remembered as failed; one whose raster
// comes out wholly clear is remembered as drawing nothing, and gets no raster again. When the rasters
// outgrow the budget, those unused for the longest are dropped at the end of a frame. The budget
// follows the screen (screenBudget) unless one is set. Must not depend on game code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <cairo.h>

typedef struct _RsvgHandle RsvgHandle;

namespace esc {

class PictureCache {
public:
    static constexpr std::size_t kMinBudget = 16u << 20;
    static constexpr int kScreensBudgeted = 10;
    static constexpr int kMaxSide = 4096;

    struct Raster {
        // Null for a one-colour raster, which keeps only its colour (a full-screen dim is 1.5 MB
        // of one pixel repeated); surfaceOf() makes its pixels for the few draws that need them.
        mutable cairo_surface_t* surface = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUse = 0;
        // Known once, when rasterised, so that drawing may take a cheaper path: every pixel opaque
        // (a plain copy that hides what lies beneath), every pixel the one premultiplied `colour`
        // (a fill).
        bool opaque = false;
        bool oneColour = false;
        std::uint32_t colour = 0;
    };

    PictureCache() = default;
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture at `path` rasterised for a box of boxW x boxH local units drawn at scaleX x scaleY
    // device pixels per unit, or null if the file cannot be drawn. The raster belongs to the cache
    // and stays valid until the next endFrame().
    const Raster* get(const std::string& path, double boxW, double boxH, double scaleX, double scaleY);
    // The picture rasterised at exactly width x height pixels (each clamped to 1..kMaxSide).
    const Raster* exact(const std::string& path, int width, int height);
    // Of the rasters the picture has (marked used now), the smallest at least width x height, else
    // the largest; null when it has none.
    const Raster* nearest(const std::string& path, int width, int height);
    // The raster's pixels: a one-colour raster's are made on demand and kept while drawn each frame.
    cairo_surface_t* surfaceOf(const Raster& r);
    // The raster size get() picks for those arguments.
    static std::pair<int, int> sizeFor(double boxW, double boxH, double scaleX, double scaleY);
    // Ends a frame: drops the least recently used rasters while over budget (never those of the
    // frame just drawn).
    void endFrame();

    // For rasterising ahead of need. Whether the picture has a raster of exactly width x height
    // (marking it used now), or draws nothing at any size, and the room for `bytes` more: drops the least recently used rasters
    // not used since frame `keepSince` until they fit the budget, and says whether they do.
    bool has(const std::string& path, int width, int height);
    bool makeRoom(std::size_t bytes, std::uint64_t keepSince);
    // The frame the next use of a raster counts in.
    std::uint64_t frame() const { return frame_; }

    // Room for kScreensBudgeted screenfuls of rasters, and at least kMinBudget: a scene, its
    // close-ups and the next screen warmed ahead fit, and memory follows the screen's size.
    static std::size_t screenBudget(int width, int height);
    // Sizes the budget for a screen of width x height pixels, unless setBudget() fixed it.
    void fitToScreen(int width, int height);
    void setBudget(std::size_t bytes) {
        budget_ = bytes;
        budgetFixed_ = true;
    }
    std::size_t rasterCount() const;
    std::size_t bytes() const { return bytes_; }
    // Rasters made since the cache was, dropped ones included.
    std::size_t rasterisations() const { return rasterisations_; }
    std::size_t budget() const { return budget_; }
    // The scale a picture wanted at `scale` is rasterised at.
    static double bucket(double scale);
    // Told of every raster made (the file, its size), for measures that ask which pictures are
    // rasterised when; none by default.
    std::function<void(const std::string& path, int width, int height)> onRasterise;

private:
    struct File {
        RsvgHandle* handle = nullptr;  // null: the file failed and is not tried again
        double width = 0, height = 0;  // the document's own size (its viewBox, else width/height)
        std::map<std::pair<int, int>, Raster> rasters;
        // Every pixel clear (an area that only takes presses): nothing to keep or draw.
        bool clear = false;
    };
    File& file(const std::string& path);
    Raster* rasterise(const std::string& path, File& f, int w, int h);
    static void classify(Raster& r);
    static std::size_t bytesOf(const Raster& r);
    // Drops the least recently used rasters last used before frame `before` until `bytes` more fit.
    void dropOldest(std::uint64_t before, std::size_t bytes);

    std::map<std::string, File, std::less<>> files_;
    std::size_t bytes_ = 0;
    // One-colour rasters whose pixels surfaceOf() made, with the frame they were last asked for.
    std::vector<std::pair<const Raster*, std::uint64_t>> madePixels_;
    std::size_t rasterisations_ = 0;
    std::size_t budget_ = kMinBudget;
    bool budgetFixed_ = false;
    std::uint64_t frame_ = 1;
};

}  // namespace esc
