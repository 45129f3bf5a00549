#pragma once
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

/// RIFF WAVE files: 8-, 16- or 24-bit PCM or 32-bit float, mono or stereo.
struct WavFile {
    /// Reads a clip from WAV bytes; nullptr with `error` set when they are not a WAV this reads.
    static AudioClipRef Parse(std::string_view bytes, std::string name, std::string& error);
    /// Reads a clip from a file.
    static AudioClipRef Load(const std::string& path, std::string name, std::string& error);
    /// The WAV bytes of a clip as 16-bit PCM (tools and tests write clips with it).
    static std::string Encode16(const AudioClip& clip);
};
