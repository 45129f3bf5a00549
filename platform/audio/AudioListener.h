#pragma once
#include "platform/core/Component.h"

/// The ears of the scene, on its camera. The master gain and the global pause are the listener's and
/// are shared by every scene.
class AudioListener : public Component {
public:
    /// Master gain, 0..1.
    static float volume();
    /// Sets the master gain (limited to 0..1).
    static void SetVolume(float value);
    /// While paused every source holds where it is (and sources started now wait at their start).
    static bool pause();
    /// Pauses or resumes every source.
    static void SetPause(bool paused);
    /// Full volume, not paused.
    static void Reset();
};
