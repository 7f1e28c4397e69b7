// The reference for the window figures: a bare SDL2 program that opens a
// portrait window with a renderer, as the game does, and clears and presents
// it at 60 frames a second for the given seconds. It prints "first frame" on
// stderr once the first frame is presented.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 1;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    // Sized as the game sizes its window: 90 % of the display's height, portrait 9:16.
    SDL_Rect usable{0, 0, 720, 1280};
    SDL_GetDisplayUsableBounds(0, &usable);
    int h = usable.h * 9 / 10, w = h * 9 / 16;
    if (w > usable.w * 9 / 10) w = usable.w * 9 / 10, h = w * 16 / 9;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_RenderSetLogicalSize(renderer, 1080, 1920);
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    for (bool first = true; SDL_GetTicks64() < end; first = false) {
        for (SDL_Event e; SDL_PollEvent(&e);) {
        }
        SDL_SetRenderDrawColor(renderer, 27, 38, 49, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (first) std::fprintf(stderr, "first frame\n");
        SDL_Delay(16);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
