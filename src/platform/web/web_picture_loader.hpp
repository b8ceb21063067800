// The web build's PictureLoader: the browser fetches and decodes the picture (loadPicture of
// web_canvas.js) and answers later, between frames on the page's one thread, through the page's
// calls escape_picture_buffer, escape_picture_arrived and escape_picture_failed (web_main.cpp).
// A relative address is taken from the page's assets folder. Web build only; must not depend on
// game code.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/picture/picture_loader.hpp"

namespace esc {

class WebPictureLoader : public PictureLoader {
public:
    void load(const std::string& url, const Completion& done, const InputError& failed) override;

    // The page's answers to request `id`. buffer() gives room for the straight RGBA pixels of a
    // picture of that size (null for an unknown request or no size); arrived() hands them over.
    unsigned char* buffer(int id, int width, int height);
    void arrived(int id);
    void failed(int id, const std::string& why);

private:
    struct Request {
        std::string url;
        Completion done;
        InputError failed;
        int width = 0, height = 0;
        std::vector<unsigned char> rgba;
    };
    std::map<int, Request> pending_;
    int next_ = 0;
};

}  // namespace esc
