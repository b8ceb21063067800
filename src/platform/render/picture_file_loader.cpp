/*
 * Turns a picture's address into a bitmap in one synchronous pass: the address is resolved to a
 * local path, the path is checked to be a regular file, and its first bytes choose between Cairo's
 * PNG reader and the SVG rasteriser. Each step that fails leaves a reason, which load() joins to
 * the address as given and hands to the failure callback. The helpers keep no state between calls.
 */
#include "platform/render/picture_file_loader.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include <cairo.h>

namespace esc {
namespace {

// The scheme of an address ("file", "http"), lower-cased, or empty for a plain path. One letter
// before the colon is a drive, not a scheme.
std::string schemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // A character no scheme may hold makes the whole address a plain path: "my pics/a:b.png"
        // stops at the space.
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

// Gives nothing if any '%' lacks two hex digits after it, so "%20" becomes a space while "a%4" and
// "%zz" fail.
std::optional<std::string> percentDecoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        if (i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
            return std::nullopt;
        out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return out;
}

bool looksLikePng(const std::string& path) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::ifstream in(path, std::ios::binary);
    unsigned char head[8] = {};
    in.read(reinterpret_cast<char*>(head), 8);
    // A file that is short or cannot be opened yields fewer than 8 bytes, counts as not PNG and so
    // goes on to the SVG reader.
    return in.gcount() == 8 && std::equal(head, head + 8, kSignature);
}

// The PNG file in premultiplied ARGB, whatever pixel format it was stored in.
std::optional<Bitmap> readPng(const std::string& path, std::string& why) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports failure through the surface's status, not a null pointer, so the error surface
    // must be destroyed too.
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        why = cairo_status_to_string(cairo_surface_status(png));
        cairo_surface_destroy(png);
        return std::nullopt;
    }
    Bitmap out(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png));
    // The surface borrows the bitmap's pixels, so painting on it fills `out` directly; it has to
    // be flushed before they are read.
    cairo_surface_t* target = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(out.pixels.data()), CAIRO_FORMAT_ARGB32, out.width, out.height, out.width * 4);
    cairo_t* cr = cairo_create(target);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    cairo_surface_destroy(png);
    return out;
}

}  // namespace

std::optional<std::string> PictureFileLoader::localPath(const std::string& url, std::string& why) const {
    if (url.empty()) {
        why = "no address";
        return std::nullopt;
    }
    std::string path = url;
    const std::string scheme = schemeOf(url);
    if (scheme == "file") {
        std::string rest = url.substr(5);
        if (rest.rfind("//", 0) == 0) {
            // In "//localhost/a.png" the slash is at 11, giving host "localhost" and path
            // "/a.png"; in "///abs/a.png" it is at 2, so the host is empty.
            const auto slash = rest.find('/', 2);
            const std::string host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
            if (!host.empty() && host != "localhost") {
                why = "a file address on another host";
                return std::nullopt;
            }
            rest = slash == std::string::npos ? std::string() : rest.substr(slash);
        }
        // Decoded only after the host is split off, so an escaped slash cannot move that split.
        // Plain paths skip this and keep '%' literally.
        auto decoded = percentDecoded(rest);
        if (!decoded || decoded->empty()) {
            why = "a malformed file address";
            return std::nullopt;
        }
        path = *decoded;
    } else if (!scheme.empty()) {
        why = "only local files can be loaded, not " + scheme + ": addresses";
        return std::nullopt;
    }
    std::filesystem::path p(path);
    if (p.is_relative()) p = std::filesystem::path(assetsDir_) / p;
    // Folds "." and ".." by text alone, without consulting the disk or resolving links.
    return p.lexically_normal().string();
}

void PictureFileLoader::load(const std::string& url, const Completion& done, const InputError& failed) {
    std::string why;
    auto path = localPath(url, why);
    if (!path) {
        failed("'" + url + "': " + why);
        return;
    }
    std::error_code ec;
    // With the error code passed, a failed query returns false instead of throwing; a directory is
    // refused here as well.
    if (!std::filesystem::is_regular_file(*path, ec)) {
        failed("'" + url + "': no such file (" + *path + ")");
        return;
    }
    // The signature settles the format: a damaged PNG is reported as such and not retried as SVG.
    if (looksLikePng(*path)) {
        if (auto png = readPng(*path, why)) done(std::move(*png));
        else failed("'" + url + "': not a readable PNG (" + why + ")");
        return;
    }
    auto svg = svg_.drawAtOwnSize(*path);
    if (auto* bitmap = std::get_if<Bitmap>(&svg)) done(std::move(*bitmap));
    else failed("'" + url + "': neither PNG nor readable SVG (" + std::get<std::string>(svg) + ")");
}

}  // namespace esc
