#include "platform/desktop/desktop_window.hpp"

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
    // Synchronised with the display where it can be; a plain software renderer otherwise (a
    // virtual X server, say). The main loop paces itself either way. Without a graphics card the
    // accelerated renderer is a GL rasteriser running on the processor, some 80 MB and a tenth of
    // a second at the start only to show what Cairo drew: SDL's own software renderer, writing
    // straight to the window (not through a GL framebuffer of its own), shows it as well.
    if (!hasGraphicsCard()) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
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

void DesktopWindow::draw(Application& app, Renderer& renderer) {
    if (!fitToOutput()) return;
    // A new surface shows no revision yet, so a new size always draws.
    if (renderer.render(app, surface_)) {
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
