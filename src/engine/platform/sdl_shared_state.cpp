#include "engine/platform/sdl_shared_state.h"

#include <mutex>

#include <SDL.h>

namespace Vorn::Engine {

void SettleSdlSharedState() {
    static std::once_flag settled;
    std::call_once(settled, [] {
        // Any feature query fills in all of them, and the alignment that surfaces are allocated with.
        (void)SDL_HasSSE2();
        (void)SDL_SIMDGetAlignment();
        // Building a conversion that goes through floats picks the sample and channel converters.
        SDL_AudioCVT sound{};
        (void)SDL_BuildAudioCVT(&sound, AUDIO_S16SYS, 1, 22050, AUDIO_S16SYS, 2, 44100);
        // Converting a surface picks the blitters for the machine.
        if (SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888)) {
            SDL_FreeSurface(SDL_ConvertSurfaceFormat(from, SDL_PIXELFORMAT_ABGR8888, 0));
            SDL_FreeSurface(from);
        }
    });
}

SdlThreadState::~SdlThreadState() { SDL_TLSCleanup(); }

}  // namespace Vorn::Engine
