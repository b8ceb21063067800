// Loading a picture from an address into a bitmap (the snow's background slideshow). The front
// end provides the backend; game code only sees this interface. Must not depend on game code or on
// a backend.
#pragma once

#include <functional>
#include <string>

#include "platform/picture/bitmap.hpp"

namespace esc {

class PictureLoader {
public:
    using Completion = std::function<void(Bitmap)>;
    using InputError = std::function<void(const std::string& message)>;

    virtual ~PictureLoader() = default;

    // Loads the picture at `url` at its own size. Exactly one of the two calls is made: `done` with
    // the picture, or `failed` with a message naming the address and what is wrong. Local files
    // answer before load() returns, so a run is the same every time; the browser answers later, on
    // the one thread, so a caller that may be gone by then must check that it is still there. The
    // loader logs nothing itself.
    virtual void load(const std::string& url, const Completion& done, const InputError& failed) = 0;
};

}  // namespace esc
