// The SVG pictures of the art drawn into bitmaps with librsvg and Cairo: the backend of
// PictureRasteriser, also used to load SVG pictures at their own size. Each file is parsed once
// and kept for the rasteriser's life. Must not depend on game code.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/picture/picture_rasteriser.hpp"

typedef struct _RsvgHandle RsvgHandle;

namespace esc {

class SvgRasteriser : public PictureRasteriser {
public:
    SvgRasteriser() = default;
    ~SvgRasteriser() override;
    SvgRasteriser(const SvgRasteriser&) = delete;
    SvgRasteriser& operator=(const SvgRasteriser&) = delete;

    std::optional<std::string> draw(const std::string& svgFile, const Rect& box, const Matrix& toTarget,
                                    Bitmap& target) override;

    // The file drawn at its own size: its width and height in pixels, else its view box. Gives
    // the bitmap, or a message naming the file.
    std::variant<Bitmap, std::string> drawAtOwnSize(const std::string& svgFile);

private:
    // The parsed file, or null with `error` set.
    RsvgHandle* handle(const std::string& svgFile, std::string& error);

    std::map<std::string, RsvgHandle*> handles_;
};

}  // namespace esc
