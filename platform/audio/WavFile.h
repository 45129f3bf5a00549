#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

/// RIFF WAVE files: 8-, 16- or 24-bit PCM or 32-bit float, mono or stereo.
struct WavFile {
    /// Reads a clip from WAV bytes; nullptr with `error` set when they are not a WAV this reads.
    static AudioClipRef Parse(std::string_view bytes, std::string name, std::string& error);
    /// The largest WAV file read (64 MiB: minutes of CD-quality stereo).
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
    /// Reads a clip from a regular file of at most kMaxFileBytes.
    static AudioClipRef Load(const std::string& path, std::string name, std::string& error);
    /// The WAV bytes of a clip as 16-bit PCM (tools and tests write clips with it).
    static std::string Encode16(const AudioClip& clip);
};
