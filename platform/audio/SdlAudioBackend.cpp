/*
 * Plays the inherited mixer's output through SDL's default device. Open starts the audio
 * subsystem, builds the backend, opens the device paused and then unpauses it; from there SDL
 * calls Fill on its own audio thread, and Fill passes the buffer to Mix. The destructor closes the
 * device before it lets the subsystem go.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

namespace {
constexpr int kOutputRate = 48000;
constexpr Uint16 kBufferFrames = 1024;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioBackend::Fill;
    // The backend is made before the device starts, so the callback can be given its address.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(0, kOutputRate));
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    // The final 0 permits no format changes: SDL converts for the hardware, so Fill can rely on
    // stereo floats at 48000 Hz.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        backend.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(0) == 0) SDL_Quit();
        return nullptr;
    }
    backend->device = device;
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::SdlAudioBackend(std::uint32_t device, int rate) : AudioMixer(rate), device(device) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Device 0 means opening failed, and Open then releases the subsystem itself.
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The last SDL user also releases what SDL set up for itself (its desktop-bus connection).
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

void SdlAudioBackend::Fill(void* self, std::uint8_t* stream, int bytes) {
    // One stereo frame is 8 bytes, so 8192 bytes make 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream), frames);
}
