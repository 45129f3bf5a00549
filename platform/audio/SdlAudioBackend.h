#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"

/// The sound device through SDL2 audio: the mixer's voices played on the default output. Only the
/// program opens it, and only with a display; tests and headless runs use the null backend.
class SdlAudioBackend : public AudioMixer {
public:
    /// Opens the default output device; nullptr with `error` set when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    /// Closes the device.
    ~SdlAudioBackend() override;
    /// One device, one owner.
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    /// One device, one owner.
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    /// "SDL2".
    const char* Name() const override { return "SDL2"; }

private:
    SdlAudioBackend(std::uint32_t device, int rate);
    static void Fill(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device;
};
