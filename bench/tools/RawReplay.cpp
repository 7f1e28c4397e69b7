// The reference for the window's CPU per frame: the game's own frame as bare
// SDL2 calls. Preloaded into `beltworks play`, it lets the game warm up,
// measures the main thread's CPU between the game's presents, then records the
// render calls of one frame and, from inside that frame's present, replays them
// as many times, each with a present and the game's 60 fps pacing. The two
// figures come out on one stderr line; the game then goes on as if untouched,
// or closes as if its window were closed.
//   BELTWORKS_REPLAY_WARMUP  seconds of play before measuring (default 5)
//   BELTWORKS_REPLAY_FRAMES  frames measured each way (default 300)
//   BELTWORKS_REPLAY_QUIT    1: close the game once the figures are out
#include <dlfcn.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

// The library's own function behind each name this file takes over.
template <typename Fn>
Fn nextDefinition(const char* name) {
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol) {
        std::fprintf(stderr, "raw replay: %s not found in the loaded libraries\n", name);
        std::abort();
    }
    return reinterpret_cast<Fn>(symbol);
}
#define REAL(fn) (*[] { static const auto f = nextDefinition<decltype(&fn)>(#fn); return f; }())

double envNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    char* end = nullptr;
    double value = text ? std::strtod(text, &end) : 0;
    return text && end != text && value >= 0 ? value : fallback;
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One recorded call, with copies of whatever its pointers pointed at.
struct Clear {
    SDL_Renderer* renderer;
};
struct DrawColor {
    SDL_Renderer* renderer;
    Uint8 r, g, b, a;
};
struct BlendMode {
    SDL_Renderer* renderer;
    SDL_BlendMode mode;
};
struct ClipRect {
    SDL_Renderer* renderer;
    std::optional<SDL_Rect> rect;
};
struct Geometry {
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};
struct AlphaMod {
    SDL_Texture* texture;
    Uint8 alpha;
};
struct CopyF {
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    std::optional<SDL_Rect> source;
    std::optional<SDL_FRect> destination;
};
using Call = std::variant<Clear, DrawColor, BlendMode, ClipRect, Geometry, AlphaMod, CopyF>;

template <typename T>
std::optional<T> copyOf(const T* p) {
    return p ? std::optional<T>(*p) : std::nullopt;
}
template <typename T>
const T* pointerTo(const std::optional<T>& v) {
    return v ? &*v : nullptr;
}

void issue(const Call& call) {
    std::visit(
        [](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, Clear>) REAL(SDL_RenderClear)(c.renderer);
            else if constexpr (std::is_same_v<C, DrawColor>) REAL(SDL_SetRenderDrawColor)(c.renderer, c.r, c.g, c.b, c.a);
            else if constexpr (std::is_same_v<C, BlendMode>) REAL(SDL_SetRenderDrawBlendMode)(c.renderer, c.mode);
            else if constexpr (std::is_same_v<C, ClipRect>) REAL(SDL_RenderSetClipRect)(c.renderer, pointerTo(c.rect));
            else if constexpr (std::is_same_v<C, Geometry>)
                REAL(SDL_RenderGeometry)(c.renderer, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                                         c.indices.empty() ? nullptr : c.indices.data(),
                                         static_cast<int>(c.indices.size()));
            else if constexpr (std::is_same_v<C, AlphaMod>) REAL(SDL_SetTextureAlphaMod)(c.texture, c.alpha);
            else REAL(SDL_RenderCopyF)(c.renderer, c.texture, pointerTo(c.source), pointerTo(c.destination));
        },
        call);
}

enum class Phase { WarmingUp, TimingGame, Recording, Done };

struct Replay {
    const double warmupSeconds = envNumber("BELTWORKS_REPLAY_WARMUP", 5);
    const int frames = std::max(1, static_cast<int>(envNumber("BELTWORKS_REPLAY_FRAMES", 300)));
    const bool quitAfter = envNumber("BELTWORKS_REPLAY_QUIT", 0) == 1;
    Phase phase = Phase::WarmingUp;
    std::chrono::steady_clock::time_point firstPresent{};
    int framesTimed = 0;
    double cpuStart = 0;
    double gameMs = 0;
    std::vector<Call> frame;
};

