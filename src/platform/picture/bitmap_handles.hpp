// What a backend keeps for each bitmap it draws (a Cairo surface over its pixels, the id of a
// canvas holding a copy): made once while the bitmap lives and released once it has gone. A live
// bitmap is the only object at its address; an expired entry there belonged to another and is
// released first. Must not depend on game code.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/picture/bitmap.hpp"

namespace esc {

template <typename Handle>
class BitmapHandles {
public:
    // The bitmap's handle, made by make(bitmap) the first time; release(handle) frees one.
    template <typename Make, typename Release>
    Handle get(const std::shared_ptr<const Bitmap>& bitmap, Make make, Release release) {
        auto it = entries_.find(bitmap.get());
        if (it != entries_.end() && !it->second.bitmap.expired()) return it->second.handle;
        if (it != entries_.end()) release(it->second.handle);
        Handle handle = make(*bitmap);
        entries_[bitmap.get()] = Entry{bitmap, handle};
        return handle;
    }

    // Releases the handles of the bitmaps that have gone.
    template <typename Release>
    void dropDead(Release release) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.bitmap.expired()) {
                release(it->second.handle);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

    template <typename Release>
    void clear(Release release) {
        for (auto& [key, entry] : entries_) release(entry.handle);
        entries_.clear();
    }

private:
    struct Entry {
        std::weak_ptr<const Bitmap> bitmap;
        Handle handle;
    };
    std::unordered_map<const Bitmap*, Entry> entries_;
};

}  // namespace esc
