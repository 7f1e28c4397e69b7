#pragma once
#include <string>

#include <SDL_mixer.h>

#include "engine/device/SharedLibrary.h"

namespace engine {

// SDL_mixer, opened when a window first opens its sound rather than linked:
// with it come a dozen codec libraries that a headless run never uses.
class MixerLibrary {
public:
    // Opened once, by whichever thread asks first.
    static const MixerLibrary& get();

    bool ready() const { return ready_; }
    std::string error() const { return library_.error(); }

private:
    MixerLibrary();

    SharedLibrary library_{"libSDL2_mixer-2.0.so.0"};
    bool ready_ = false;

public:
// Each function under its name without the Mix_ prefix; null when the library lacks it.
// A page cannot open a library: the browser build links SDL_mixer.
#ifdef __EMSCRIPTEN__
#define BELTWORKS_MIX(name) decltype(&Mix_##name) name = &Mix_##name
#else
#define BELTWORKS_MIX(name) decltype(&Mix_##name) name = library_.function<decltype(Mix_##name)>("Mix_" #name)
#endif
    BELTWORKS_MIX(OpenAudio);
    BELTWORKS_MIX(CloseAudio);
    BELTWORKS_MIX(QuerySpec);
    BELTWORKS_MIX(AllocateChannels);
    BELTWORKS_MIX(QuickLoad_RAW);
    BELTWORKS_MIX(FreeChunk);
    BELTWORKS_MIX(PlayChannel);
    BELTWORKS_MIX(Volume);
    BELTWORKS_MIX(HaltChannel);
    BELTWORKS_MIX(Playing);
    BELTWORKS_MIX(Pause);
    BELTWORKS_MIX(Resume);
#undef BELTWORKS_MIX
};

} // namespace engine
