#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/picture/sprite_blend.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/render/picture_cache.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screenshot.hpp"
#include "runtime_fixture.hpp"
#include "temp_folder.hpp"

namespace esc::test {
namespace {

// back: red square at (0,0)-(100,100); front: blue disc of radius 50 centred on (100,100), drawn over
// it. group (at x 400): red square (0,0)-(50,50), blue disc over its right half, and `inner` moved
// 100 right and stretched twice wide, holding a red 20 x 20 square. bar: a 40 x 10 picture in a
// square box. label: green text.
const char* kScene = R"({
  "root": "Root",
  "classes": {
    "Root": {"items": [
      {"kind": "picture", "name": "back", "svg": "red_square.svg", "box": [0, 0, 100, 100]},
      {"kind": "picture", "name": "front", "svg": "blue_circle.svg", "box": [50, 50, 100, 100]},
      {"kind": "clip", "name": "group", "class": "Group", "keys": [{"f": 1, "x": 400}]},
      {"kind": "picture", "name": "bar", "svg": "wide_bar.svg", "box": [600, 300, 100, 100]},
      {"kind": "picture", "name": "bad", "svg": "broken.svg", "box": [0, 200, 100, 100]},
      {"kind": "text", "name": "label", "box": [200, 300, 300, 100], "text": "MMMM", "size": 40,
       "color": "#00ff00"}
    ]},
    "Group": {"items": [
      {"kind": "picture", "svg": "red_square.svg", "box": [0, 0, 50, 50]},
      {"kind": "picture", "svg": "blue_circle.svg", "box": [25, 0, 50, 50]},
      {"kind": "clip", "name": "inner", "class": "Inner", "keys": [{"f": 1, "x": 100, "sx": 2}]}
    ]},
    "Inner": {"items": [{"kind": "picture", "svg": "red_square.svg", "box": [0, 0, 20, 20]}]}
  }
})";

constexpr std::uint32_t kBlack = 0x000000, kRed = 0xff0000, kBlue = 0x0000ff, kGreen = 0x00ff00;

struct Surface {
    cairo_surface_t* s;
    explicit Surface(int w = 800, int h = 480) : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {}
    ~Surface() { cairo_surface_destroy(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    // 0xRRGGBB of an opaque pixel.
    std::uint32_t at(int x, int y) const {
        auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffff;
    }
    void fill(std::uint32_t argb) {
        cairo_surface_flush(s);
        auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
        std::fill(data, data + cairo_image_surface_get_width(s) * cairo_image_surface_get_height(s), argb);
        cairo_surface_mark_dirty(s);
    }
    // Columns and rows of the area holding pixels of the colour (each channel within 40).
    Rect extentOf(std::uint32_t rgb, Rect within) const {
        double l = 1e9, t = 1e9, r = -1, b = -1;
        for (int y = int(within.y); y < int(within.y + within.h); ++y)
            for (int x = int(within.x); x < int(within.x + within.w); ++x)
                if (near(at(x, y), rgb, 40)) {
                    l = std::min(l, double(x)); t = std::min(t, double(y));
                    r = std::max(r, double(x)); b = std::max(b, double(y));
                }
        return r < 0 ? Rect{} : Rect{l, t, r - l + 1, b - t + 1};
    }
    static bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
        for (int shift : {16, 8, 0})
            if (std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)) > tolerance) return false;
        return true;
    }
};

std::string hex(std::uint32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06x", c);
    return buf;
}

// A snow flake's picture: premultiplied, opaque at the heart, faint at the rim, clear corners.
std::shared_ptr<const Bitmap> flakeBitmap() {
    auto b = std::make_shared<Bitmap>(5, 4);
    const std::uint32_t rows[4][5] = {{0, 0x30303030, 0x60606060, 0x30303030, 0},
                                      {0x30303030, 0xa0a0a0a0, 0xffffffff, 0xa0a0a0a0, 0x18181818},
                                      {0x20202020, 0x9090a0a0, 0xffffffff, 0x80808080, 0x10101010},
                                      {0, 0x10101010, 0x40404040, 0x10101010, 0}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) b->at(x, y) = rows[y][x];
    return b;
}

class RenderTest : public ::testing::Test, public RuntimeFixture {
public:
    Renderer renderer;
    void SetUp() override {
        debugLog().setEcho(false);  // the broken picture of the scene would log in every test
        debugLog().clearMemory();
        load(kScene);
        library.setSvgDir(ESCAPE_TEST_DIR "/fixtures/render/svg");  // the font folder is beside it
        launch();
    }
    void TearDown() override { debugLog().setEcho(true); }
    Clip& clip(const std::string& path) {
        Clip* c = at(path);
        if (!c) throw std::runtime_error("no clip " + path);
        return *c;
    }
};

