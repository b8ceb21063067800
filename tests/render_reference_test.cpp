// The look of a few fixed screens of the real game, compared with small reference pictures.
//
// Each screen is reached in process by playing the game as a player would, drawn at 800 x 480 by
// the renderer and reduced to 100 x 60 by averaging 8 x 8 pixel cells; the reduction is compared
// with tests/fixtures/reference/NAME.png. It matches when the mean difference per channel and the
// difference of the worst cell both stay under their bounds, so that smoothing of edges may
// change but a missing picture, a wrong frame, a moved control or a wrong stacking order may not.
// The texts that count time are pinned before drawing; the title screen with its snow is left out.
//
// After an art change, regenerate the references and look at each of them before committing:
//   ESCAPE_UPDATE_REFERENCES=1 build/release/tests/escape_tests --gtest_filter='RenderReference.*'
// With that variable set the test writes the references instead of comparing. A failed
// comparison writes what was drawn, at full size and reduced, into the test's temporary folder
// and names the files in the failure.
#include <cairo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game_fixture.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/runtime/stage.hpp"

namespace esc {
namespace {

constexpr int kCell = 8;
constexpr int kSmallW = static_cast<int>(Stage::kWidth) / kCell;   // 100
constexpr int kSmallH = static_cast<int>(Stage::kHeight) / kCell;  // 60
// Bounds in channel units (0 to 255). Drawing every picture with no edge smoothing at all moves
// the mean by at most 1.6 and no cell by more than 25; a knife moved by 8 px, a parcel or a round
// piece gone or a changed clock digit moves some cell by 55 or more, an arrow moved or hidden by
// over 110, and a wrong panel frame or a box drawn over its contents lifts the mean past 8.
constexpr double kMeanBound = 2.0;
constexpr int kWorstCellBound = 40;

const std::string kReferenceDir = std::string(ESCAPE_TEST_DIR) + "/fixtures/reference/";

bool updatingReferences() {
    const char* v = std::getenv("ESCAPE_UPDATE_REFERENCES");
    return v && std::string(v) == "1";
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A reduced screen: 0xRRGGBB per cell, row by row.
struct Small {
    std::vector<std::uint32_t> cells;
    std::uint32_t at(int x, int y) const { return cells[static_cast<std::size_t>(y * kSmallW + x)]; }
};

std::uint32_t pixel(cairo_surface_t* s, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// Box-filter average of every 8 x 8 cell of an opaque 800 x 480 image.
Small reduce(cairo_surface_t* full) {
    cairo_surface_flush(full);
    Small small;
    small.cells.reserve(kSmallW * kSmallH);
    for (int cy = 0; cy < kSmallH; ++cy)
        for (int cx = 0; cx < kSmallW; ++cx) {
            std::array<int, 3> sum{};
            for (int y = cy * kCell; y < (cy + 1) * kCell; ++y)
                for (int x = cx * kCell; x < (cx + 1) * kCell; ++x) {
                    std::uint32_t p = pixel(full, x, y);
                    for (int c = 0; c < 3; ++c) sum[c] += static_cast<int>(p >> (16 - 8 * c) & 0xff);
                }
            std::uint32_t cell = 0;
            for (int c = 0; c < 3; ++c)
                cell |= static_cast<std::uint32_t>((sum[c] + kCell * kCell / 2) / (kCell * kCell)) << (16 - 8 * c);
            small.cells.push_back(cell);
        }
    return small;
}

SurfacePtr toSurface(const Small& small) {
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSmallW, kSmallH));
    cairo_surface_flush(s.get());
    for (int y = 0; y < kSmallH; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s.get()) +
                                                     y * cairo_image_surface_get_stride(s.get()));
        for (int x = 0; x < kSmallW; ++x) row[x] = small.at(x, y) | 0xff000000u;
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

// The reference picture, or no cells when it is missing or not 100 x 60.
Small loadReference(const std::string& path) {
    SurfacePtr s(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(s.get()) != kSmallW ||
        cairo_image_surface_get_height(s.get()) != kSmallH)
        return {};
    Small small;
    for (int y = 0; y < kSmallH; ++y)
        for (int x = 0; x < kSmallW; ++x) small.cells.push_back(pixel(s.get(), x, y) & 0xffffff);
    return small;
}

struct Difference {
    double mean = 0;  // over every channel of every cell
    int worst = 0;    // the largest channel difference of any cell
    int worstX = 0, worstY = 0;
};

Difference compare(const Small& a, const Small& b) {
    Difference d;
    long total = 0;
    for (int y = 0; y < kSmallH; ++y)
        for (int x = 0; x < kSmallW; ++x)
            for (int shift : {16, 8, 0}) {
                int diff = std::abs(static_cast<int>(a.at(x, y) >> shift & 0xff) -
                                    static_cast<int>(b.at(x, y) >> shift & 0xff));
                total += diff;
                if (diff > d.worst) d = {0, diff, x, y};
            }
    d.mean = static_cast<double>(total) / (kSmallW * kSmallH * 3);
    return d;
}

// The real game in-process (tests/game_fixture.hpp); time runs only by hand.
class RenderReference : public ::testing::Test {
protected:
    void SetUp() override {
        debugLog().setEcho(false);
        game_.services.setRatingSupported(false);  // its prompt would cover the screens
        launch();
    }
    void TearDown() override { game_.close(); }

    void launch() { game_.launch(); }
    Application& app() { return game_.app(); }

