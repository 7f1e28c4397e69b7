/*
 * Builds the one shared function table on first use; it counts as ready only when every function
 * was found.
 */
#include "engine/backend/sdl/MixerLibrary.h"

namespace engine {

const MixerLibrary& MixerLibrary::get() {
    static const MixerLibrary mixer;
    return mixer;
}

MixerLibrary::MixerLibrary() {
    ready_ = OpenAudio && CloseAudio && QuerySpec && AllocateChannels && QuickLoad_RAW && FreeChunk && PlayChannel &&
             Volume && HaltChannel && Playing && Pause && Resume;
}

} // namespace engine