TEST_F(RenderTest, DisplayListLandsWhereItsTransformsPutIt) {
    struct Probe {
        int x, y;
        std::uint32_t colour;
    };
    struct Case {
        std::string name;
        std::function<void(RenderTest&)> change;
        std::vector<Probe> probes;
        int width = 800, height = 480;
    };
    const std::vector<Case> cases = {
        {"stacking: the later picture covers the earlier",
         [](RenderTest&) {},
         {{20, 20, kRed}, {90, 90, kBlue}, {140, 100, kBlue}, {300, 200, kBlack}}},
        {"bringing to front changes the winner",
         [](RenderTest& t) { t.root().bringToFront(t.clip("back")); },
         {{90, 90, kRed}, {140, 100, kBlue}}},
        {"alpha 0.5 blends with what lies below",
         [](RenderTest& t) { t.clip("front").setAlpha(0.5); },
         {{90, 90, 0x80007f}, {140, 100, 0x00007f}}},
        {"the overlay lies above the main timeline",
         [](RenderTest& t) {
             Clip& card = t.app->overlay()->addChild(t.app->create("Inner", "card"));
             card.setPosition(130, 90);
         },
         {{140, 100, kRed}, {120, 100, kBlue}}},
        {"an invisible clip draws nothing",
         [](RenderTest& t) { t.clip("front").setVisible(false); },
         {{90, 90, kRed}, {140, 100, kBlack}}},
        {"alpha 0 draws nothing",
         [](RenderTest& t) { t.clip("front").setAlpha(0); },
         {{90, 90, kRed}, {140, 100, kBlack}}},
        {"scale shrinks towards the clip's origin",
         [](RenderTest& t) { t.clip("front").setScale(0.5); },
         {{50, 50, kBlue}, {90, 90, kRed}, {140, 100, kBlack}}},
        {"scale 0 draws nothing and breaks nothing",
         [](RenderTest& t) { t.clip("front").setScale(0); },
         {{90, 90, kRed}, {20, 20, kRed}}},
        {"rotation turns about the clip's origin",
         [](RenderTest& t) {
             t.clip("back").setPosition(300, 0);
             t.clip("back").setRotation(90);
         },
         {{250, 50, kRed}, {20, 20, kBlack}, {310, 50, kBlack}}},
        {"nested transforms compose",
         [](RenderTest&) {},
         {{410, 25, kRed}, {530, 10, kRed}, {545, 10, kBlack}, {530, 30, kBlack}}},
        {"moving a parent moves its children",
         [](RenderTest& t) { t.clip("group").setY(100); },
         {{410, 125, kRed}, {530, 110, kRed}, {530, 10, kBlack}}},
        {"alpha on a clip of several parts fades them as one",
         [](RenderTest& t) { t.clip("group").setAlpha(0.5); },
         {{410, 25, 0x7f0000}, {440, 25, 0x00007f}, {530, 10, 0x7f0000}}},
        {"the viewBox is stretched to the box",
         [](RenderTest&) {},
         {{605, 305, kRed}, {695, 395, kBlue}}},
        {"the stage is stretched to the surface on each axis, anchored top-left",
         [](RenderTest&) {},
         {{40, 20, kRed}, {180, 90, kBlue}, {1060, 10, kRed}, {1090, 10, kBlack}, {1210, 305, kRed}, {1390, 395, kBlue}},
         1600, 480},
        {"pictures placed edge to edge meet at any stretch",
         [](RenderTest& t) {
             t.clip("front").setVisible(false);
             t.clip("back").setX(3);                 // red over 3-103
             t.clip("bar").setPosition(-497, -300);  // its red half over 103-153
         },
         {{102, 50, kRed}, {103, 50, kRed}, {104, 50, kRed}},
         804, 480},
        {"flakes in a faded clip fade with it",
         [](RenderTest& t) {
             ClipPtr layer = t.app->create("", "flakes");
             for (const Point& p : {Point{300.2, 150.6}, Point{340.7, 150.1}, Point{380.3, 150.5}}) {
                 ClipPtr flake = t.app->create("", "", ItemKind::Picture);
                 flake->setSmoothing(false);
                 flake->setBitmap(flakeBitmap());
                 flake->setPosition(p.x, p.y);
                 layer->addChild(std::move(flake));
             }
             layer->setAlpha(0.5);
             t.root().addChild(std::move(layer));
         },
         {{302, 152, 0x808080}, {343, 152, 0x808080}, {382, 152, 0x808080}, {298, 152, kBlack}, {302, 148, kBlack}}},
        {"a squeezed surface keeps the picture in proportion to the stage",
         [](RenderTest&) {},
         {{10, 40, kRed}, {45, 180, kBlue}, {265, 20, kRed}},
         400, 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launch();
        c.change(*this);
        Surface out(c.width, c.height);
        ASSERT_TRUE(renderer.render(*app, out.s));
        for (const Probe& p : c.probes)
            EXPECT_TRUE(Surface::near(out.at(p.x, p.y), p.colour, 3))
                << "at " << p.x << "," << p.y << ": expected " << hex(p.colour) << ", got " << hex(out.at(p.x, p.y));
    }
}

// A change redraws only the area it touched, and what it redraws there is what a full draw of the
// new state gives, pixel for pixel.
TEST_F(RenderTest, AChangeRedrawsItsAreaAsAFullDrawWould) {
    // Flakes drawn as the snow draws them: unsmoothed bitmaps, some over each other and over the
    // pictures, at fractional places.
    std::vector<Clip*> flakes;
    auto snow = [&flakes](RenderTest& t) {
        flakes.clear();
        const auto picture = flakeBitmap();
        const Point places[] = {{60.3, 48.7}, {62.9, 50.2}, {97.5, 97.25}, {140.61, 20.4},
                                {300.2, 300.9}, {31.5, 99}, {40.2, 206}, {62.5, 205.5}};
        for (const Point& p : places) {
            ClipPtr flake = t.app->create("", "", ItemKind::Picture);
            flake->setSmoothing(false);
            flake->setBitmap(picture);
            flake->setPosition(p.x, p.y);
            flakes.push_back(&t.root().addChild(std::move(flake)));
        }
    };
    // Two layers of flakes in one clip, as the snow holds them: what is listed of a layer that
    // holds still is kept from the frame before, and must be given up as soon as it goes stale.
    std::vector<Clip*> layers;
    auto sky = [&layers](RenderTest& t) {
        layers.clear();
        ClipPtr sky = t.app->create("", "sky");
        for (const double y : {120.4, 160.7}) {
            ClipPtr layer = t.app->create("", "layer");
            for (const double x : {200.3, 230.8, 261.5}) {
                ClipPtr flake = t.app->create("", "", ItemKind::Picture);
                flake->setSmoothing(false);
                flake->setBitmap(flakeBitmap());
                flake->setPosition(x, y);
                layer->addChild(std::move(flake));
            }
            layers.push_back(&sky->addChild(std::move(layer)));
        }
        t.root().addChild(std::move(sky));
    };
    // A translucent curtain over the whole stage (the bar stretched over it, under the label),
    // fading a step a frame: the idle time after one of the steps before the change keeps a copy
    // of what lies beneath, which the change must use only while it still shows what lies there.
    auto curtain = [](double alpha) {
        return [alpha](RenderTest& t) {
            Clip& bar = t.clip("bar");
            bar.setScaleX(8);
            bar.setScaleY(4.8);
            bar.setPosition(-4800, -1440);
            bar.setAlpha(alpha);
        };
    };
    // The red square stretched over the whole stage above all else: a curtain of one colour, which
    // is laid over a kept copy of what lies beneath it, the copy brought up to date where that moves.
    auto redCurtain = [](double alpha) {
        return [alpha](RenderTest& t) {
            Clip& back = t.clip("back");
            back.setScaleX(8);
            back.setScaleY(4.8);
            back.setAlpha(alpha);
            t.root().bringToFront(back);
        };
    };
    auto frontTo = [](double x, double y) { return [x, y](RenderTest& t) { t.clip("front").setPosition(x, y); }; };
    auto both = [](std::function<void(RenderTest&)> a, std::function<void(RenderTest&)> b) {
        return [a, b](RenderTest& t) {
            a(t);
            b(t);
        };
    };
    struct Case {
        std::string name;
        std::function<void(RenderTest&)> change;
        std::function<void(RenderTest&)> before = {};
        std::vector<std::function<void(RenderTest&)>> earlierFrames = {};
        bool redrawsAll = false;
        bool stillFirst = false;  // a frame with nothing changed, and its idle time, before the change
    };
    const std::vector<Case> cases = {
        {"flakes move beside and over flakes that stay",
         [&flakes](RenderTest&) {
             flakes[0]->setPosition(61.7, 52.1);
             flakes[3]->setPosition(150.35, 80.5);
             flakes[4]->setPosition(298.6, 303.3);
             flakes[6]->setPosition(41.6, 207.1);  // beside one that straddles the changed area's edge
         },
         snow},
        {"flakes of one layer move beside a layer that holds still",
         [&layers](RenderTest&) {
             for (const ClipPtr& flake : layers[0]->children()) flake->setX(flake->x() + 3.4);
         },
         sky},
        {"a flake of a layer that held still is hidden",
         [&layers](RenderTest&) { layers[1]->children()[1]->setVisible(false); },
         sky},
        {"the clip holding layers that hold still moves",
         [&layers](RenderTest&) { layers[0]->parent()->setPosition(40.5, 30); },
         sky},
        {"a flake moves under a picture brought over it",
         [&flakes](RenderTest& t) {
             flakes[2]->setX(99.1);
             t.root().bringToFront(t.clip("front"));
         },
         snow},
        {"a picture moves", [](RenderTest& t) { t.clip("front").setPosition(30, 40); }},
        {"a picture is brought to the front", [](RenderTest& t) { t.root().bringToFront(t.clip("back")); }},
        {"a picture is hidden", [](RenderTest& t) { t.clip("bar").setVisible(false); }},
        {"a clip of several parts fades", [](RenderTest& t) { t.clip("group").setAlpha(0.5); }},
        {"a clip beneath a moved parent", [](RenderTest& t) { t.clip("group").setY(120); }},
        {"a text changes", [](RenderTest& t) { t.clip("label").setText("MM\nM"); }},
        {"a glow is added", [](RenderTest& t) { t.clip("bar").setFilters({GlowFilter{}}); }},
        {"a curtain fades over a still scene", curtain(0.4), curtain(0.8), {curtain(0.6), curtain(0.5)}, true},
        {"a curtain fades while a picture beneath it moves",
         [&curtain](RenderTest& t) {
             curtain(0.4)(t);
             t.clip("front").setPosition(30, 40);
         },
         curtain(0.8), {curtain(0.6), curtain(0.5)}, true},
        {"a picture beneath a curtain at rest moves", [](RenderTest& t) { t.clip("back").setX(5); },
         curtain(0.8), {curtain(0.6), curtain(0.5)}},
        {"a picture moves on beneath a one-colour curtain as it fades", both(redCurtain(0.4), frontTo(30, 40)),
         redCurtain(0.8), {both(redCurtain(0.6), frontTo(10, 20)), both(redCurtain(0.5), frontTo(21, 33))}, true},
        {"a clip shows beneath a fading one-colour curtain",
         both(redCurtain(0.4), [](RenderTest& t) { t.clip("group").setVisible(true); }),
         [&](RenderTest& t) {
             redCurtain(0.8)(t);
             t.clip("group").setVisible(false);
         },
         {both(redCurtain(0.6), frontTo(10, 20)), both(redCurtain(0.5), frontTo(21, 33))}, true},
        {"the background changes beneath a fading one-colour curtain",
         both(redCurtain(0.4), [](RenderTest& t) { t.renderer.background = 0x204060; }), redCurtain(0.8),
         {both(redCurtain(0.6), frontTo(10, 20)), both(redCurtain(0.5), frontTo(21, 33))}, true},
        {"a one-colour curtain comes over a still screen as a picture beneath it moves",
         [&](RenderTest& t) {
             redCurtain(0.5)(t);
             t.clip("back").setVisible(true);
             frontTo(30, 40)(t);
         },
         redCurtain(0.5),  // its raster made
         {[&](RenderTest& t) {
             t.clip("back").setVisible(false);
             frontTo(10, 20)(t);
         }},
         true, true},
        {"a one-colour curtain goes as a picture beneath it moves",
         both([](RenderTest& t) { t.clip("back").setVisible(false); }, frontTo(30, 40)), redCurtain(0.8),
         {both(redCurtain(0.6), frontTo(10, 20)), both(redCurtain(0.5), frontTo(21, 33))}, true},
    };
    constexpr int kFarX = 795, kFarY = 475;  // nothing of the scene comes near
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launch();
        renderer.background = kBlack;
        if (c.before) c.before(*this);
        Surface drawn;
        ASSERT_TRUE(renderer.render(*app, drawn.s));
        for (const auto& earlier : c.earlierFrames) {
            earlier(*this);
            ASSERT_TRUE(renderer.render(*app, drawn.s));
            renderer.warm(*app, [] { return true; });
        }
        if (c.stillFirst) {
            ASSERT_FALSE(renderer.render(*app, drawn.s));
            renderer.warm(*app, [] { return true; });
        }
        cairo_surface_flush(drawn.s);
        reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(drawn.s) +
                                         kFarY * cairo_image_surface_get_stride(drawn.s))[kFarX] = 0xffffffff;
        cairo_surface_mark_dirty(drawn.s);
        c.change(*this);
        ASSERT_TRUE(renderer.render(*app, drawn.s));
        if (!c.redrawsAll) {
            EXPECT_EQ(drawn.at(kFarX, kFarY), 0xffffffu) << "drawn over an area that did not change";
        }

        Renderer fresh;
        fresh.background = renderer.background;
        Surface full;
        ASSERT_TRUE(fresh.render(*app, full.s));
        int differing = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x)
                if ((x != kFarX || y != kFarY) && drawn.at(x, y) != full.at(x, y) && differing++ < 3)
                    ADD_FAILURE() << "at " << x << "," << y << ": " << hex(drawn.at(x, y)) << ", a full draw gives "
                                  << hex(full.at(x, y));
        EXPECT_EQ(differing, 0);
    }
}

