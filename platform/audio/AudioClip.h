#pragma once
#include <memory>
#include <string>
#include <vector>

/// A sound: float samples in -1..1, interleaved by channel, at a sample rate. Clips are shared by the
/// sources that play them and never change after they are made.
class AudioClip {
public:
    /// A clip of `samples` interleaved values (frames × channels); channels is 1 or 2.
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

    /// A silent clip of `frames` frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int frames, int channels, int frequency);

    /// The clip's name, as sounds are named in the game's data.
    const std::string& name() const { return clipName; }
    /// Length in seconds.
    float length() const { return static_cast<float>(frameCount) / static_cast<float>(rate); }
    /// Length in frames (one sample per channel each).
    int samples() const { return frameCount; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return channelCount; }
    /// Sample rate in Hz.
    int frequency() const { return rate; }
    /// The interleaved samples.
    const std::vector<float>& data() const { return sampleData; }

private:
    std::string clipName;
    std::vector<float> sampleData;
    int channelCount;
    int rate;
    int frameCount;
};

/// How the game holds a clip: shared, read-only.
using AudioClipRef = std::shared_ptr<const AudioClip>;
