// Peer of the desktop program for the benchmarks: an SDL2 window showing the title screen's SVG
// pictures drawn with librsvg into one Cairo surface, uploaded to a texture once. Prints "first
// frame shown" on standard error when the first frame is presented, then waits for the window to
// close (or SIGTERM).
//
//   escape_title_peer PICTURES SVG_DIR
//
// PICTURES holds "svg a b c d tx ty x y w h" lines (bench/peers/title_pictures.mjs --text).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: escape_title_peer PICTURES SVG_DIR\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("peer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 480, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!window || !renderer) return 1;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 480);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    std::ifstream list(argv[1]);
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream in(line);
        std::string svg;
        cairo_matrix_t m;
        double x, y, w, h;
        if (!(in >> svg >> m.xx >> m.yx >> m.xy >> m.yy >> m.x0 >> m.y0 >> x >> y >> w >> h)) continue;
        RsvgHandle* handle = rsvg_handle_new_from_file((std::string(argv[2]) + "/" + svg).c_str(), nullptr);
        if (!handle) continue;
        cairo_save(cr);
        cairo_set_matrix(cr, &m);
        RsvgRectangle box{x, y, w, h};
        rsvg_handle_render_document(handle, cr, &box, nullptr);
        cairo_restore(cr);
        g_object_unref(handle);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 800, 480);
    SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    std::fprintf(stderr, "first frame shown\n");
    SDL_Event e;
    while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        }
    }
    SDL_DestroyTexture(texture);
    cairo_surface_destroy(surface);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