// A picture zoomed a step a frame over a still screen (an item opening in the close-up panel):
// the idle time after a step keeps a copy of what lies beneath it, which the next step copies
// where the picture was, only while the copy still shows what lies there. The zoomed picture
// itself is drawn from a raster of a step's size, so only what lies around it is compared.
TEST_F(RenderTest, AZoomShowsWhatLiesBeneathItAsAFullDrawWould) {
    for (const bool beneathMoves : {false, true}) {
        SCOPED_TRACE(beneathMoves ? "a picture beneath it moves" : "all beneath it holds still");
        launch();
        renderer.background = kBlack;
        Clip& front = clip("front");
        Surface drawn;
        for (const double scale : {1.0, 1.1, 1.2}) {
            front.setScaleX(scale);
            front.setScaleY(scale);
            ASSERT_TRUE(renderer.render(*app, drawn.s));
            renderer.warm(*app, [] { return true; });
        }
        if (beneathMoves) clip("back").setX(-6);
        front.setScaleX(1.25);  // shrinking on one side: its last place shows what lies beneath it
        front.setScaleY(1.3);
        ASSERT_TRUE(renderer.render(*app, drawn.s));

        Renderer fresh;
        fresh.background = renderer.background;
        Surface full;
        ASSERT_TRUE(fresh.render(*app, full.s));
        // The disc now spans 62.5-187.5 by 65-195 stage units, 1:1 on this surface.
        auto onThePicture = [](int x, int y) { return x >= 61 && x <= 189 && y >= 63 && y <= 197; };
        int differing = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x)
                if (!onThePicture(x, y) && drawn.at(x, y) != full.at(x, y) && differing++ < 3)
                    ADD_FAILURE() << "at " << x << "," << y << ": " << hex(drawn.at(x, y)) << ", a full draw gives "
                                  << hex(full.at(x, y));
        EXPECT_EQ(differing, 0);
    }
}

