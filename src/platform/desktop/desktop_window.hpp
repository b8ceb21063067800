// The desktop window: an SDL window showing the stage stretched to its whole area, anchored
// top-left, without keeping the aspect ratio; or, when asked to keep proportions, letterboxed in
// the middle of it.
//
// The renderer draws into a Cairo surface of the window's size in pixels (high-DPI screens get
// their full resolution), whose changed area is uploaded to a streaming texture only in a frame
// in which something changed; without a graphics card it draws straight into the stage's area of
// the window's framebuffer instead, and only the changed area is shown. Also keeps the system cursor in step with the stage (hand over pressable
// controls, hidden while a drag hides it). Window coordinates are SDL's (points, not pixels).
// Must not depend on game code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <cairo.h>

#include "platform/desktop/pointer_input.hpp"

namespace esc {

class Application;
class Renderer;
class Stage;

class DesktopWindow {
public:
    // Opens an 800 x 480 resizable window; on failure returns null and says why in `error`.
    static std::unique_ptr<DesktopWindow> open(const std::string& title, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    Uint32 id() const { return SDL_GetWindowID(window_); }

    // Draws the display list if it changed (or the window's size did) and shows it; shows the
    // last picture again after `invalidate()` (the window was uncovered).
    void draw(Application& app, Renderer& renderer);
    void invalidate();
    // The picture last drawn, at the pixel size of the stage's area of the window (null before
    // the first draw).
    cairo_surface_t* surface() const { return surface_; }

    // Letterbox the stage instead of stretching it.
    void keepProportions(bool on);

    // Between windowed and full screen at the desktop's resolution.
    void toggleFullscreen();

    // In window coordinates, which mouse events use.
    WindowSize size() const;

    // Hand cursor over pressable controls, arrow elsewhere; shown or hidden as the stage says.
    void followCursor(const Stage& stage);

private:
    DesktopWindow() = default;
    // A surface and texture of the renderer's output size, made again when that size changed.
    bool fitToOutput();
    // The same for a window drawn straight into: a surface over the stage's area of its
    // framebuffer.
    bool fitToWindowSurface();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0, height_ = 0;  // of the surface and texture, or of the framebuffer, in pixels
    // Drawn straight into the window's framebuffer (no renderer, no texture): where the stage
    // lies in it, and the changed area to show, in its pixels.
    bool straight_ = false;
    SDL_Rect stageAt_{};
    std::vector<SDL_Rect> shownRects_;
    bool presentDue_ = true;
    bool keepProportions_ = false;

    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    int cursorShown_ = -1;  // unknown until first set
};

}  // namespace esc
