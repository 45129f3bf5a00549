/*
 * Builds clips from a recipe by computing each sample from its time, the sound kind and a noise
 * source seeded by the recipe's name. Make calls Sample once per frame in order, fades the edges,
 * applies the gain and limits the result. Nothing is shared between calls, so the same recipe
 * gives the same clip again.
 */
#include "platform/audio/ProceduralAudio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A small generator of its own, so making clips never moves the game's random sequence.
class Noise {
public:
    // A zero state would stay zero through the shifts and xors, so it is replaced.
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state;
};

std::uint32_t SeedOf(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    // Reading bytes as unsigned keeps those above 127 from being sign-extended, which would make
    // the seed depend on the platform's char.
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

// Soft start and end (5 ms each, less for very short clips), so no clip clicks at its edges.
float Edges(float t, float length) {
    // A 12 ms clip gets ramps of 3 ms, a quarter of its length, so the two never overlap.
    const float ramp = std::min(0.005f, length * 0.25f);
    if (ramp <= 0.0f) return 1.0f;
    return std::clamp(std::min(t, length - t) / ramp, 0.0f, 1.0f);
}

// Here t is in seconds. Both noise and low carry over from one call to the next, so skipping or
// reordering samples changes the sound.
float Sample(const ClipRecipe& r, float t, Noise& noise, float& low) {
    const float p = r.pitch;
    switch (r.kind) {
        case ClipKind::Click:
            return std::sin(kTwoPi * p * t) * std::exp(-t * 60.0f);
        case ClipKind::Shot: {
            const float crack = noise.Next() * std::exp(-t * 30.0f);
            const float thump = std::sin(kTwoPi * 60.0f * t) * std::exp(-t * 12.0f);
            return 0.7f * crack + 0.5f * thump;
        }
        case ClipKind::Tone:
            return std::sin(kTwoPi * p * t);
        case ClipKind::Noise:
            return noise.Next() * 0.6f;
        case ClipKind::Voice: {
            // Syllables of 0.18 s gliding around the base pitch, with a vowel-like overtone.
            const float syllable = std::fmod(t, 0.18f) / 0.18f;
            const float glide = p * (1.0f + 0.25f * std::sin(kTwoPi * 0.5f * t));
            const float body = std::sin(kTwoPi * glide * t) + 0.4f * std::sin(kTwoPi * 2.7f * glide * t);
            // The half sine is 0 at both ends of a syllable, so the level does not jump where fmod
            // wraps.
            return 0.6f * body * std::sin(std::numbers::pi_v<float> * syllable);
        }
        case ClipKind::Music: {
            static constexpr std::array<float, 4> kSteps{1.0f, 1.25f, 1.5f, 2.0f};
            // Four notes a second: at 0.6 s the step is 2, so a pitch of 220 plays at 330 Hz.
            const auto step = static_cast<std::size_t>(t * 4.0f) % kSteps.size();
            const float note = std::fmod(t, 0.25f);
            return std::sin(kTwoPi * p * kSteps[step] * t) * std::exp(-note * 6.0f);
        }
        case ClipKind::Ambience:
            // Moves 2% of the way towards new noise per sample, which keeps the low frequencies;
            // this also shrinks the level, and the factor below raises it again.
            low += 0.02f * (noise.Next() - low);
            return low * 4.0f;
        case ClipKind::Thunder:
            low += 0.05f * (noise.Next() - low);
            return low * 3.0f * std::exp(-t * 1.5f);
    }
    return 0.0f;
}

}  // namespace

AudioClipRef ProceduralAudio::Make(const ClipRecipe& recipe) {
    const int frames = std::max(0, static_cast<int>(std::lround(recipe.length * recipe.sampleRate)));
    std::vector<float> samples(static_cast<std::size_t>(frames));
    Noise noise(SeedOf(recipe.name));
    float low = 0.0f;
    // Uses the rounded frame count, so the fade-out ends with the samples really made. A recipe
    // length of 0 or less gives no frames, and AudioMixer::Start refuses such a clip.
    const float length = static_cast<float>(frames) / static_cast<float>(recipe.sampleRate);
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(recipe.sampleRate);
        const float value = Sample(recipe, t, noise, low) * Edges(t, length) * recipe.gain;
        samples[static_cast<std::size_t>(i)] = std::clamp(value, -1.0f, 1.0f);
    }
    return std::make_shared<AudioClip>(recipe.name, std::move(samples), 1, recipe.sampleRate);
}

// The match is exact and case-sensitive; on failure kind keeps its old value.
bool ProceduralAudio::ParseKind(std::string_view text, ClipKind& kind) {
    static constexpr std::array<std::pair<std::string_view, ClipKind>, 8> kNames{{
        {"click", ClipKind::Click},
        {"shot", ClipKind::Shot},
        {"tone", ClipKind::Tone},
        {"noise", ClipKind::Noise},
        {"voice", ClipKind::Voice},
        {"music", ClipKind::Music},
        {"ambience", ClipKind::Ambience},
        {"thunder", ClipKind::Thunder},
    }};
    for (const auto& [name, value] : kNames) {
        if (name == text) {
            kind = value;
            return true;
        }
    }
    return false;
}