// The quicker ways of drawing a frame (an opaque picture copied, a picture of one colour laid over
// as a fill, straight over the kept copy of what lies beneath, nothing drawn under an opaque
// picture) give the very pixels that Cairo gives painting every picture over the last.
TEST_F(RenderTest, QuickerWaysOfDrawingGiveCairosPixels) {
    // The bar (red and blue, opaque) or the red square (one colour) stretched over all or part of
    // the stage, over the blue disc with its soft edge and what else is left of the scene.
    auto over = [](const char* name, Rect place, double alpha) {
        return [=](RenderTest& t) {
            Clip& c = t.clip(name);
            const Rect box = c.box();
            c.setScaleX(place.w / box.w);
            c.setScaleY(place.h / box.h);
            c.setPosition(place.x - box.x * c.scaleX(), place.y - box.y * c.scaleY());
            c.setAlpha(alpha);
            t.root().bringToFront(c);
        };
    };
    const Rect stage{0, 0, 800, 480};
    struct Case {
        std::string name;
        std::vector<std::function<void(RenderTest&)>> frames;  // each drawn, then idle time given
    };
    const std::vector<Case> cases = {
        {"an opaque picture over all hides all", {over("bar", stage, 1)}},
        {"an opaque picture at alpha 0.6 hides nothing", {over("bar", stage, 0.6)}},
        {"a soft-edged picture over an opaque one",
         {[&](RenderTest& t) {
             over("bar", stage, 1)(t);
             t.root().bringToFront(t.clip("front"));
         }}},
        {"pictures partly under an opaque one", {over("bar", {40, 40, 100, 100}, 1)}},
        {"one colour over all, translucent", {over("back", stage, 0.37)}},
        {"one colour over all, opaque", {over("back", stage, 1)}},
        {"one colour over part", {over("back", {30, 60, 301, 77}, 0.5)}},
        {"one colour fading over a still scene",
         {over("back", stage, 0.8), over("back", stage, 0.6), over("back", stage, 0.45), over("back", stage, 0.3)}},
        {"one colour fading as a picture beneath it moves on",
         {over("back", stage, 0.8), [&](RenderTest& t) {
              over("back", stage, 0.6)(t);
              t.clip("front").setX(70);
          },
          [&](RenderTest& t) {
              over("back", stage, 0.45)(t);
              t.clip("front").setX(78);
          },
          [&](RenderTest& t) {
              over("back", stage, 0.3)(t);
              t.clip("front").setY(61);
          }}},
        {"one colour fading over a still scene in a changing frame",
         {over("back", stage, 0.8), over("back", stage, 0.6), [&](RenderTest& t) {
              over("back", stage, 0.45)(t);
              t.clip("front").setX(70);
          }}},
    };
    PictureCache rasters;
    renderer.background = 0x3d5a6b;
    for (const BlendPath path : blendPaths()) {
        useBlendPath(path);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << ", blended by path " << int(path));
            launch();
            for (const char* unused : {"group", "bad", "label"}) clip(unused).setVisible(false);
            Surface drawn;
            for (const auto& frame : c.frames) {
                frame(*this);
                ASSERT_TRUE(renderer.render(*app, drawn.s));
                renderer.warm(*app, [] { return true; });
            }

            Surface painted;
            painted.fill(0xff3d5a6b);
            cairo_t* cr = cairo_create(painted.s);
            for (const ClipPtr& child : root().children()) {
                if (!child->visible() || child->svg().empty()) continue;
                const Rect at = child->stageBounds();
                const PictureCache::Raster* raster = rasters.exact(std::string(ESCAPE_TEST_DIR) + "/fixtures/render/svg/" +
                                                                       child->svg(), int(at.w), int(at.h));
                ASSERT_NE(raster, nullptr);
                cairo_set_source_surface(cr, rasters.surfaceOf(*raster), at.x, at.y);
                cairo_paint_with_alpha(cr, child->alpha());
            }
            cairo_destroy(cr);
            cairo_surface_flush(painted.s);
            // Drawn again whole, now that every raster is made: an opaque picture hides only what is
            // rasterised already.
            Surface again;
            ASSERT_TRUE(renderer.render(*app, again.s));
            for (const Surface* out : {&drawn, &again}) {
                int differing = 0;
                for (int y = 0; y < 480; ++y)
                    for (int x = 0; x < 800; ++x)
                        if (out->at(x, y) != painted.at(x, y) && differing++ < 3)
                            ADD_FAILURE() << "at " << x << "," << y << ": " << hex(out->at(x, y)) << ", Cairo paints "
                                          << hex(painted.at(x, y));
                EXPECT_EQ(differing, 0) << (out == &drawn ? "as the frames came" : "drawn again whole");
            }
        }
    }
    useBlendPath(blendPaths().back());
}

