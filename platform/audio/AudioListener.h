#pragma once
#include "platform/core/Component.h"

class Transform;

/// The ears of the scene, on its camera. The master gain and the global pause are the listener's and
/// are shared by every scene. Placed sounds are heard from the first listener on an active object.
class AudioListener : public Component {
public:
    /// Listed as a place sounds are heard from.
    AudioListener();
    /// Leaves the list.
    ~AudioListener() override;
    /// One listener per component.
    AudioListener(const AudioListener&) = delete;
    /// One listener per component.
    AudioListener& operator=(const AudioListener&) = delete;

    /// The transform of the listener sounds are heard from now: the first made listener on an active
    /// object, or nullptr when there is none.
    static const Transform* Active();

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
