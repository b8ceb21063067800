/*
 * Breaks text into lines and shows them through Cairo with fonts loaded by FreeType. draw() sets
 * the font, size and options on the context first, because layout() and advance() measure with
 * whatever the context holds. Faces come from a per-painter cache that owns one reference to each,
 * while the FreeType library behind them is shared by the process.
 */
#include "platform/render/text_painter.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "platform/runtime/debug_log.hpp"

namespace esc {
namespace {

// One FreeType library for the process. Cairo may release a face (and with it our FT_Face) after
// every painter is gone, so the library is never shut down.
FT_Library freetype() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

// Cairo identifies user data by the key's address, so the contents do not matter.
const cairo_user_data_key_t kFaceKey{};

cairo_font_face_t* loadFace(const std::string& path) {
    FT_Library lib = freetype();
    FT_Face ft = nullptr;
    if (!lib || FT_New_Face(lib, path.c_str(), 0, &ft) != 0) return nullptr;
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    // Ties the FreeType face to the Cairo face, which may outlive the painter's reference. If
    // attaching fails, the callback is not registered, so both are released by hand, the Cairo
    // face first.
    if (cairo_font_face_set_user_data(face, &kFaceKey, ft, [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); }) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        FT_Done_Face(ft);
        return nullptr;
    }
    return face;
}

// Measures how far the pen moves, not the inked width, so trailing spaces count.
double advance(cairo_t* cr, const std::string& s) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

// The lines `text` breaks into with the font set on `cr`.
std::vector<std::string> layout(cairo_t* cr, const std::string& text, double width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= lets an empty last paragraph through: "a\n" gives "a" and an empty line. After the
    // last paragraph start is size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string para = text.substr(start, end - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        start = end + 1;

        if (width <= 0 || advance(cr, para) <= width) {
            lines.push_back(para);
            continue;
        }
        // Greedy word wrap; a word wider than the field keeps a line of its own.
        std::string line;
        std::size_t pos = 0;
        // With room for five equal-width characters, "aa bb cc" gives "aa bb" and "cc". Doubled
        // spaces yield empty words, which keep the extra space inside a line but vanish at the
        // start of one.
        while (pos <= para.size()) {
            std::size_t sp = para.find(' ', pos);
            if (sp == std::string::npos) sp = para.size();
            std::string word = para.substr(pos, sp - pos);
            pos = sp + 1;
            if (line.empty()) {
                line = word;
            } else if (advance(cr, line + " " + word) <= width) {
                line += " " + word;
            } else {
                lines.push_back(line);
                line = word;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

TextPainter::TextPainter() : options_(cairo_font_options_create()) {
    cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options_, CAIRO_ANTIALIAS_GRAY);
}

TextPainter::~TextPainter() {
    for (auto& [path, face] : faces_) cairo_font_face_destroy(face);
    cairo_font_options_destroy(options_);
}

cairo_font_face_t* TextPainter::face(const std::string& name) {
    // The folder is part of the cache key, so changing it makes the same font name load afresh.
    std::string path = (fontDir_.empty() ? std::string() : fontDir_ + "/") + name + ".ttf";
    auto it = faces_.find(path);
    if (it != faces_.end()) return it->second;
    cairo_font_face_t* f = loadFace(path);
    if (!f) {
        debugLog().line("render: cannot load font " + path + "; using a system sans-serif");
        f = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }
    // The substitute is stored under the missing font's path too, so later calls neither retry the
    // file nor log again.
    return faces_[path] = f;
}

void TextPainter::draw(cairo_t* cr, const std::string& text, const Rect& box, const TextStyle& style,
                       double alpha) {
    if (text.empty() || style.size <= 0) return;
    cairo_save(cr);
    cairo_set_font_face(cr, face(style.font));
    cairo_set_font_size(cr, style.size);
    cairo_set_font_options(cr, options_);
    // The colour is packed as 0xRRGGBB: 0xff8000 gives red 1.0, green about 0.5 and blue 0.
    cairo_set_source_rgba(cr, (style.color >> 16 & 0xff) / 255.0, (style.color >> 8 & 0xff) / 255.0,
                          (style.color & 0xff) / 255.0, alpha);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // Cairo places text by its baseline, so the ascent is added to put the first line's top at
    // box.y.
    double baseline = box.y + fe.ascent;
    for (const std::string& line : layout(cr, text, box.w)) {
        double x = box.x;
        if (style.align != "left" && box.w > 0) {
            // A 60-unit line in a 100-unit box leaves 40: centring shifts it by 20, right
            // alignment by 40. A line wider than the box gives a negative slack and starts left of
            // it.
            double slack = box.w - advance(cr, line);
            x += style.align == "center" ? slack / 2 : style.align == "right" ? slack : 0;
        }
        cairo_move_to(cr, x, baseline);
        cairo_show_text(cr, line.c_str());
        baseline += fe.height;
    }
    cairo_restore(cr);
}

}  // namespace esc
