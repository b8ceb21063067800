#include "platform/desktop/desktop_window.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/runtime/application.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/runtime/stage.hpp"

namespace esc {
namespace {

// Whether the machine has a graphics card to draw with: on Linux, a render node of the kernel's
// graphics drivers. Elsewhere assumed.
bool hasGraphicsCard() {
#ifdef __linux__
    std::error_code error;
    for (std::filesystem::directory_iterator it("/dev/dri", error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().starts_with("renderD")) return true;
    return false;
#else
    return true;
#endif
}

// Whether Cairo can draw into the surface's pixels as they are: 32 bits a pixel, blue in the
// lowest byte (Cairo's ARGB32; the display ignores the top byte of XRGB).
bool drawsLikeCairo(const SDL_Surface* s) {
    return s && !SDL_MUSTLOCK(s) && s->pitch % 4 == 0 &&
           (s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, std::string& error) {
    std::unique_ptr<DesktopWindow> w(new DesktopWindow);
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(Stage::kWidth), static_cast<int>(Stage::kHeight),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Without a graphics card an accelerated renderer is a GL rasteriser running on the processor,
    // some 80 MB and a tenth of a second at the start only to show what Cairo drew. There Cairo
    // draws straight into the window's own framebuffer, which only the changed area leaves for
    // the display: no picture of the window is kept beside it, nor a texture, nor a renderer.
    // SDL_RENDER_DRIVER, when set, still decides.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = driver ? SDL_strcasecmp(driver, "software") == 0 : !hasGraphicsCard();
    if (software) {
        // Else SDL would back the framebuffer with a texture of an accelerated renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->straight_ = drawsLikeCairo(SDL_GetWindowSurface(w->window_));
    }
    if (w->straight_) {
        debugLog().line("window: drawing straight into the window");
    } else {
        // Synchronised with the display where it can be; a plain software renderer otherwise. The
        // main loop paces itself either way.
        if (software) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
        if (!w->renderer_)
            w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
        if (!w->renderer_) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return nullptr;
        }
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(w->renderer_, &info) == 0)
            debugLog().line(std::string("window: drawing with the ") + info.name + " renderer");
    }
    w->arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    w->hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    return w;
}

DesktopWindow::~DesktopWindow() {
    if (surface_) cairo_surface_destroy(surface_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
}

bool DesktopWindow::fitToOutput() {
    if (straight_) return fitToWindowSurface();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (surface_ && w == width_ && h == height_) return true;
    if (surface_) cairo_surface_destroy(surface_);
    if (texture_) SDL_DestroyTexture(texture_);
    surface_ = nullptr;
    // Cairo's ARGB32 is a native-endian 32-bit word per pixel: SDL's packed ARGB8888.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) {
        debugLog().line(std::string("window: no texture of ") + std::to_string(w) + " x " + std::to_string(h) +
                        " (" + SDL_GetError() + ")");
        return false;
    }
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    width_ = w;
    height_ = h;
    presentDue_ = true;
    return true;
}

bool DesktopWindow::fitToWindowSurface() {
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!drawsLikeCairo(window) || window->w <= 0 || window->h <= 0) return false;
    const Rect area = stageArea({window->w, window->h, keepProportions_});
    const SDL_Rect at{static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
                      std::max(1, static_cast<int>(std::lround(area.w))), std::max(1, static_cast<int>(std::lround(area.h)))};
    if (surface_ && window->w == width_ && window->h == height_ && SDL_RectEquals(&at, &stageAt_)) return true;
    if (surface_) cairo_surface_destroy(surface_);
    // What lies beside a letterboxed stage is black.
    SDL_FillRect(window, nullptr, 0);
    auto* pixels = static_cast<unsigned char*>(window->pixels) + at.y * window->pitch + at.x * 4;
    surface_ = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, at.w, at.h, window->pitch);
    width_ = window->w;
    height_ = window->h;
    stageAt_ = at;
    presentDue_ = true;
    return true;
}

void DesktopWindow::invalidate() {
    presentDue_ = true;
    // The window's framebuffer may be made anew (a new size, or the same one again), and the
    // picture drawn into the old one is gone: the next frame draws it whole.
    if (straight_ && surface_) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
    }
}

void DesktopWindow::draw(Application& app, Renderer& renderer) {
    if (!fitToOutput()) return;
    // A new surface shows no revision yet, so a new size always draws.
    const bool drew = renderer.render(app, surface_);
    if (straight_) {
        if (!drew && !presentDue_) return;
        cairo_surface_flush(surface_);
        if (presentDue_) {
            SDL_UpdateWindowSurface(window_);
        } else {
            // Only the area that changed goes to the display.
            shownRects_.clear();
            for (const Rect& r : renderer.changedRects())
                shownRects_.push_back({stageAt_.x + int(r.x), stageAt_.y + int(r.y), int(r.w), int(r.h)});
            SDL_UpdateWindowSurfaceRects(window_, shownRects_.data(), static_cast<int>(shownRects_.size()));
        }
        presentDue_ = false;
        return;
    }
    if (drew) {
        // Only the area that changed goes to the texture.
        const int stride = cairo_image_surface_get_stride(surface_);
        const unsigned char* pixels = cairo_image_surface_get_data(surface_);
        for (const Rect& r : renderer.changedRects()) {
            const SDL_Rect area{int(r.x), int(r.y), int(r.w), int(r.h)};
            SDL_UpdateTexture(texture_, &area, pixels + area.y * stride + area.x * 4, stride);
        }
        presentDue_ = true;
    }
    if (!presentDue_) return;
    SDL_RenderClear(renderer_);
    const Rect area = stageArea({width_, height_, keepProportions_});
    const SDL_Rect to{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.w),
                      static_cast<int>(area.h)};
    SDL_RenderCopy(renderer_, texture_, nullptr, &to);
    SDL_RenderPresent(renderer_);
    presentDue_ = false;
}

void DesktopWindow::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        debugLog().line(std::string("window: full screen not available (") + SDL_GetError() + ")");
}

WindowSize DesktopWindow::size() const {
    WindowSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    size.keepProportions = keepProportions_;
    return size;
}

void DesktopWindow::keepProportions(bool on) {
    keepProportions_ = on;
    presentDue_ = true;
}

void DesktopWindow::followCursor(const Stage& stage) {
    const bool hand = stage.handCursor();
    if (hand != handShown_ && hand_ && arrow_) {
        SDL_SetCursor(hand ? hand_ : arrow_);
        handShown_ = hand;
    }
    const int shown = stage.pointerShown() ? SDL_ENABLE : SDL_DISABLE;
    if (shown != cursorShown_) {
        SDL_ShowCursor(shown);
        cursorShown_ = shown;
    }
}

}  // namespace esc