Replay& state() {
    static Replay r;
    return r;
}

bool recording() { return state().phase == Phase::Recording; }
void keep(Call call) { state().frame.push_back(std::move(call)); }

// Paced as the game paces its loop: a frame starts every 1/60 s, or at once when late.
double replayMs(SDL_Renderer* renderer, int frames) {
    constexpr auto kFrame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / 60.0));
    const double start = threadCpuSeconds();
    for (int i = 0; i < frames; ++i) {
        const auto frameStart = std::chrono::steady_clock::now();
        SDL_PumpEvents(); // the work of the game's event poll, leaving the events queued for the game
        for (const Call& call : state().frame) issue(call);
        REAL(SDL_RenderPresent)(renderer);
        std::this_thread::sleep_until(frameStart + kFrame);
    }
    return (threadCpuSeconds() - start) * 1000 / frames;
}

void onPresent(SDL_Renderer* renderer) {
    Replay& r = state();
    const int frames = r.frames;
    switch (r.phase) {
    case Phase::WarmingUp: {
        const auto now = std::chrono::steady_clock::now();
        if (r.firstPresent == std::chrono::steady_clock::time_point{}) r.firstPresent = now;
        if (std::chrono::duration<double>(now - r.firstPresent).count() < r.warmupSeconds)
            return;
        r.phase = Phase::TimingGame;
        r.cpuStart = threadCpuSeconds();
        return;
    }
    case Phase::TimingGame:
        if (++r.framesTimed < frames) return;
        r.gameMs = (threadCpuSeconds() - r.cpuStart) * 1000 / frames;
        r.phase = Phase::Recording;
        return;
    case Phase::Recording: {
        r.phase = Phase::Done;
        const double replay = replayMs(renderer, frames);
        std::fprintf(stderr, "raw replay: game %.3f ms, replay %.3f ms per frame over %d frames, %zu calls a frame\n",
                     r.gameMs, replay, frames, r.frame.size());
        r.frame = {};
        if (r.quitAfter) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return;
    }
    case Phase::Done: return;
    }
}

} // namespace

extern "C" {

// Each goes on to SDL at once; copies are taken only in the frame being recorded.

int SDL_RenderClear(SDL_Renderer* renderer) {
    if (recording()) keep(Clear{renderer});
    return REAL(SDL_RenderClear)(renderer);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    if (recording()) keep(DrawColor{renderer, r, g, b, a});
    return REAL(SDL_SetRenderDrawColor)(renderer, r, g, b, a);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
    if (recording()) keep(BlendMode{renderer, mode});
    return REAL(SDL_SetRenderDrawBlendMode)(renderer, mode);
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    if (recording()) keep(ClipRect{renderer, copyOf(rect)});
    return REAL(SDL_RenderSetClipRect)(renderer, rect);
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int numVertices,
                       const int* indices, int numIndices) {
    if (recording())
        keep(Geometry{renderer, texture, {vertices, vertices + numVertices},
                      indices ? std::vector<int>(indices, indices + numIndices) : std::vector<int>{}});
    return REAL(SDL_RenderGeometry)(renderer, texture, vertices, numVertices, indices, numIndices);
}

int SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) {
    if (recording()) keep(AlphaMod{texture, alpha});
    return REAL(SDL_SetTextureAlphaMod)(texture, alpha);
}

int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                    const SDL_FRect* destination) {
    if (recording()) keep(CopyF{renderer, texture, copyOf(source), copyOf(destination)});
    return REAL(SDL_RenderCopyF)(renderer, texture, source, destination);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    REAL(SDL_RenderPresent)(renderer);
    onPresent(renderer);
}

} // extern "C"
