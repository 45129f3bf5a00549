/*
 * Exercises AudioSource against the audio clock that the TestWorld's frames move on. Clip time is
 * not counted in game time: it ignores the time scale, stops for a pause of the source or the
 * listener, and runs faster with pitch. No sound is needed, because the null backend only records
 * which voices were started and how loud. Most cases set a clip, play it, run a whole number of
 * steps and then read time and isPlaying on each side of the expected end.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

// Steps of 1/8 s are exact in binary, so clip ends land on frame boundaries.
constexpr double kStep = 0.125;

class AudioSourceTest : public ::testing::Test {
protected:
    // The world is declared first because the members below create objects in it. Members are
    // destroyed in reverse order, so it also outlives them.
    TestWorld world;
    GameObject& object = GameObject::Create("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    // Half a second at 1000 Hz.
    AudioClipRef halfSecond = AudioClip::Create("half", 500, 1, 1000);
    AudioClipRef oneSecond = AudioClip::Create("one", 1000, 1, 1000);

    // Adding 0.5 rounds to the nearest whole number of steps, so 0.375 s becomes 3 frames. A time
    // that is no multiple of kStep would be run as a slightly different one.
    void Run(double seconds) { world.RunFrames(static_cast<int>(seconds / kStep + 0.5), kStep); }
};

TEST_F(AudioSourceTest, PlayEndsExactlyAtTheClipsLengthWhateverTheTimeScale) {
    for (float scale : {1.0f, 0.0f, 0.35f}) {
        // At scale 0 game time stands still, yet the half-second clip must still end after its
        // fourth step. Each round leaves the source stopped, so the next can reuse it.
        Time::timeScale = scale;
        source.SetClip(halfSecond);
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        Run(0.25);
        EXPECT_FLOAT_EQ(source.time(), 0.25f) << "time scale " << scale;
        Run(0.125);
        EXPECT_TRUE(source.isPlaying());
        Run(0.125);
        EXPECT_FALSE(source.isPlaying()) << "time scale " << scale;
        // Reaching the end rewinds the source, so time reads 0 and not the clip's length.
        EXPECT_FLOAT_EQ(source.time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, PlayAgainRestartsAndLoopingWraps) {
    source.SetClip(halfSecond);
    source.SetLoop(true);
    source.Play();
    // 1.375 s is two full rounds of 0.5 s and 0.375 s of the third.
    Run(1.375);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.375f);
    source.Play();
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsTheClipTime) {
    source.SetClip(halfSecond);
    source.Play();
    Run(0.125);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    Run(2.0);
    EXPECT_FLOAT_EQ(source.time(), 0.125f);
    source.UnPause();
    // The pause came at 0.125 s, so 0.375 s remain however long it lasted: after 0.25 s the clip
    // still plays, and 0.125 s later it is over.
    Run(0.25);
    EXPECT_TRUE(source.isPlaying());
    Run(0.125);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PitchScalesTheRemainingLengthFromWhereItChanges) {
    source.SetClip(oneSecond);
    source.Play();
    Run(0.5);
    // Half a second of clip remains and now passes in a quarter second. One step of 0.125 s moves
    // the clip by 0.25 s, from 0.5 to 0.75.
    source.SetPitch(2.0f);
    EXPECT_FLOAT_EQ(source.time(), 0.5f) << "changing the pitch does not jump";
    Run(0.125);
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
    Run(0.125);
    EXPECT_FALSE(source.isPlaying()) << "the second half plays in a quarter second";
    // Pitch is clamped, with 3 as its upper limit.
    source.SetPitch(9.0f);
    EXPECT_FLOAT_EQ(source.pitch(), 3.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheClipAlone) {
    source.SetClip(oneSecond);
    source.Play();
    source.PlayOneShot(halfSecond);
    Run(0.25);
    source.PlayOneShot(halfSecond, 0.5f);
    EXPECT_EQ(source.OneShotsPlaying(), 2);
    // Half a second has now passed since the first one-shot and a quarter since the second, so
    // only the first has ended.
    Run(0.25);
    EXPECT_EQ(source.OneShotsPlaying(), 1) << "the first ends at its own length";
    EXPECT_FLOAT_EQ(source.time(), 0.5f) << "one-shots do not restart the clip";
    for (int i = 0; i < 12; ++i)
        source.PlayOneShot(halfSecond);
    EXPECT_EQ(source.OneShotsPlaying(), AudioSource::kMaxOneShots) << "the oldest make way";
    // Stop ends the one-shots together with the clip.
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.OneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, OneShotsAloneCountAsPlaying) {
    source.PlayOneShot(halfSecond);
    EXPECT_TRUE(source.isPlaying());
    Run(0.5);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, InactiveOrDisabledSourcesDoNotPlayAndStopWhenSwitchedOff) {
    source.SetClip(halfSecond);
    source.Play();
    source.PlayOneShot(halfSecond);
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying()) << "deactivating stops everything";
    source.Play();
    source.PlayOneShot(halfSecond);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "disabled audio source"));
    // playOnAwake is on by default and starts the clip again here, so disabling has to stop it as
    // well as refuse the Play that follows.
    object.SetActive(true);
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipEachTimeTheSourceIsEnabled) {
    GameObject& music = GameObject::Create("Music");
    // The object is switched off before the source is added, so the source is first enabled once
    // it has a clip. On an active object it would be enabled at once with nothing to play.
    music.SetActive(false);
    auto& theme = music.AddComponent<AudioSource>();
    theme.SetClip(oneSecond);
    music.SetActive(true);
    EXPECT_TRUE(theme.isPlaying());
    // The flag is read at each enabling, so clearing it now counts from the next activation.
    theme.playOnAwake = false;
    music.SetActive(false);
    music.SetActive(true);
    EXPECT_FALSE(theme.isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceAndStartsWaitForIt) {
    source.SetClip(halfSecond);
    source.Play();
    Run(0.125);
    AudioListener::SetPause(true);
    GameObject& other = GameObject::Create("Other");
    auto& late = other.AddComponent<AudioSource>();
    // A one-shot begun during the listener's pause counts as playing, but its half second starts
    // only on release. After 0.375 s the first source has reached 0.125 + 0.375 = 0.5 and ends,
    // while this one has 0.125 s left.
    late.PlayOneShot(halfSecond);
    Run(3.0);
    EXPECT_FLOAT_EQ(source.time(), 0.125f);
    EXPECT_TRUE(source.isPlaying()) << "held, not stopped";
    EXPECT_TRUE(late.isPlaying());
    AudioListener::SetPause(false);
    Run(0.375);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(late.isPlaying());
    Run(0.125);
    EXPECT_FALSE(late.isPlaying());
}

TEST_F(AudioSourceTest, ScheduledPlayWaitsForTheAudioClock) {
    source.SetClip(halfSecond);
    source.PlayScheduled(AudioSettings::dspTime() + 1.0);
    EXPECT_TRUE(source.isPlaying()) << "a scheduled clip counts as playing";
    // At 0.75 s the start is still 0.25 s away. At 1.25 s the clip is 0.25 s in, and at 1.5 s it
    // ends.
    Run(0.75);
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    Run(0.25);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, SeekingMovesTheClipAndItsEnd) {
    source.SetClip(oneSecond);
    source.Play();
    // Only 0.125 s of the clip remains after the seek, which is exactly one step.
    source.SetTime(0.875f);
    Run(0.125);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, TheNullBackendRecordsWhatPlaysAndHowLoud) {
    NullAudioBackend* null = AudioSystem::Null();
    ASSERT_NE(null, nullptr) << "tests always run silent";
    source.SetVolume(0.4f);
    source.SetClip(halfSecond);
    source.Play();
    source.PlayOneShot(oneSecond, 0.5f);
    ASSERT_EQ(null->Started().size(), 2u);
    EXPECT_EQ(null->Started()[0].voice.clip->name(), "half");
    EXPECT_FLOAT_EQ(null->Started()[0].voice.volume, 0.4f);
    EXPECT_TRUE(null->Started()[1].voice.oneShot);
    // A one-shot's own volume multiplies the source's: 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(null->Started()[1].voice.volume, 0.2f);
    EXPECT_EQ(null->Started()[1].voice.sourceId, source.GetInstanceID());
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
}

}  // namespace
