// Pause and resume of a running level: time and sound stop and go on, the pause panel shows the
// objectives, and the level comes back through the 3-2-1 countdown.
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "tests/campaign/hud/GameSceneFixture.h"

namespace {

// Presses the HUD's buttons and feeds keys into a running level, then compares the global clock
// and listener with the manager's flag and panels. Each test first runs 7.5 seconds so that the
// level is in play, which the first one asserts through a time scale of 1. Pausing must change
// time, sound, isLevelPause and the panels together; resuming gives back everything but time at
// once, and time only after the countdown.
TEST(PauseTest, PauseStopsTimeAndSoundUntilResumeAndTheCountdown) {
    GameSceneFixture level;
    level.world.RunFor(7.5);
    ASSERT_EQ(Time::timeScale, 1.0f);
    ASSERT_TRUE(level.world.Press("PauseButton"));
    level.world.RunFrames(1);
    GameManager& manager = *level.manager;
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(manager.isLevelPause);
    EXPECT_TRUE(GameSceneFixture::Shown("LevelPausePanel"));
    EXPECT_FALSE(manager.fpsUICanvasPanel->activeSelf());
    EXPECT_TRUE(manager.ObjectivesContainer[AssaultLevels::isMinKills]->activeInHierarchy())
        << "the pause panel lists the level's objectives";
    // Game time is compared exactly, since a zero time scale must add nothing to it. RunFor still
    // works through its five seconds meanwhile.
    const float before = Time::time;
    level.world.RunFor(5.0);
    EXPECT_EQ(Time::time, before) << "nothing moves while paused";

    ASSERT_TRUE(level.world.Press("PauseResumeButton"));
    // One frame after the press the sound and the HUD are already back while the time scale is
    // still 0, so the checks below catch the state between pause and play.
    level.world.RunFrames(1);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FALSE(manager.isLevelPause);
    EXPECT_FALSE(GameSceneFixture::Shown("LevelPausePanel"));
    EXPECT_TRUE(manager.fpsUICanvasPanel->activeSelf());
    EXPECT_TRUE(GameSceneFixture::Shown("CountdownPanel"));
    EXPECT_EQ(Time::timeScale, 0.0f) << "the countdown holds the fight";
    // The countdown has to finish while game time stands still, so it cannot be waiting on scaled
    // time.
    EXPECT_TRUE(level.world.RunUntil([] { return Time::timeScale == 1.0f; }, 4.0));
}

TEST(PauseTest, ThePauseKeyPausesAndResumes) {
    GameSceneFixture level;
    level.world.RunFor(7.5);
    // The key is held for one frame and released for the next, so the game sees one separate
    // press. Escape pauses here and P resumes, which shows that either key works on the same pause
    // state.
    InputFeed::Key(KeyCode::Escape, true);
    level.world.RunFrames(1);
    InputFeed::Key(KeyCode::Escape, false);
    level.world.RunFrames(1);
    EXPECT_TRUE(level.manager->isLevelPause);
    InputFeed::Key(KeyCode::P, true);
    level.world.RunFrames(1);
    InputFeed::Key(KeyCode::P, false);
    level.world.RunFrames(1);
    EXPECT_FALSE(level.manager->isLevelPause);
}

TEST(PauseTest, RestartingFromThePauseBringsTheSoundBack) {
    GameSceneFixture level;
    level.world.RunFor(7.5);
    ASSERT_TRUE(level.world.Press("PauseButton"));
    level.world.RunFrames(1);
    ASSERT_TRUE(AudioListener::pause());
    ASSERT_TRUE(level.world.Press("PauseRestartButton"));
    // The listener's pause and the time scale are static and do not belong to the scene, so a
    // reload alone would not reset them. They are checked before the two frames given to the
    // reload.
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(Time::timeScale, 1.0f);
    level.world.RunFrames(2);
    EXPECT_NE(GameManager::Instance.get(), nullptr) << "the level loads again";
}

}  // namespace