// An opaque picture over part of a glowing or faded clip hides only what lies under it: the glow's
// spread and the faded clip's parts beyond its edge are drawn as they are without it.
TEST_F(RenderTest, AnOpaquePictureHidesOnlyWhatItCovers) {
    struct Case {
        std::string name;
        std::function<void(RenderTest&)> change;
    };
    const std::vector<Case> cases = {
        {"a glowing clip", [](RenderTest& t) { t.clip("group").setFilters({GlowFilter{.blurX = 12, .blurY = 12}}); }},
        {"a faded clip of several parts", [](RenderTest& t) { t.clip("group").setAlpha(0.5); }},
    };
    const Rect cover{380, 0, 180, 60};  // over all of the group, not its glow
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launch();
        c.change(*this);
        Clip& bar = clip("bar");
        bar.setVisible(false);
        Surface without;
        ASSERT_TRUE(renderer.render(*app, without.s));
        bar.setVisible(true);
        bar.setScaleX(cover.w / 100);
        bar.setScaleY(cover.h / 100);
        bar.setPosition(cover.x - 600 * bar.scaleX(), cover.y - 300 * bar.scaleY());
        root().bringToFront(bar);
        Surface first, with;  // the second frame has the bar's raster to hide what it covers
        ASSERT_TRUE(renderer.render(*app, first.s));
        ASSERT_TRUE(renderer.render(*app, with.s));
        int differing = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x) {
                const bool under = x >= cover.x && x < cover.x + cover.w && y >= cover.y && y < cover.y + cover.h;
                const bool halfRed = x < cover.x + cover.w / 2;  // the bar is red, then blue
                const std::uint32_t expected = under ? (halfRed ? kRed : kBlue) : without.at(x, y);
                if (with.at(x, y) != expected && differing++ < 3)
                    ADD_FAILURE() << "at " << x << "," << y << ": " << hex(with.at(x, y)) << ", not " << hex(expected);
            }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(RenderTest, AFrameInWhichNothingChangedDrawsNothing) {
    Surface out;
    ASSERT_TRUE(renderer.render(*app, out.s));
    out.fill(0xffffffff);
    EXPECT_FALSE(renderer.render(*app, out.s));
    EXPECT_EQ(out.at(20, 20), 0xffffffu);

    Surface other;  // a surface of its own has not shown this revision yet
    EXPECT_TRUE(renderer.render(*app, other.s));

    clip("back").setX(5);
    EXPECT_TRUE(renderer.render(*app, out.s));
    EXPECT_EQ(out.at(2, 20), kBlack);
    EXPECT_EQ(out.at(20, 20), kRed);

    // A picture coming into view is drawn from its own raster at once: the frame after it, in
    // which something else changed, draws only that.
    clip("back").setVisible(false);
    ASSERT_TRUE(renderer.render(*app, out.s));
    clip("back").setVisible(true);
    ASSERT_TRUE(renderer.render(*app, out.s));
    clip("group").setY(3);
    ASSERT_TRUE(renderer.render(*app, out.s));
    for (const Rect& r : renderer.changedRects()) EXPECT_GE(r.x, 300) << "the square at the left is drawn again";
}

TEST_F(RenderTest, RenderingBringsTweensToThePresent) {
    Surface out;
    renderer.render(*app, out.s);
    app->tweens().to(clip("back"), TweenTo{.x = 300}, 1000, Ease::Linear);
    wait(500);  // no frame tick redraws in between: the render itself must interpolate
    ASSERT_TRUE(renderer.render(*app, out.s));
    EXPECT_EQ(out.at(160, 20), kRed);
    EXPECT_EQ(out.at(140, 20), kBlack);
}

TEST_F(RenderTest, EachPictureIsRasterisedOncePerScaleStep) {
    Surface out;
    renderer.render(*app, out.s);
    const std::size_t first = renderer.pictures().rasterCount();
    clip("back").setX(7);
    renderer.render(*app, out.s);
    EXPECT_EQ(renderer.pictures().rasterCount(), first) << "a move needs no new raster";

    // A zoom from 1 to 2 in small steps makes one raster per quarter octave, not one per frame,
    // and each in the idle time after a frame: a frame draws from the raster nearest in size.
    std::size_t inFrames = 0;
    for (int i = 1; i <= 20; ++i) {
        clip("back").setScale(1 + i / 20.0);
        const std::size_t before = renderer.pictures().rasterisations();
        renderer.render(*app, out.s);
        inFrames += renderer.pictures().rasterisations() - before;
        renderer.warm(*app, [] { return true; });
    }
    EXPECT_EQ(inFrames, 0u);
    EXPECT_EQ(renderer.pictures().rasterCount(), first + 4);
    // Once the scale holds still between two frames, the picture gets a raster of its exact size,
    // made in the idle time after the frame, which draws it from a step; then it is drawn again.
    clip("back").setScale(1.5);
    renderer.render(*app, out.s);
    EXPECT_EQ(renderer.pictures().rasterCount(), first + 4) << "still changing: drawn from a step";
    clip("front").setX(1);
    renderer.render(*app, out.s);
    EXPECT_EQ(renderer.pictures().rasterCount(), first + 4) << "the frame waited for the rasteriser";
    renderer.warm(*app, [] { return true; });
    EXPECT_EQ(renderer.pictures().rasterCount(), first + 5);
    EXPECT_TRUE(renderer.render(*app, out.s)) << "not drawn again from a raster of its own size";
    EXPECT_TRUE(Surface::near(out.at(156, 20), kRed, 3));  // 7 + 1.5 x 100
    EXPECT_EQ(out.at(158, 20), kBlack);

    struct Case {
        double scale, bucket;
    } buckets[] = {{1, 1}, {2, 2}, {1.1, std::exp2(0.25)}, {0.5, 0.5}, {0.45, std::exp2(-1)}, {0.3, std::exp2(-1.5)}};
    for (auto [scale, bucket] : buckets) EXPECT_DOUBLE_EQ(PictureCache::bucket(scale), bucket) << scale;
}

