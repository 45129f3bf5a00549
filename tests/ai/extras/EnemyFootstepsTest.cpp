/*
 * Checks when a soldier's footsteps are heard and how loud they are, by reading back the voices
 * that the null audio backend recorded. LoadIn registers Build as a scene's loader, so the body is
 * made during the scene load and the scene's name becomes part of what is tested. Steps come
 * either from the walking and sprinting animations or from a direct EnemyFootstep call. The
 * level-ended hook reads the fixture's flag, so a test can end the level between two steps.
 */
#include <gtest/gtest.h>

#include "ai/extras/EnemyFootsteps.h"
#include "ai/extras/ExtrasHooks.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace {

/// A soldier's animated body on the soldier animator, its footsteps on the animator's object.
class EnemyFootstepsTest : public ::testing::Test {
protected:
    TestWorld world;
    AudioClipRef left = AudioClip::Create("left step", 800, 1, 8000);
    AudioClipRef right = AudioClip::Create("right step", 800, 1, 8000);
    Animator* animator = nullptr;
    CombatAI::EnemyFootsteps* steps = nullptr;
    bool levelEnded = false;

    void Build() {
        GameObject& body = GameObject::Create("Body");
        Transform& hips = Bone(body.transform(), "Hips");
        for (const char* name : {"Spine", "LeftLeg", "RightLeg"})
            Bone(hips, name);
        animator = &body.AddComponent<Animator>(AnimationAssets::Controller("soldier"));
        steps = &body.AddComponent<CombatAI::EnemyFootsteps>();
        steps->footsteps = {left, right};
        CombatAI::ExtrasHooks::campaignLevelEnded = [this] { return levelEnded; };
    }
    /// Builds the body in a scene of this name and makes it the active one.
    void LoadIn(const char* scene) {
        SceneManager::RegisterScene(scene, [this] { Build(); });
        ASSERT_TRUE(world.LoadScene(scene));
        world.RunFrames(1);
    }
    static Transform& Bone(Transform& parent, const char* name) {
        GameObject& bone = GameObject::Create(name);
        bone.transform().SetParent(&parent, false);
        return bone.transform();
    }
    // Filters the started voices by clip, so other sounds are not counted. The list keeps growing
    // through a test, which is why tests compare its size before and after.
    std::vector<NullAudioBackend::Record> Steps() const {
        std::vector<NullAudioBackend::Record> found;
        for (const auto& record : AudioSystem::Null()->Started())
            if (record.voice.clip == left || record.voice.clip == right) found.push_back(record);
        return found;
    }
};

TEST_F(EnemyFootstepsTest, WalkingAndSprintingStepOnTheirAnimationEvents) {
    LoadIn("Game");
    animator->SetFloat("Forwards", 1.0f);
    world.RunFor(1.2);  // into the walk at once, a step at a quarter and three quarters of each stride
    EXPECT_EQ(Steps().size(), 2u);
    animator->SetBool("Sprinting", true);
    world.RunFor(0.4);  // the walk has faded into the sprint
    // Steps heard during the blend stay out of the sprint's count, which starts from here: the
    // next 0.6 s must add exactly two.
    const std::size_t beforeSprint = Steps().size();
    world.RunFor(0.6);
    const auto heard = Steps();
    EXPECT_EQ(heard.size() - beforeSprint, 2u);
    for (const auto& step : heard) {
        EXPECT_FLOAT_EQ(step.voice.volume, 0.3f);
        EXPECT_FLOAT_EQ(step.voice.spatialBlend, 0.6f);
    }
    EXPECT_FALSE(world.Logged(LogLevel::Warning, "EnemyFootstep"));
}

TEST_F(EnemyFootstepsTest, OnceTheLevelIsOverTheSoldierWalksOnInSilenceForGood) {
    LoadIn("Game");
    steps->EnemyFootstep();
    ASSERT_EQ(Steps().size(), 1u);
    levelEnded = true;
    steps->EnemyFootstep();
    EXPECT_EQ(Steps().size(), 1u);
    EXPECT_FLOAT_EQ(steps->source->volume(), 0.0f);
    // The result screen stays open; whatever the manager says now, the source stays at nothing.
    levelEnded = false;
    steps->EnemyFootstep();
    const auto heard = Steps();
    // Starts at 1 because the first step was played before the level ended. The loop accepts both
    // a later step that does not start at all and one that starts at volume zero.
    for (std::size_t i = 1; i < heard.size(); ++i)
        EXPECT_FLOAT_EQ(heard[i].voice.volume, 0.0f);
    EXPECT_FLOAT_EQ(steps->source->volume(), 0.0f);
}

TEST_F(EnemyFootstepsTest, OutsideTheCampaignSceneTheLevelsEndDoesNotSilenceSteps) {
    // The flag is the same as in the campaign test and only the scene name differs, yet the step
    // must play at its usual 0.3.
    LoadIn("TDM");
    levelEnded = true;
    steps->EnemyFootstep();
    ASSERT_EQ(Steps().size(), 1u);
    EXPECT_FLOAT_EQ(Steps().back().voice.volume, 0.3f);
}

TEST_F(EnemyFootstepsTest, ASoldierWithoutStepSoundsStepsSilently) {
    LoadIn("Game");
    steps->footsteps.clear();
    steps->EnemyFootstep();
    // A list with one empty slot is a separate case from an empty list: there is an entry to pick,
    // but no clip in it.
    steps->footsteps = {nullptr};
    steps->EnemyFootstep();
    EXPECT_TRUE(Steps().empty());
}

}  // namespace
