/*
 * Drives a video player through whole frames of a test world and checks its clock, its events and
 * its picture. The fixture puts a one-second clip on a screen object and counts four kinds of
 * event through listeners. Tests then call the player, run a number of frames and compare clock
 * and counts. An unprepared player needs one frame to prepare before its clock moves, so most runs
 * begin with one extra step.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Texture.h"
#include "platform/time/Time.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/TestWorld.h"

namespace {

// Steps of 1/8 s are exact in binary, so ends land on frame boundaries.
constexpr double kStep = 0.125;

class VideoPlayerTest : public ::testing::Test {
protected:
    // The world comes first because the members below are built in it. AddPlayer runs before the
    // counters get their zeros, so its listeners only capture this; an event counted that early
    // would be overwritten.
    TestWorld world;
    GameObject& screen = GameObject::Create("Video");
    VideoPlayer& player = AddPlayer();
    int loops = 0;
    int ends = 0;
    int prepared = 0;
    int starts = 0;

    VideoPlayer& AddPlayer() {
        VideoPlayer& added = screen.AddComponent<VideoPlayer>();
        added.playOnAwake = false;
        added.clip = VideoClip::Create("lastbullet", 1.0);
        added.loopPointReached.AddListener([this](VideoPlayer&) { ++loops; });
        added.finished.AddListener([this](VideoPlayer&) { ++ends; });
        added.prepareCompleted.AddListener([this](VideoPlayer&) { ++prepared; });
        added.started.AddListener([this](VideoPlayer&) { ++starts; });
        return added;
    }
    // Adding 0.5 rounds to the nearest frame count instead of cutting off: 0.875 / 0.125 gives 7
    // frames.
    void Run(double seconds) { world.RunFrames(static_cast<int>(seconds / kStep + 0.5), kStep); }
};

TEST_F(VideoPlayerTest, PlayPreparesForAFrameThenRaisesEachLoopEndOnTime) {
    player.isLooping = true;
    player.Play();
    EXPECT_FALSE(player.isPrepared());
    EXPECT_FALSE(player.isPlaying());
    Run(kStep);
    EXPECT_TRUE(player.isPrepared());
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_DOUBLE_EQ(player.time(), 0.0) << "the clock moves from the frame after preparing";
    // Seven steps bring the clock one frame short of the end, so the next single step must raise
    // the first loop event.
    Run(0.875);
    EXPECT_EQ(loops, 0);
    EXPECT_DOUBLE_EQ(player.time(), 0.875);
    Run(kStep);
    EXPECT_EQ(loops, 1);
    EXPECT_DOUBLE_EQ(player.time(), 0.0);
    // 2.25 s are 18 frames: two more ends, then a remainder of 0.25 s on the clock.
    Run(2.25);
    EXPECT_EQ(loops, 3);
    EXPECT_DOUBLE_EQ(player.time(), 0.25);
    EXPECT_EQ(ends, 0) << "a looping clip never finishes";
}

TEST_F(VideoPlayerTest, AClipThatDoesNotLoopStopsAtItsEndAndPlaysAgainFromTheStart) {
    player.Play();
    // One frame prepares and eight play. The end raises both events, and the clock stays at 1.0
    // instead of wrapping to 0.
    Run(kStep + 1.0);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), 1.0);
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(ends, 1);
    Run(1.0);
    EXPECT_EQ(ends, 1);
    player.Play();
    EXPECT_TRUE(player.isPlaying()) << "still prepared: it starts at once";
    EXPECT_DOUBLE_EQ(player.time(), 0.0);
    EXPECT_EQ(starts, 2);
}

TEST_F(VideoPlayerTest, TheClockFollowsTheChosenTimeAndIgnoresAFrozenGameByDefault) {
    player.isLooping = true;
    player.Play();
    Run(kStep);
    Time::timeScale = 0.0f;
    Run(0.5);
    EXPECT_DOUBLE_EQ(player.time(), 0.5) << "real frame time runs on";
    player.timeUpdateMode = VideoTimeUpdateMode::GameTime;
    Run(0.5);
    EXPECT_DOUBLE_EQ(player.time(), 0.5) << "game time stands still";
    Time::timeScale = 0.5f;
    player.playbackSpeed = 2.0f;
    // 0.25 s of frames at time scale 0.5 and speed 2 is again 0.25 s of video, so 0.5 becomes
    // 0.75.
    Run(0.25);
    EXPECT_DOUBLE_EQ(player.time(), 0.75);
}

TEST_F(VideoPlayerTest, PauseHoldsAndStopRewindsAndLetsThePreparationGo) {
    player.Prepare();
    Run(kStep);
    EXPECT_TRUE(player.isPrepared());
    EXPECT_FALSE(player.isPlaying()) << "preparing alone does not play";
    player.Play();
    Run(0.5);
    player.Pause();
    Run(1.0);
    EXPECT_DOUBLE_EQ(player.time(), 0.5);
    player.Stop();
    EXPECT_DOUBLE_EQ(player.time(), 0.0);
    EXPECT_FALSE(player.isPrepared());
    player.SetTime(5.0);
    EXPECT_DOUBLE_EQ(player.time(), 1.0) << "limited to the clip";
}

TEST_F(VideoPlayerTest, AListenerThatHidesThePlayerOnTheThirdEndStopsIt) {
    player.isLooping = true;
    int seen = 0;
    player.loopPointReached.AddListener([&](VideoPlayer& p) {
        if (++seen >= 3) p.gameObject().SetActive(false);
    });
    player.Play();
    // Seventeen frames hold the preparation and exactly two ends. The four seconds after that
    // would hold four more, but the listener hides the object at the first of them.
    Run(kStep + 2.0);
    EXPECT_EQ(seen, 2);
    Run(4.0);
    EXPECT_EQ(seen, 3) << "hidden at the third end, so no more";
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(VideoPlayerTest, ThePictureChangesWithTheVideoFrameAndCanBeShownAsASprite) {
    // The sprite is registered before anything plays and holds the player's own texture object,
    // not a copy.
    player.ShowAsSprite("lastBulletVideo");
    EXPECT_EQ(SpriteLibrary::Find("lastBulletVideo")->texture.get(), player.texture().get());
    player.isLooping = true;
    player.Play();
    Run(kStep);
    const Color32 first = player.texture()->GetPixel(0, 0);
    const auto version = player.texture()->version();
    EXPECT_NE(first, Color32(0, 0, 0, 255));
    Run(kStep);
    // 0.125 s at 30 frames a second is 3.75, cut down to frame 3.
    EXPECT_EQ(player.frame(), 3) << "30 frames a second";
    EXPECT_NE(player.texture()->GetPixel(0, 0), first);
    EXPECT_GT(player.texture()->version(), version) << "the renderer sees the new frame";
}

TEST_F(VideoPlayerTest, PlayOnAwakePlaysWhenEnabled) {
    GameObject& other = GameObject::Create("Intro");
    // The object is switched off first so that the clip is in place before enabling starts
    // playback. playOnAwake keeps its default here.
    other.SetActive(false);
    VideoPlayer& intro = other.AddComponent<VideoPlayer>();
    intro.clip = VideoClip::Create("intro", 2.0);
    other.SetActive(true);
    Run(kStep * 3);
    EXPECT_TRUE(intro.isPlaying());
    // Of the three frames one prepares and two play, giving 0.25 s.
    EXPECT_DOUBLE_EQ(intro.time(), 0.25);
}

}  // namespace