    // Until input is unlocked and no tween or one-shot timer is pending, a frame at a time.
    void settle() {
        Clock& clock = app().clock();
        for (int i = 0; i < 1440; ++i) {
            bool busy = app().inspector().busy && app().inspector().busy();
            if (!app().stage().locked() && !app().tweens().running() && clock.pendingOneShots() == 0 && !busy)
                return;
            clock.advanceTo(clock.nowUs() + std::llround(1e6 / Stage::kFrameRate));
        }
        ADD_FAILURE() << "the game did not settle within a minute";
    }
    void wait(double ms) { game_.wait(ms); }

    Clip* at(const std::string& path) { return game_.at(path); }
    void tap(const std::string& path) {
        Clip* c = at(path);
        ASSERT_NE(c, nullptr) << path;
        game_.tap(*c);
        settle();
    }
    void drag(const std::string& from, const std::string& to) {
        Clip* a = at(from);
        Clip* b = at(to);
        ASSERT_NE(a, nullptr) << from;
        ASSERT_NE(b, nullptr) << to;
        Point p = a->stageBounds().centre(), q = b->stageBounds().centre();
        Stage& stage = app().stage();
        stage.pointerDown(p);
        for (int k = 1; k <= 4; ++k) stage.pointerMove({p.x + (q.x - p.x) * k / 4, p.y + (q.y - p.y) * k / 4});
        stage.pointerUp(q);
        settle();
    }
    std::string label() { return game_.root().label(); }

    // Past the start-up screen and its interstitial to the title screen.
    void toTitle() {
        settle();
        wait(12000);
        settle();
        while (game_.services.closeAdvert()) {
        }
        settle();
        ASSERT_EQ(label(), "playpage");
    }
    // The texts that count time (the play clock, the advert countdown) show fixed values.
    void pinClocks() {
        if (Clip* clock = at("timer_txt")) clock->setText("00:00");
        if (Clip* countdown = at("txt1")) countdown->setText("600");
    }

    // Draws the screen and compares it with reference `name`, or writes that reference.
    void expectLooksLike(const std::string& name) {
        pinClocks();
        SurfacePtr full(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSmallW * kCell, kSmallH * kCell));
        Renderer renderer;
        renderer.render(app(), full.get());
        Small drawn = reduce(full.get());
        const std::string path = kReferenceDir + name + ".png";
        const std::string out = ::testing::TempDir() + "render_reference_" + name;
        if (updatingReferences()) {
            ASSERT_EQ(cairo_surface_write_to_png(toSurface(drawn).get(), path.c_str()), CAIRO_STATUS_SUCCESS) << path;
            cairo_surface_write_to_png(full.get(), (out + "_full.png").c_str());
            std::printf("[ reference ] wrote %s (drawn at full size: %s_full.png)\n", path.c_str(), out.c_str());
            return;
        }
        Small reference = loadReference(path);
        Difference d;
        if (!reference.cells.empty()) d = compare(drawn, reference);
        if (!reference.cells.empty() && d.mean < kMeanBound && d.worst < kWorstCellBound) return;

        cairo_surface_write_to_png(full.get(), (out + "_full.png").c_str());
        cairo_surface_write_to_png(toSurface(drawn).get(), (out + ".png").c_str());
        if (reference.cells.empty()) {
            ADD_FAILURE() << "no 100 x 60 reference at " << path << " (drawn: " << out
                          << ".png); set ESCAPE_UPDATE_REFERENCES=1 to write it";
            return;
        }
        ADD_FAILURE() << "screen " << name << " differs from " << path << ": mean " << d.mean << " (bound "
                      << kMeanBound << "), worst cell " << d.worst << " (bound " << kWorstCellBound
                      << ") at stage (" << d.worstX * kCell << ", " << d.worstY * kCell << "); drawn: " << out
                      << "_full.png and " << out << ".png";
    }

    test::GameInProcess game_;
};

TEST_F(RenderReference, InstructionScreen) {
    toTitle();
    tap("play_btn");
    ASSERT_EQ(label(), "instrcutionpage");
    expectLooksLike("instruction_screen");
}

// The hall right after the instruction screen, the close-up of its parcel once the knife has
// opened it, and the close-up panel on the paper found inside.
TEST_F(RenderReference, FirstSceneCloseUpAndPanel) {
    toTitle();
    tap("play_btn");
    tap("next_btns");
    while (game_.services.closeAdvert()) {
    }
    wait(1000);  // the banner comes in
    settle();
    ASSERT_EQ(label(), "main");
    ASSERT_EQ(game_.services.showingAdvert(), "banner");
    expectLooksLike("scene_main");

    tap("dor1.dor.knife");
    tap("dor1.dor.m2");
    drag("pannals.content.md1", "dor1.dor.m2.box.hit");
    wait(100);
    settle();
    ASSERT_EQ(at("dor1.dor.m2.box")->label(), "a3");
    expectLooksLike("closeup_main_parcel");

    tap("dor1.dor.m2.box.paper");
    tap("pannals.content.md2");
    ASSERT_EQ(at("panel")->frame(), 2);
    expectLooksLike("panel_paper");
}

// A game saved after its last lock opened continues on the closing screen.
TEST_F(RenderReference, ClosingScreen) {
    ASSERT_TRUE(test::writeFinishedGame(game_.store(), 777));
    launch();
    toTitle();
    tap("loadbtn");
    ASSERT_EQ(label(), "finalpages");
    expectLooksLike("closing_screen");
}

}  // namespace
}  // namespace esc
