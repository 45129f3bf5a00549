/*
 * Converts between WAV bytes and clips of float samples. Load reads a size-limited file and passes
 * it to Parse, which walks the chunks, checks the format and only then decodes the samples.
 * Encode16 goes the other way, writing a fixed 44-byte header followed by 16-bit samples. Integers
 * are read and written byte by byte in little-endian order, so the host's byte order doesn't
 * matter.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/app/BoundedFile.h"

namespace {

// The caller must make sure four bytes exist at `at`; nothing is checked here.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

struct Format {
    int encoding = 0;  // 1 = PCM, 3 = float
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// Relies on Supported having passed: any width other than 8, 16 or 24 is read as a 32-bit float.
float Decode(std::string_view data, std::size_t at, const Format& f) {
    switch (f.bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: byte 0 gives -1 and byte 255 gives
            // about 0.992.
            return (static_cast<unsigned char>(data[at]) - 128) / 128.0f;
        case 16:
            return static_cast<std::int16_t>(U16(data, at)) / 32768.0f;
        case 24: {
            const std::uint32_t raw = static_cast<std::uint32_t>(U16(data, at)) |
                                      static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 2]))
                                          << 16;
            // Moving the value to the top and back copies its sign bit down: 0xFFFFFF becomes
            // 0xFFFFFF00, then -1.
            const std::int32_t v = static_cast<std::int32_t>(raw << 8) >> 8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: {
            float v = 0.0f;
            std::uint32_t raw = U32(data, at);
            std::memcpy(&v, &raw, sizeof v);
            // NaN and infinity become silence so that they can't spread through later mixing.
            return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        }
    }
}

bool Supported(const Format& f) {
    const bool pcm = f.encoding == 1 && (f.bits == 8 || f.bits == 16 || f.bits == 24);
    const bool flt = f.encoding == 3 && f.bits == 32;
    return (pcm || flt) && (f.channels == 1 || f.channels == 2) && f.rate > 0 && f.rate <= 192000;
}

void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

AudioClipRef WavFile::Parse(std::string_view bytes, std::string name, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a RIFF WAVE file";
        return nullptr;
    }
    Format format;
    std::string_view data;
    bool haveFormat = false, haveData = false;
    // The loop condition guarantees a full 8-byte chunk header, which keeps both reads below in
    // bounds.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Subtracting from the total can't wrap, since body is at most bytes.size(); adding size
        // to body could where size_t is 32 bits.
        if (size > bytes.size() - body) {
            error = "a chunk runs past the end of the file";
            return nullptr;
        }
        if (id == "fmt " && size >= 16) {
            // A rate too large for int turns negative here and is later refused by Supported.
            format = {U16(bytes, body), U16(bytes, body + 2), static_cast<int>(U32(bytes, body + 4)),
                      U16(bytes, body + 14)};
            haveFormat = true;
        } else if (id == "data") {
            // Only the range is kept, so the format chunk may come before or after the data.
            data = bytes.substr(body, size);
            haveData = true;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: a 5-byte body
        // advances by 6.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) {
        error = "no format or no data chunk";
        return nullptr;
    }
    // This has to precede the divisions below, because it rules out zero bits and zero channels.
    if (!Supported(format)) {
        error = "unsupported sample format";
        return nullptr;
    }
    const std::size_t width = static_cast<std::size_t>(format.bits / 8);
    // Drops an incomplete last frame: 10 bytes of 16-bit stereo hold 5 values, which make 2
    // frames, so 4 samples are kept.
    const std::size_t count = data.size() / width / static_cast<std::size_t>(format.channels) *
                              static_cast<std::size_t>(format.channels);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = Decode(data, i * width, format);
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), format.channels, format.rate);
}

AudioClipRef WavFile::Load(const std::string& path, std::string name, std::string& error) {
    std::string bytes;
    if (!BoundedFile::ReadExisting(path, bytes, error, kMaxFileBytes)) {
        error = "cannot open " + path + ": " + error;
        return nullptr;
    }
    AudioClipRef clip = Parse(bytes, std::move(name), error);
    if (!clip) error = path + ": " + error;
    return clip;
}

std::string WavFile::Encode16(const AudioClip& clip) {
    const auto dataSize = static_cast<std::uint32_t>(clip.data().size() * 2);
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.frequency());
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    Put32(out, 36 + dataSize);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataSize);
    for (float s : clip.data()) {
        // Scaling by 32767 keeps both ends within 16 bits: 1 becomes 32767 and -1 becomes -32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}
