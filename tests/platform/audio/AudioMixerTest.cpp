/*
 * Drives the mixer directly, without sources or a device, and reads the samples it writes. Clips
 * of constant level make each expected sample simple arithmetic, and because clips and output both
 * run at 1000 Hz, a frame index is also a time in milliseconds. A voice is started from a
 * VoiceStart and later addressed by the id that Start returns. Mixing is what moves voices
 * forward, so the order and size of the Mix calls matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioMixer.h"

namespace {

// A clip of `frames` frames all at `level`, at 1000 Hz.
AudioClipRef Flat(int frames, float level, int channels = 1) {
    return std::make_shared<AudioClip>("flat", std::vector<float>(std::size_t(frames * channels), level),
                                       channels, 1000);
}

VoiceStart Voice(AudioClipRef clip, float volume = 1.0f) {
    VoiceStart start;
    start.clip = std::move(clip);
    start.volume = volume;
    return start;
}

class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixer mixer{1000};  // one output frame per clip frame at pitch 1
    // Holds 200 stereo frames, so Mix must not be asked for more. Each call writes from the start
    // again: out[2 * i] is the left sample of frame i of the latest call, and the right one
    // follows it.
    std::vector<float> out = std::vector<float>(2 * 200);
    void Mix(int frames) { mixer.Mix(out.data(), frames); }
};

TEST_F(AudioMixerTest, VoicesAddUpScaledByVolumeAndMasterAndAreLimited) {
    mixer.Start(Voice(Flat(100, 0.5f), 0.5f));
    mixer.Start(Voice(Flat(100, 0.5f), 1.0f));
    // 0.5 * 0.5 + 0.5 * 1.0 is 0.75, and the master volume of 0.8 brings it to 0.6.
    mixer.SetListener(0.8f, false);
    Mix(10);
    EXPECT_FLOAT_EQ(out[0], 0.6f);
    EXPECT_FLOAT_EQ(out[1], 0.6f) << "mono clips reach both sides";
    // Two more voices at full level would give (0.75 + 2) * 0.8 = 2.2, which the limiter holds at
    // 1.
    mixer.Start(Voice(Flat(100, 1.0f)));
    mixer.Start(Voice(Flat(100, 1.0f)));
    Mix(1);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST_F(AudioMixerTest, DistanceGainScalesAndBalanceLowersTheFarSide) {
    VoiceStart placed = Voice(Flat(100, 0.5f));
    placed.spatial = {0.5f, 1.0f};
    const VoiceId id = mixer.Start(placed);
    Mix(1);
    EXPECT_FLOAT_EQ(out[0], 0.0f) << "hard right leaves the left silent";
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    // Panning only takes away: the left keeps 0.5, while the right gets 0.5 * (1 - 0.5) = 0.25.
    mixer.SetSpatial(id, {1.0f, -0.5f});
    Mix(1);
    EXPECT_FLOAT_EQ(out[0], 0.5f) << "the near side keeps full gain";
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    VoiceStart stereo =
        Voice(std::make_shared<AudioClip>("lr", std::vector<float>{0.2f, 0.4f, 0.2f, 0.4f}, 2, 1000));
    mixer.Stop(id);
    // Half right halves the left channel, 0.2 to 0.1, and leaves the right at 0.4.
    stereo.spatial = {1.0f, 0.5f};
    mixer.Start(stereo);
    Mix(1);
    EXPECT_FLOAT_EQ(out[0], 0.1f) << "a stereo clip's channels are balanced, not swapped";
    EXPECT_FLOAT_EQ(out[1], 0.4f);
}

TEST_F(AudioMixerTest, AVoiceEndsAtItsClipsEndUnlessItLoops) {
    mixer.Start(Voice(Flat(50, 0.5f)));
    VoiceStart looping = Voice(Flat(30, 0.25f));
    looping.loop = true;
    mixer.Start(looping);
    Mix(100);
    // Frame 49 is the last of the 50-frame clip, so both voices sound: 0.5 + 0.25. From frame 50
    // on only the loop is left, which has wrapped at frames 30, 60 and 90 without a gap.
    EXPECT_FLOAT_EQ(out[2 * 49], 0.75f);
    EXPECT_FLOAT_EQ(out[2 * 50], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 99], 0.25f);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
}

TEST_F(AudioMixerTest, PitchDelayAndPauseMoveTheVoiceInTime) {
    VoiceStart fast = Voice(Flat(100, 0.5f));
    fast.pitch = 2.0f;
    fast.delay = 0.01;  // 10 output frames
    const VoiceId id = mixer.Start(fast);
    Mix(10);
    EXPECT_FLOAT_EQ(out[2 * 9], 0.0f);
    // The delay has just run out. If the pause let the clip advance, 100 output frames would use
    // it up and nothing would be heard after resuming.
    mixer.SetPaused(id, true);
    Mix(100);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    mixer.SetPaused(id, false);
    Mix(60);
    EXPECT_FLOAT_EQ(out[2 * 49], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 50], 0.0f) << "100 frames at twice the speed last 50";
}

TEST_F(AudioMixerTest, AFullMixerDropsTheLeastImportantVoice) {
    // These voices keep the default priority. A lower number is more important: 200 is turned away
    // with id 0, while 0 takes a playing voice's place and the total stays at the limit.
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i)
        EXPECT_NE(mixer.Start(Voice(Flat(1000, 0.0f))), 0u);
    VoiceStart minor = Voice(Flat(1000, 0.0f));
    minor.priority = 200;
    EXPECT_EQ(mixer.Start(minor), 0u) << "less important than everything playing";
    VoiceStart major = Voice(Flat(1000, 0.0f));
    major.priority = 0;
    EXPECT_NE(mixer.Start(major), 0u);
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kMaxVoices);
}

TEST_F(AudioMixerTest, ListenerPauseAndStopSilence) {
    const VoiceId id = mixer.Start(Voice(Flat(100, 0.5f)));
    mixer.SetListener(1.0f, true);
    Mix(10);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    mixer.SetListener(1.0f, false);
    mixer.Stop(id);
    mixer.Stop(12345);  // unknown voices are ignored
    Mix(10);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(AudioMixerTest, StereoClipsKeepTheirSides) {
    std::vector<float> samples;
    for (int i = 0; i < 20; ++i)
        samples.insert(samples.end(), {0.25f, -0.5f});
    mixer.Start(Voice(std::make_shared<AudioClip>("stereo", samples, 2, 1000)));
    Mix(5);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], -0.5f);
}

}  // namespace