TEST_F(RenderTest, RastersOverBudgetAreDroppedOldestFirst) {
    Surface out;
    renderer.pictures().setBudget(0);
    renderer.render(*app, out.s);
    const std::size_t all = renderer.pictures().rasterCount();
    clip("bar").setVisible(false);
    renderer.render(*app, out.s);
    EXPECT_EQ(renderer.pictures().rasterCount(), all - 1);
    clip("bar").setVisible(true);
    renderer.render(*app, out.s);
    EXPECT_TRUE(Surface::near(out.at(605, 305), kRed, 3)) << "a dropped raster is made again";
}

TEST(PictureCacheClear, APictureThatDrawsNothingKeepsNoRasterAndIsNotRasterisedAgain) {
    const std::string dir = ESCAPE_TEST_DIR "/fixtures/render/svg/";
    PictureCache cache;
    EXPECT_EQ(cache.exact(dir + "clear_area.svg", 120, 80), nullptr);
    EXPECT_EQ(cache.exact(dir + "clear_area.svg", 300, 200), nullptr);
    EXPECT_TRUE(cache.has(dir + "clear_area.svg", 64, 64)) << "warming would make room for it";
    EXPECT_EQ(cache.rasterisations(), 1u);
    EXPECT_EQ(cache.bytes(), 0u);
    // Too small a raster to tell: a thin shape may cover no pixel of it.
    PictureCache small;
    small.exact(dir + "clear_area.svg", 8, 8);
    small.exact(dir + "clear_area.svg", 40, 40);
    EXPECT_EQ(small.rasterisations(), 2u);
    EXPECT_NE(cache.exact(dir + "red_square.svg", 120, 80), nullptr);
}

TEST(PictureCacheOneColour, KeepsItsColourAndMakesPixelsOnlyForTheFramesThatDrawThem) {
    const std::string dir = ESCAPE_TEST_DIR "/fixtures/render/svg/";
    PictureCache cache;
    const PictureCache::Raster* red = cache.exact(dir + "red_square.svg", 120, 80);
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->oneColour);
    EXPECT_EQ(red->colour, 0xffff0000u);
    EXPECT_EQ(red->surface, nullptr);
    EXPECT_EQ(cache.bytes(), 0u);

    cairo_surface_t* pixels = cache.surfaceOf(*red);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(cairo_image_surface_get_width(pixels), 120);
    ASSERT_EQ(cairo_image_surface_get_height(pixels), 80);
    const int stride = cairo_image_surface_get_stride(pixels);
    const unsigned char* data = cairo_image_surface_get_data(pixels);
    for (int y : {0, 79})
        for (int x : {0, 119})
            EXPECT_EQ(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4), 0xffff0000u);
    EXPECT_EQ(cache.bytes(), 120u * 80 * 4);
    cache.endFrame();
    // Asked for again in the next frame: the same pixels, kept.
    EXPECT_EQ(cache.surfaceOf(*cache.exact(dir + "red_square.svg", 120, 80)), pixels);
    cache.endFrame();
    // A frame that does not draw from them lets them go; the colour stays.
    cache.endFrame();
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_EQ(cache.exact(dir + "red_square.svg", 120, 80)->surface, nullptr);
    EXPECT_EQ(cache.rasterisations(), 1u);
}

// A screen with a pressable slot whose next frame is its close-up, a main timeline whose next frame
// is another screen, and a picture from before that is no longer shown.
const char* kScreens = R"({
  "root": "Root",
  "classes": {
    "Root": {"frames": 2, "items": [
      {"kind": "picture", "svg": "red_square.svg", "box": [0, 0, 400, 240], "frames": [1, 1]},
      {"kind": "picture", "svg": "blue_circle.svg", "box": [0, 0, 400, 240], "frames": [2, 2]},
      {"kind": "picture", "name": "old", "svg": "wide_bar.svg", "box": [0, 300, 200, 200], "frames": [1, 1]},
      {"kind": "clip", "name": "slot", "class": "Slot", "keys": [{"f": 1, "x": 500, "y": 50}]}
    ]},
    "Slot": {"frames": 2, "items": [
      {"kind": "picture", "svg": "wide_bar.svg", "box": [0, 0, 40, 40], "frames": [1, 1]},
      {"kind": "picture", "svg": "blue_circle.svg", "box": [-500, -50, 300, 300], "frames": [2, 2]},
      {"kind": "picture", "svg": "red_square.svg", "box": [-400, 0, 100, 100], "frames": [2, 2]}
    ]}
  }
})";

// A scene of the test pictures, launched, beside the renderer that draws and warms it.
struct WarmWorld : RuntimeFixture {
    Renderer renderer;
    Surface out;
    explicit WarmWorld(const char* scene) {
        load(scene);
        library.setSvgDir(ESCAPE_TEST_DIR "/fixtures/render/svg");
        launch();
    }
    bool render() { return renderer.render(*app, out.s); }
    void warmAll() {
        while (renderer.warm(*app, [] { return true; })) {
        }
    }
    std::size_t made() { return renderer.pictures().rasterisations(); }
};

class WarmTest : public ::testing::Test, public WarmWorld {
public:
    WarmTest() : WarmWorld(kScreens) {}
    void SetUp() override {
        root().stop();
        at("slot")->stop();
        at("slot")->makePressable(PointerKind::Click, "open", [](Clip& c) { c.stopAt(2); });
    }
};

TEST_F(WarmTest, WhatAPressOrAStepShowsNextIsReadyBeforeItsFirstFrame) {
    render();
    warmAll();
    const std::size_t before = made();
    at("slot")->stopAt(2);
    ASSERT_TRUE(render());
    EXPECT_EQ(made(), before) << "the close-up was rasterised inside its frame";
    at("slot")->stopAt(1);
    root().stopAt(2);
    ASSERT_TRUE(render());
    EXPECT_EQ(made(), before) << "the next screen was rasterised inside its frame";
}

