// The desktop and headless backend of PictureLoader: PNG and SVG pictures from local files.
//
// An address is a plain path or a `file:` address (`file:///abs/a.png`, `file:rel/a.png`,
// percent escapes decoded); relative paths are taken from the assets folder. Any other address
// (`http:` and the like) is an input error: nothing is fetched from the network. The format is told
// by the file's content, not its name. Must not depend on game code.
#pragma once

#include <optional>
#include <string>

#include "platform/picture/picture_loader.hpp"
#include "platform/render/svg_rasteriser.hpp"

namespace esc {

class PictureFileLoader : public PictureLoader {
public:
    explicit PictureFileLoader(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

    void load(const std::string& url, const Completion& done, const InputError& failed) override;

    // The local file an address names, or nothing with `why` set.
    std::optional<std::string> localPath(const std::string& url, std::string& why) const;

private:
    std::string assetsDir_;
    SvgRasteriser svg_;
};

}  // namespace esc
