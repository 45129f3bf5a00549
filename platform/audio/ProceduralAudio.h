#pragma once
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

/// The kinds of sound the game's stand-in clips are made of.
enum class ClipKind {
    Click,     ///< a short bright blip (buttons)
    Shot,      ///< a noise crack over a low thump (guns, explosions)
    Tone,      ///< a steady sine with soft ends (cues, beeps)
    Noise,     ///< a burst of noise with soft ends (swishes, typing)
    Voice,     ///< syllable-like gliding tones (voice lines)
    Music,     ///< a looping arpeggio (menu and selection themes)
    Ambience,  ///< soft looping wind-like noise
    Thunder    ///< a long low rumble that dies away
};

/// How to make one clip: its kind, exact length and a pitch.
struct ClipRecipe {
    /// The clip's name.
    std::string name;
    /// What the clip sounds like.
    ClipKind kind = ClipKind::Tone;
    /// Length in seconds; the clip has exactly round(length × sampleRate) frames.
    float length = 0.1f;
    /// The main pitch in Hz (tone frequency, click brightness, voice base).
    float pitch = 440.0f;
    /// Peak level, 0..1.
    float gain = 0.8f;
    /// Sample rate in Hz.
    int sampleRate = 22050;
};

/// Makes clips from recipes. The same recipe always gives the same samples.
struct ProceduralAudio {
    /// The clip of a recipe (mono).
    static AudioClipRef Make(const ClipRecipe& recipe);
    /// Reads a kind's name ("click", "shot", ...); false when unknown.
    static bool ParseKind(std::string_view text, ClipKind& kind);
};
