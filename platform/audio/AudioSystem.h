#pragma once
#include <memory>

#include "platform/audio/AudioBackend.h"

class NullAudioBackend;

/// The backend in use and the audio clock. The clock is the engine's clock (real in play, simulated in
/// tests and headless runs) less the time the listener was paused, so play state and clip time follow
/// it exactly; the game's time scale does not slow sounds.
struct AudioSystem {
    /// The backend in use (the null one unless another was installed).
    static AudioBackend& Backend();
    /// Installs a backend; nullptr goes back to a fresh null backend.
    static void Use(std::unique_ptr<AudioBackend> backend);
    /// The null backend when it is the one in use, else nullptr.
    static NullAudioBackend* Null();
    /// The audio clock in seconds; it stands still while the listener is paused.
    static double Clock();
    /// Starts or ends a listener pause (AudioListener calls this).
    static void SetListenerPaused(bool paused);
    /// A fresh null backend and clock (between tests).
    static void Reset();
};

/// The audio clock as the game reads it.
struct AudioSettings {
    /// Seconds of the audio output clock (the engine's clock, not slowed by the time scale).
    static double dspTime();
};
