#pragma once

/// The thread that runs the game: the one that created the engine's world. Game objects, scenes and the
/// frame are touched there only; SDK callbacks reach them through the main-thread queue.
class MainThread {
public:
    /// Makes the calling thread the main thread (the world does this when it is created).
    static void Claim();
    static bool IsCurrent();
    /// Stops the program, naming `entry`, when called from another thread. Debug and test builds only:
    /// release builds compile it out.
    static void Check(const char* entry) {
#ifndef NDEBUG
        if (!IsCurrent()) Fail(entry);
#else
        (void)entry;
#endif
    }

private:
    [[noreturn]] static void Fail(const char* entry);
};
