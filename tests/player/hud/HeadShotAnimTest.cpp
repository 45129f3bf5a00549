/*
 * Follows the head-shot badge through one showing: a delayed sound, a widening, a hold, a
 * narrowing and the moment it hides itself. The badge starts when its object is activated, so the
 * fixture builds it inactive and fills its fields first. The tests then run the clock to points
 * between the phases and read the width and the record of started sounds.
 */
#include <gtest/gtest.h>

#include "foundation/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "player/hud/HeadShotAnim.h"
#include "tests/support/TestWorld.h"

namespace {

class HeadShotAnimTest : public ::testing::Test {
protected:
    TestWorld world;
    HeadShotAnim* badge = nullptr;
    AudioClipRef sound = AudioClip::Create("badge", 441, 1, 44100);

    void SetUp() override {
        SceneManager::RegisterScene("BadgeTest", [] {});
        ASSERT_TRUE(world.LoadScene("BadgeTest"));
        auto& sounds = GameObject::Create("AudioManager").AddComponent<AudioManager>();
        sounds.otherAudioSource = &sounds.gameObject().AddComponent<AudioSource>();
        GameObject& object = GameObject::Create("HeadShot Badge");
        object.SetActive(false);
        badge = &object.AddComponent<HeadShotAnim>();
        badge->_time = 0.5f;
        badge->_badgeSound = sound;
    }

    // Counts starts of the badge's own clip in the silent backend's record, so other sounds don't
    // matter.
    int BadgeSounds() const {
        int played = 0;
        for (const auto& record : AudioSystem::Null()->Started())
            played += record.voice.clip == sound;
        return played;
    }
    float Width() const { return badge->transform().localScale().x; }
};

TEST_F(HeadShotAnimTest, ItSoundsGrowsHoldsASecondShrinksAndHides) {
    badge->gameObject().SetActive(true);
    world.RunFor(0.1);
    EXPECT_EQ(BadgeSounds(), 0);
    world.RunFor(0.1);
    EXPECT_EQ(BadgeSounds(), 1) << "0.15 s after it shows";
    // By now 0.55 s have passed. Growth ends at 0.5 s, the hold at 1.5 s and the shrinking at 2.0
    // s, so the later checks at 1.45, 1.75 and 2.15 s each fall inside a different phase.
    world.RunFor(0.35);
    EXPECT_FLOAT_EQ(Width(), 0.5f) << "grown at the end of its phase";
    EXPECT_TRUE(badge->once);
    world.RunFor(0.9);
    EXPECT_FLOAT_EQ(Width(), 0.5f) << "holding";
    world.RunFor(0.3);
    EXPECT_LT(Width(), 0.5f) << "shrinking";
    EXPECT_TRUE(badge->gameObject().activeSelf());
    world.RunFor(0.4);
    EXPECT_FALSE(badge->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Width(), 0.0f);
    EXPECT_FLOAT_EQ(badge->transform().localScale().y, 0.5f);
}

TEST_F(HeadShotAnimTest, HiddenEarlyItCancelsItsSoundAndTheNextShowingGrowsFromNothing) {
    badge->gameObject().SetActive(true);
    world.RunFor(0.1);
    badge->gameObject().SetActive(false);
    world.RunFor(0.3);
    EXPECT_EQ(BadgeSounds(), 0);
    // Hiding early leaves the badge partly grown, so the scale is put back to what a finished
    // showing leaves: no width, full height.
    badge->transform().SetLocalScale({0.0f, 0.5f, 1.0f});
    badge->gameObject().SetActive(true);
    world.RunFrames(1);
    EXPECT_GT(Width(), 0.0f);
    EXPECT_LT(Width(), 0.1f) << "eased from no width";
}

}  // namespace
