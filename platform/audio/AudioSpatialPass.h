#pragma once

class AudioSource;

/// Keeps every enabled audio source's distance gain and balance in step with where it and the listener
/// are: once a frame, after LateUpdate (so cameras have their final pose), each source that has voices
/// works its mix out again. The pass hooks the running engine when the first source is enabled.
struct AudioSpatialPass {
    /// Adds an enabled source; `slot` is the source's own index holder.
    static void Add(AudioSource& source, int& slot);
    /// Removes the source that holds `slot` (nothing when it is -1).
    static void Remove(int& slot);
    /// Updates every listed source's mix now (the Render phase calls this).
    static void Run();
    /// Sources listed now.
    static int Count();
    /// Forgets the list and the hook (between tests).
    static void Reset();
};
