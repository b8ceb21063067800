// Text fields drawn with the game's embedded font.
//
// A style's font name (normally "font2") is the file NAME.ttf in the font folder, loaded once with
// FreeType into a Cairo font face. A font that cannot be loaded is logged once and replaced by a
// system sans-serif. Text is laid out in the field's own units with unhinted metrics, so line
// breaks do not move when the window is resized. Must not depend on game code.
#pragma once

#include <map>
#include <string>

#include <cairo.h>

#include "platform/runtime/clip_library.hpp"
#include "platform/runtime/geometry.hpp"

namespace esc {

class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    void setFontDir(std::string dir) { fontDir_ = std::move(dir); }

    // Draws `text` in the current user space of `cr`: the first line's top at box.y, each line
    // placed in [box.x, box.x + box.w] by the style's alignment, words wrapped to box.w when it is
    // positive, '\n' starting a new line.
    void draw(cairo_t* cr, const std::string& text, const Rect& box, const TextStyle& style, double alpha);

private:
    cairo_font_face_t* face(const std::string& name);

    std::string fontDir_;
    std::map<std::string, cairo_font_face_t*> faces_;  // by file path
    cairo_font_options_t* options_;
};

}  // namespace esc
