/*
 * Loads pictures from disk, draws SVG into bitmaps and checks the results pixel by pixel. A
 * fixture writes good and damaged files into a temporary folder, and a helper turns the loader's
 * two callbacks into one plain value that the tests compare. Pixels are 32-bit words with alpha in
 * the top byte and colours already multiplied by it. The circle and bitmap drawing checks at the
 * end work in memory and need no files.
 */
#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/picture/bitmap_draw.hpp"
#include "platform/render/picture_file_loader.hpp"
#include "platform/render/svg_rasteriser.hpp"
#include "temp_folder.hpp"

namespace esc {
namespace {

// The defaults describe a load for which neither callback has run, so a failed load keeps width 0
// and loaded false.
struct Outcome {
    bool loaded = false;
    int width = 0, height = 0;
    std::uint32_t corner = 0;
    std::string error;
};

// Both callbacks write to the local o by reference, so this relies on the loader calling them
// before load() returns.
Outcome loadWith(PictureFileLoader& loader, const std::string& url) {
    Outcome o;
    loader.load(
        url,
        [&](Bitmap b) {
            o.loaded = true;
            o.width = b.width;
            o.height = b.height;
            o.corner = b.pixels.empty() ? 0 : b.at(0, 0);
        },
        [&](const std::string& message) { o.error = message; });
    return o;
}

class PictureFiles : public ::testing::Test {
protected:
    // A fresh folder per test: CTest runs the cases of this file side by side.
    test::TempFolder folder{"picture-files"};
    // Members are initialised in declaration order, so the folder has to stand above this line.
    std::string dir = folder.string();
    void SetUp() override {
        std::filesystem::create_directories(dir + "/with space");
        // A 3 x 2 PNG, half-transparent red, as Cairo writes it.
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_write_to_png(s, (dir + "/with space/red.png").c_str());
        cairo_surface_destroy(s);
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // test reads it.
        std::ofstream(dir + "/square.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><rect width="40" height="30" fill="#00f"/></svg>)";
        std::ofstream(dir + "/broken.svg") << "<svg";
        std::ofstream(dir + "/notes.txt") << "not a picture";
    }
};

TEST_F(PictureFiles, PathsAndFileAddressesLoadAnythingElseIsAnInputError) {
    PictureFileLoader loader(dir);
    struct Case {
        std::string url;
        int width;  // 0: an input error whose message contains `error`
        std::string error;
    };
    const Case cases[] = {
        {"square.svg", 40, ""},
        {dir + "/square.svg", 40, ""},
        {"file:square.svg", 40, ""},
        {"file://" + dir + "/square.svg", 40, ""},
        {"file://localhost" + dir + "/square.svg", 40, ""},
        {"file:///" + dir.substr(1) + "/with%20space/red.png", 3, ""},
        {"with space/red.png", 3, ""},
        {"http://example.com/a.png", 0, "http"},
        {"https://example.com/a.png", 0, "https"},
        {"data:image/png;base64,AAAA", 0, "data"},
        {"file://elsewhere/a.png", 0, "another host"},
        {"file:bad%zz.png", 0, "malformed"},
        {"missing.png", 0, "no such file"},
        {"", 0, "no address"},
        {"broken.svg", 0, "broken.svg"},
        {"notes.txt", 0, "notes.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const Outcome o = loadWith(loader, c.url);
        EXPECT_EQ(o.loaded, c.width > 0) << o.error;
        EXPECT_EQ(o.width, c.width);
        if (c.width == 0) {
            EXPECT_NE(o.error.find(c.error), std::string::npos) << o.error;
        }
    }
}

TEST_F(PictureFiles, PixelsArePremultiplied) {
    PictureFileLoader loader(dir);
    // Full red at half opacity gives alpha 0x80 and red 0x80 rather than 0xff. Opaque blue is
    // unchanged by the multiplication.
    EXPECT_EQ(loadWith(loader, "with space/red.png").corner, 0x80800000u);
    EXPECT_EQ(loadWith(loader, "square.svg").corner, 0xff0000ffu);
}

TEST_F(PictureFiles, RasteriserDrawsThroughAMatrixAndLeavesTheTargetOnFailure) {
    SvgRasteriser svg;
    Bitmap b(20, 20);
    // The 40 x 30 picture in a 10 x 10 box, halved, at (5, 5): it covers [5, 10) on both axes.
    ASSERT_FALSE(svg.draw(dir + "/square.svg", Rect{0, 0, 10, 10}, Matrix{0.5, 0, 0, 0.5, 5, 5}, b));
    EXPECT_EQ(b.at(7, 7), 0xff0000ffu);
    EXPECT_EQ(b.at(11, 7), 0u);
    EXPECT_EQ(b.at(4, 4), 0u);
    // A marked pixel in the corner would also reveal a failed draw that wiped the target.
    b.at(0, 0) = 0xffffffff;
    const Bitmap before = b;
    auto err = svg.draw(dir + "/broken.svg", Rect{0, 0, 10, 10}, Matrix{}, b);
    ASSERT_TRUE(err);
    EXPECT_NE(err->find("broken.svg"), std::string::npos);
    EXPECT_EQ(b.pixels, before.pixels);
}

TEST(BitmapDraw, CirclesWeighTheirAreaAndBitmapsDrawThroughAMatrix) {
    for (double r : {5.0, 2.2, 0.4}) {
        SCOPED_TRACE(r);
        Bitmap b(16, 16);
        fillCircle(b, Point{8, 8}, r, 0xffffff);
        double area = 0;
        for (auto p : b.pixels) {
            // Each pixel counts as the share of it that is covered, so the sum is the circle's
            // area in pixels.
            area += (p >> 24) / 255.0;
            ASSERT_EQ(p >> 24, p & 0xff);  // white, premultiplied
        }
        // The fixed 0.02 matters for the smallest circle: at r = 0.4 the area is about 0.50 and
        // the tolerance about 0.045, while at r = 5 it is about 3.9 on 78.5.
        EXPECT_NEAR(area, M_PI * r * r, 0.05 * M_PI * r * r + 0.02);
    }

    Bitmap src(2, 1);
    src.at(0, 0) = 0xffff0000;
    src.at(1, 0) = 0x80000080;
    Bitmap dst(8, 4);
    std::fill(dst.pixels.begin(), dst.pixels.end(), 0xff00ff00);
    // Doubled and moved by (1, 1), the left source pixel covers x 1 to 2 and the right one x 3 to
    // 4, both on y 1 to 2. So (5, 1) and (3, 3) lie just outside.
    drawBitmap(dst, src, Matrix{2, 0, 0, 2, 1, 1}, false);
    EXPECT_EQ(dst.at(0, 0), 0xff00ff00u);  // outside: untouched
    EXPECT_EQ(dst.at(1, 1), 0xffff0000u);
    EXPECT_EQ(dst.at(2, 2), 0xffff0000u);
    // Green keeps 255 - 128 = 127 (0x7f), blue adds its 0x80 as it is, and alpha comes to 128 +
    // 127 = 255.
    EXPECT_EQ(dst.at(3, 1), 0xff007f80u);  // half-transparent blue over green
    EXPECT_EQ(dst.at(5, 1), 0xff00ff00u);
    EXPECT_EQ(dst.at(3, 3), 0xff00ff00u);
}

}  // namespace
}  // namespace esc
