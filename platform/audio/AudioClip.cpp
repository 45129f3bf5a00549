/*
 * Builds clips from interleaved samples, checking their format and trimming them to whole frames,
 * or makes silent ones of a given length.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <stdexcept>

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : clipName(std::move(name)), sampleData(std::move(samples)), channelCount(channels), rate(frequency) {
    // Checked before the division below, which needs a channel count above 0.
    if (channelCount < 1 || channelCount > 2) throw std::invalid_argument("a clip has 1 or 2 channels");
    if (rate <= 0) throw std::invalid_argument("a clip needs a sample rate above 0");
    frameCount = static_cast<int>(sampleData.size()) / channelCount;
    // Drops an incomplete last frame: 5 stereo samples make 2 frames, so 4 samples stay.
    sampleData.resize(static_cast<std::size_t>(frameCount) * static_cast<std::size_t>(channelCount));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frames, int channels, int frequency) {
    // A negative frame count makes an empty clip.
    const std::size_t count =
        static_cast<std::size_t>(std::max(frames, 0)) * static_cast<std::size_t>(channels);
    return std::make_shared<AudioClip>(std::move(name), std::vector<float>(count, 0.0f), channels, frequency);
}
