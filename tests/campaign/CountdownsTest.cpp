// The small timed panels of a level: the 3-2-1 before play goes on, and the last-bullet video.
#include <gtest/gtest.h>

#include <memory>

#include "campaign/screens/CountdownPanel.h"
#include "campaign/screens/LastBulletVideoController.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(CountdownPanelTest, FreezesTheGameForThreeRealSecondsShowingThreeTwoOne) {
    TestWorld world;
    auto& panel = GameObject::Create("CountdownPanel");
    // Hidden before the component is added, so that the countdown does not begin until the text
    // and the list are assigned.
    panel.SetActive(false);
    auto& count = panel.AddComponent<CountdownPanel>();
    count._text = &GameObject::Create("Count").AddComponent<Text>();
    auto& hud = GameObject::Create("Hud");
    hud.SetActive(false);
    count.showWhenDone.emplace_back(&hud);
    world.RunFrames(1);
    panel.SetActive(true);
    // Checked before any frame runs: showing the panel must itself freeze time and write the 3.
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(count._text->text(), "3");
    // Game time stands still here, so the count has to run on real time. The extra 0.05 s puts
    // this check and the later ones just past the second's edge.
    world.RunFor(1.05);
    EXPECT_EQ(count._text->text(), "2");
    world.RunFor(1.0);
    EXPECT_EQ(count._text->text(), "1");
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    world.RunFor(1.0);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f) << "play goes on three seconds after the panel is shown";
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(hud.activeSelf());
    // Shown again (a resume after the pause menu), it counts again.
    panel.SetActive(true);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(count._text->text(), "3");
}

TEST(LastBulletVideoTest, PlaysThreeTimesBeforeHandingBackAndEndsAtOnceWhenShownAgain) {
    TestWorld world;
    auto clip = std::make_shared<VideoClip>();
    clip->name = "LastBullet";
    // With a one-second looping clip, passes end at about 1, 2 and 3 s.
    clip->length = 1.0;
    auto& screen = GameObject::Create("LastBulletVideo");
    auto& video = screen.AddComponent<VideoPlayer>();
    video.clip = clip;
    video.isLooping = true;
    screen.AddComponent<LastBulletVideoController>();
    int handedBack = 0;
    LastBulletVideoController::afterBulletsVideo = [&] { ++handedBack; };
    video.Play();
    // Two passes are over and the third is half way, so nothing may have ended yet.
    world.RunFor(2.5);
    EXPECT_TRUE(screen.activeSelf());
    EXPECT_EQ(handedBack, 0);
    world.RunFor(1.0);
    EXPECT_FALSE(screen.activeSelf()) << "the third pass ends it";
    EXPECT_EQ(handedBack, 1);
    screen.SetActive(true);
    video.Play();
    // The count was not reset by hiding the screen, so a single pass of 1 s is enough this time,
    // where the first showing needed three.
    world.RunFor(1.2);
    EXPECT_FALSE(screen.activeSelf()) << "its count stays: the next pass ends it";
    EXPECT_EQ(handedBack, 2);
}

}  // namespace
