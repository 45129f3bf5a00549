/*
 * Covers how audio clips come to exist: synthesised from a recipe, decoded from WAV bytes, or
 * fetched by name from a JSON list that mixes both. Bad input is expected to come back as null or
 * false with a filled error text. The fixture writes its input files into the temporary folder of
 * a TestWorld, whose log is also where a lookup of an unknown name shows up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/audio/AudioClips.h"
#include "platform/audio/ProceduralAudio.h"
#include "platform/audio/WavFile.h"
#include "tests/support/TestWorld.h"

namespace {

class AudioClipsTest : public ::testing::Test {
protected:
    TestWorld world;
    // The unnamed stream is destroyed at the end of its statement, so the file is flushed and
    // closed before the path is returned and a caller can load it straight away. Binary mode keeps
    // WAV bytes unchanged.
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = world.TempDir() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(AudioClipsTest, EveryKindMakesAClipOfExactlyItsLengthWithinRange) {
    for (const char* kind : {"click", "shot", "tone", "noise", "voice", "music", "ambience", "thunder"}) {
        ClipRecipe recipe;
        recipe.name = kind;
        ASSERT_TRUE(ProceduralAudio::ParseKind(kind, recipe.kind));
        recipe.length = 0.37f;
        AudioClipRef clip = ProceduralAudio::Make(recipe);
        // The frame count is rounded, not cut off: at 8000 Hz, 0.37 s gives 2960 frames. The
        // length read back can therefore differ from the request by a fraction of one frame.
        EXPECT_EQ(clip->samples(), std::lround(0.37 * recipe.sampleRate)) << kind;
        EXPECT_NEAR(clip->length(), 0.37f, 1.0f / recipe.sampleRate) << kind;
        float peak = 0.0f;
        for (float s : clip->data())
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.01f) << kind << " is audible";
        EXPECT_LE(peak, 1.0f) << kind;
        EXPECT_NEAR(clip->data().front(), 0.0f, 1e-6f) << kind << " starts softly";
        // A second Make from the same recipe must give equal samples, so even the noisy kinds may
        // not draw on random state that carries over between calls.
        EXPECT_EQ(ProceduralAudio::Make(recipe)->data(), clip->data()) << kind << " is the same every time";
    }
    ClipKind kind;
    EXPECT_FALSE(ProceduralAudio::ParseKind("kazoo", kind));
}

TEST_F(AudioClipsTest, WavFilesReadBackWhatWasWritten) {
    std::vector<float> samples{0.0f, 0.5f, -0.5f, 0.25f, 1.0f, -1.0f};
    AudioClip stereo("pair", samples, 2, 8000);
    std::string error;
    AudioClipRef back = WavFile::Parse(WavFile::Encode16(stereo), "pair", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frequency(), 8000);
    // samples() counts frames, not floats: six interleaved values in two channels make three.
    ASSERT_EQ(back->samples(), 3);
    // A 16-bit step is 1/32768 of full scale. Two steps of tolerance leave room for rounding and
    // for +1.0, which lies one step above 32767/32768.
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(back->data()[i], samples[i], 1.0f / 16384);
}

TEST_F(AudioClipsTest, DamagedWavFilesAreRefused) {
    const std::string good = WavFile::Encode16(AudioClip("x", std::vector<float>(10, 0.1f), 1, 8000));
    // The damage is done in place in a valid header: byte 22 begins the channel count and byte 34
    // the bits per sample.
    std::string eightChannels = good;
    eightChannels[22] = 8;
    std::string twelveBit = good;
    twelveBit[34] = 12;
    // Cutting 6 bytes removes three of the ten 16-bit samples while the header still announces
    // them all. Keeping 36 bytes ends the file just before its data chunk.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"cut short", good.substr(0, good.size() - 6)},
        {"no data", good.substr(0, 36)},
        {"eight channels", eightChannels},
        {"twelve-bit", twelveBit},
    };
    for (const auto& [what, bytes] : cases) {
        std::string error;
        EXPECT_EQ(WavFile::Parse(bytes, "x", error), nullptr) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

TEST_F(AudioClipsTest, AListMakesEachClipOnceAndLoadsWavEntries) {
    // The list below names this file without a folder, and both lie in the same temporary folder.
    // It is written before the list is loaded.
    Write("beep.wav", WavFile::Encode16(AudioClip("beep", std::vector<float>(441, 0.2f), 1, 44100)));
    std::string error;
    ASSERT_TRUE(AudioClips::LoadList(Write("clips.json", R"({"sampleRate": 8000, "clips": [
        {"name": "tick", "kind": "click", "length": 0.05, "pitch": 2000},
        {"name": "beep", "file": "beep.wav"}]})"),
                                     error))
        << error;
    AudioClipRef tick = AudioClips::Get("tick");
    ASSERT_TRUE(tick);
    // The recipe gives no rate of its own, so the list's applies: 0.05 s at 8000 Hz is 400 frames.
    EXPECT_EQ(tick->samples(), 400);
    EXPECT_EQ(AudioClips::Get("tick"), tick) << "shared, not made again";
    AudioClipRef beep = AudioClips::Get("beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->name(), "beep");
    // A WAV entry keeps the rate in its file: 441 / 44100 is 0.01 s. Read at the list's 8000 Hz it
    // would last about 0.055 s.
    EXPECT_NEAR(beep->length(), 0.01f, 1e-6f);
    EXPECT_EQ(AudioClips::Get("missing"), nullptr);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "no audio clip named \"missing\""));
}

TEST_F(AudioClipsTest, BadListsAreRefused) {
    const char* cases[] = {
        R"({"clips": {}})",
        R"({"clips": [{"kind": "click", "length": 0.1}]})",
        R"({"clips": [{"name": "a", "kind": "kazoo", "length": 0.1}]})",
        R"({"clips": [{"name": "a", "kind": "click", "length": 0}]})",
        R"({"clips": [{"name": "a", "file": "../../secret.wav"}]})",
        R"({"clips": [{"name": "a", "file": "/etc/a.wav"}]})",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(AudioClips::LoadList(Write("bad.json", text), error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(AudioClipsTest, TheAuthoredListMakesEveryClipAtItsListedLength) {
    // No list is loaded here, so the test takes the entries already present. An empty list would
    // let the loop pass without checking anything.
    ASSERT_FALSE(AudioClips::Entries().empty());
    for (const AudioClips::Entry& entry : AudioClips::Entries()) {
        AudioClipRef clip = AudioClips::Get(entry.recipe.name);
        ASSERT_TRUE(clip) << entry.recipe.name;
        // An entry with a file takes its length from the WAV, so the recipe's length says nothing
        // about it.
        if (entry.file.empty()) {
            EXPECT_NEAR(clip->length(), entry.recipe.length, 1e-4f) << entry.recipe.name;
        }
    }
}

}  // namespace