TEST_F(WarmTest, WarmingMakesRoomFromRastersNoLongerShownAndKeepsTheScreen) {
    constexpr std::size_t kOld = 200 * 200 * 4, kCloseUp = (300 * 300 + 100 * 100) * 4, kNext = 400 * 240 * 4;
    render();
    const std::size_t shown = renderer.pictures().bytes() - kOld;
    // Room for the screen and what is one press or step away, not for the picture gone as well.
    renderer.pictures().setBudget(shown + kCloseUp + kNext);
    root().removeChild(*at("old"));
    render();
    warmAll();
    const std::size_t before = made();
    Surface fresh;  // draws the whole screen
    ASSERT_TRUE(renderer.render(*app, fresh.s));
    EXPECT_EQ(made(), before) << "warming dropped a raster of the screen";
    at("slot")->stopAt(2);
    render();
    root().stopAt(2);
    render();
    EXPECT_EQ(made(), before) << "warming stopped short instead of dropping the picture no longer shown";
}

// A pressable item whose press turns a panel to a page two frames on, and a card that code makes.
const char* kPanelPages = R"({
  "root": "Root",
  "classes": {
    "Root": {"items": [
      {"kind": "clip", "name": "item", "class": "Item", "keys": [{"f": 1, "x": 20, "y": 20}]},
      {"kind": "clip", "name": "panel", "class": "Panel", "keys": [{"f": 1, "x": 200, "y": 100}]}
    ]},
    "Item": {"items": [{"kind": "picture", "svg": "wide_bar.svg", "box": [0, 0, 40, 40]}]},
    "Panel": {"frames": 3, "items": [
      {"kind": "picture", "svg": "red_square.svg", "box": [0, 0, 100, 100], "frames": [2, 2]},
      {"kind": "picture", "svg": "blue_circle.svg", "box": [0, 0, 300, 200], "frames": [3, 3]}
    ]},
    "Card": {"items": [{"kind": "picture", "svg": "red_square.svg", "box": [0, 0, 800, 480]}]}
  }
})";

TEST(WarmShowsNext, WhatAClipSaysItShowsNextIsReadyBeforeItShows) {
    WarmWorld world(kPanelPages);
    Clip& panel = *world.at("panel");
    panel.stop();
    Clip& item = *world.at("item");
    item.makePressable(PointerKind::Down, "open", [&panel](Clip&) { panel.stopAt(3); });
    item.setShowsNext({{panel.ref(), 3, {}}});
    world.render();
    world.warmAll();
    const std::size_t before = world.made();
    panel.stopAt(3);
    ASSERT_TRUE(world.render());
    EXPECT_EQ(world.made(), before) << "the page was rasterised inside its frame";

    // A card of a class no timeline places, told to be coming on the overlay.
    Clip& overlay = *world.app->overlay();
    overlay.setShowsNext({{overlay.ref(), 1, "Card"}});
    world.render();
    world.warmAll();
    const std::size_t warmed = world.made();
    overlay.addChild(world.app->create("Card", "card"));
    ASSERT_TRUE(world.render());
    EXPECT_EQ(world.made(), warmed) << "the card was rasterised inside its frame";
}

// A slot whose small view (a clip of two frames, as an opened lid shows) and a picture its frame
// hides (a ladder put up) are built again when the slot comes back from its close-up; another clip's
// next frame wants the room they take.
const char* kSlotStates = R"({
  "root": "Root",
  "classes": {
    "Root": {"items": [{"kind": "clip", "name": "slot", "class": "Slot"}, {"kind": "clip", "name": "other", "class": "Other"}]},
    "Other": {"frames": 2, "items": [{"kind": "picture", "svg": "wide_bar.svg", "box": [0, 0, 60, 30], "frames": [2, 2]}]},
    "Slot": {"frames": 2, "items": [
      {"kind": "picture", "svg": "wide_bar.svg", "box": [0, 0, 40, 40], "frames": [1, 1]},
      {"kind": "clip", "name": "mini", "class": "Mini", "frames": [1, 1]},
      {"kind": "picture", "name": "ladder", "svg": "red_square.svg", "box": [0, 0, 30, 60], "frames": [1, 1],
       "keys": [{"f": 1, "v": false}]},
      {"kind": "picture", "svg": "blue_circle.svg", "box": [0, 0, 300, 300], "frames": [2, 2]}
    ]},
    "Mini": {"frames": 2, "items": [
      {"kind": "picture", "svg": "red_square.svg", "box": [0, 0, 20, 20], "frames": [1, 1]},
      {"kind": "picture", "svg": "blue_circle.svg", "box": [0, 0, 20, 20], "frames": [2, 2]}
    ]}
  }
})";

TEST(WarmSeenFrames, AClipBuiltAgainIsWarmedOnTheFrameItShowedBefore) {
    WarmWorld world(kSlotStates);
    Clip& slot = *world.at("slot");
    slot.stop();
    world.at("other")->stop();
    slot.makePressable(PointerKind::Click, "open", [](Clip& c) { c.stopAt(2); });
    // As the slot's script sets them.
    auto restore = [&] {
        world.at("slot.mini")->stopAt(2);
        world.at("slot.ladder")->setVisible(true);
    };
    restore();
    // Room for the wide view as it stands and the close-up: no more.
    world.renderer.pictures().setBudget((40 * 40 + 20 * 20 + 30 * 60 + 300 * 300) * 4);
    world.render();
    world.warmAll();
    slot.stopAt(2);
    world.render();
    slot.setX(1);  // a while in the close-up: the small view is no longer drawn
    world.render();
    world.warmAll();
    const std::size_t before = world.made();
    slot.stopAt(1);
    restore();
    ASSERT_TRUE(world.render());
    EXPECT_EQ(world.made(), before) << "the wide view was rasterised inside its frame";
}

// A bar that grows as its clip plays, as an advert's progress does, beside a next screen that
// warming wants room for.
const char* kGrowingBar = R"({
  "root": "Root",
  "classes": {
    "Root": {"frames": 2, "items": [
      {"kind": "picture", "svg": "red_square.svg", "box": [0, 0, 400, 240], "frames": [2, 2]},
      {"kind": "clip", "name": "bar", "class": "Bar", "frames": [1, 1]}
    ]},
    "Bar": {"frames": 40, "items": [
      {"kind": "picture", "svg": "wide_bar.svg", "box": [0, 0, 400, 20],
       "keys": [{"f": 1, "x": 100, "y": 200, "sx": 0.05}, {"f": 40, "x": 100, "y": 200, "sx": 1}]}
    ]}
  }
})";

