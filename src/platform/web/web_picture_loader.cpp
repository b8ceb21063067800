/*
 * Turns each picture request into a numbered entry in pending_ that waits for the page's answer.
 * load() stores the entry and asks the page; buffer() then sizes the entry's pixel store, and
 * arrived() or failed() takes the entry out and calls one of its callbacks. An id without an entry
 * is ignored, so a repeated or late answer does nothing.
 */
#include "platform/web/web_picture_loader.hpp"

#include <emscripten/emscripten.h>

#include "platform/web/web_pixels.hpp"

namespace {

EM_JS(void, escLoadPicture, (int id, const char* url), {
    Module.escapeCanvas.loadPicture(id, UTF8ToString(url));
});

// An address with a scheme ("https:", "data:") goes to the browser as it is.
bool hasScheme(const std::string& url) {
    const auto colon = url.find(':');
    const auto slash = url.find('/');
    return colon != std::string::npos && colon > 1 && (slash == std::string::npos || colon < slash);
}

}  // namespace

namespace esc {

void WebPictureLoader::load(const std::string& url, const Completion& done, const InputError& failed) {
    if (url.empty()) {
        failed("'': no address");
        return;
    }
    const int id = ++next_;
    // Stored before the page is asked, so an answer finds its entry however soon it comes.
    pending_[id] = Request{.url = url, .done = done, .failed = failed};
    escLoadPicture(id, (hasScheme(url) ? url : "assets/" + url).c_str());
}

unsigned char* WebPictureLoader::buffer(int id, int width, int height) {
    auto it = pending_.find(id);
    if (it == pending_.end() || width <= 0 || height <= 0) return nullptr;
    Request& r = it->second;
    r.width = width;
    r.height = height;
    // The pointer given out holds until the entry is taken out or buffer() is called again for
    // this id, which may reallocate.
    r.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    return r.rgba.data();
}

void WebPictureLoader::arrived(int id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    // Moved out and erased before the callback runs, so a callback may call load() again without
    // touching an entry in use.
    Request r = std::move(it->second);
    pending_.erase(it);
    if (r.rgba.empty()) {
        r.failed("'" + r.url + "': the browser gave no pixels");
        return;
    }
    Bitmap picture(r.width, r.height);
    setFromStraightRgba(picture, r.rgba);
    r.done(std::move(picture));
}

void WebPictureLoader::failed(int id, const std::string& why) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    Request r = std::move(it->second);
    pending_.erase(it);
    r.failed("'" + r.url + "': " + why);
}

}  // namespace esc
