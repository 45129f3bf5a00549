#pragma once

/// Makes the game known to the engine: its scenes, object templates, start-up hooks and the statics
/// tests reset. Safe to call more than once.
struct GameRegistry {
    static void RegisterAll();
    /// The scene the program starts in.
    static const char* FirstScene();
};