TEST(WarmBudget, AGrowingPictureKeepsTheRasterItWasDrawnFrom) {
    WarmWorld world(kGrowingBar);
    world.root().stop();
    // No room for anything beyond what is drawn: warming the next screen has to make room.
    world.renderer.pictures().setBudget(0);
    world.render();
    std::size_t inFrames = 0;
    for (int i = 0; i < 30; ++i) {
        world.renderer.warm(*world.app, [] { return true; });
        world.wait(1000.0 / Stage::kFrameRate);
        const std::size_t before = world.made();
        world.render();
        inFrames += world.made() - before;
    }
    EXPECT_EQ(inFrames, 0u) << "each frame of the bar rasterised it again";
}

TEST_F(RenderTest, ABrokenPictureIsLoggedOnceAndDrawsNothing) {
    Surface out;
    renderer.render(*app, out.s);
    clip("back").setX(1);
    renderer.render(*app, out.s);
    auto lines = std::count_if(debugLog().lines().begin(), debugLog().lines().end(),
                               [](const std::string& l) { return l.find("broken.svg") != std::string::npos; });
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(out.at(50, 250), kBlack);
    EXPECT_TRUE(Surface::near(out.at(20, 20), kRed, 3)) << "the rest still draws";
}

TEST_F(RenderTest, TextUsesTheEmbeddedFontAlignmentAndWrapping) {
    const Rect box{200, 300, 300, 100};
    const Rect around{150, 280, 400, 200};
    Surface out;
    renderer.render(*app, out.s);
    Rect left = out.extentOf(kGreen, around);
    ASSERT_FALSE(left.empty());
    EXPECT_NEAR(left.x, box.x, 6);
    EXPECT_GT(left.y, box.y);
    EXPECT_LT(left.y + left.h, box.y + 40);  // one line of capitals, no descenders

    // The style comes from the library item, so each alignment gets a library of its own.
    struct Case {
        std::string align;
        std::function<void(const Rect&)> check;
    } cases[] = {
        {"center", [&](const Rect& r) { EXPECT_NEAR(r.x + r.w / 2, box.x + box.w / 2, 3); }},
        {"right", [&](const Rect& r) { EXPECT_NEAR(r.x + r.w, box.x + box.w, 6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        ClipLibrary lib;
        std::string json = R"({"root": "R", "classes": {"R": {"items": [{"kind": "text", "name": "t",
            "box": [200, 300, 300, 100], "text": "MMMM", "size": 40, "color": "#00ff00", "align": ")" +
                           c.align + R"("}]}}})";
        ASSERT_FALSE(lib.loadText(json, "align.json"));
        lib.setSvgDir(library.svgDir());
        Application other(lib, scripts, stores, Services{});
        other.launch();
        Surface s;
        renderer.render(other, s.s);
        c.check(s.extentOf(kGreen, around));
    }

    // Words that do not fit the box's width go on to the next line.
    clip("label").setText("MMMM MMMM MMMM");
    renderer.render(*app, out.s);
    Rect wrapped = out.extentOf(kGreen, around);
    EXPECT_LE(wrapped.x + wrapped.w, box.x + box.w);
    EXPECT_GT(wrapped.h, 60);  // one line of capitals is about 30 high
    clip("label").setText("MM\nMM");
    renderer.render(*app, out.s);
    EXPECT_GT(out.extentOf(kGreen, around).h, 60);
    EXPECT_FALSE(debugLog().contains("cannot load font"));
}

TEST_F(RenderTest, GlowAndBlurSpreadTheContent) {
    struct Case {
        std::string name;
        Filter filter;
        std::vector<std::pair<Point, std::function<bool(std::uint32_t)>>> probes;
    };
    auto is = [](std::uint32_t c) { return [c](std::uint32_t got) { return Surface::near(got, c, 3); }; };
    const std::vector<Case> cases = {
        {"glow: a yellow halo round the square, the square itself unchanged",
         GlowFilter{.color = 0xffff00, .alpha = 1, .blurX = 8, .blurY = 8, .strength = 2, .quality = 2},
         {{{200, 50}, is(kRed)},
          {{252, 50}, [](std::uint32_t c) { return (c >> 16) > 0x40 && (c >> 8 & 0xff) > 0x40 && (c & 0xff) < 8; }},
          {{290, 50}, is(kBlack)}}},
        {"blur: soft edges, a solid middle",
         BlurFilter{.blurX = 8, .blurY = 8, .quality = 2},
         {{{225, 50}, is(kRed)},
          {{250, 50}, [](std::uint32_t c) { return (c >> 16) > 0x40 && (c >> 16) < 0xc0; }},
          {{290, 50}, is(kBlack)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launch();
        clip("front").setVisible(false);
        clip("back").setX(150);  // red square 150-250
        clip("back").setFilters({c.filter});
        Surface out;
        renderer.render(*app, out.s);
        for (auto& [p, ok] : c.probes)
            EXPECT_TRUE(ok(out.at(int(p.x), int(p.y)))) << "at " << p.x << "," << p.y << ": " << hex(out.at(int(p.x), int(p.y)));
    }
}

TEST_F(RenderTest, BitmapsDrawAtTheirPixelSize) {
    auto bitmap = std::make_shared<Bitmap>(4, 2);
    std::fill(bitmap->pixels.begin(), bitmap->pixels.end(), 0xff00ff00u);
    ClipPtr pic = app->create("", "snow", ItemKind::Picture);
    pic->setBitmap(bitmap);
    pic->setPosition(700, 10);
    root().addChild(pic);
    Surface out;
    renderer.render(*app, out.s);
    EXPECT_EQ(out.at(701, 10), kGreen);
    EXPECT_EQ(out.at(703, 11), kGreen);
    EXPECT_EQ(out.at(705, 10), kBlack);
}

TEST_F(RenderTest, ScreenshotWritesTheStageAsPng) {
    const TempFolder folder("render-shot");
    const std::string path = folder.string() + "/shot.png";
    ASSERT_TRUE(writeScreenshot(*app, path));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 800);
    EXPECT_EQ(cairo_image_surface_get_height(png), 480);
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(png));
    EXPECT_EQ(px[20 * (cairo_image_surface_get_stride(png) / 4) + 20] & 0xffffff, kRed);
    cairo_surface_destroy(png);

    EXPECT_FALSE(writeScreenshot(*app, "/nonexistent-folder/shot.png"));
    EXPECT_TRUE(debugLog().contains("/nonexistent-folder/shot.png"));
}

}  // namespace
}  // namespace esc::test
