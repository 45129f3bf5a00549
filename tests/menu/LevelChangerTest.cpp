#include <gtest/gtest.h>

#include <string>

#include "menu/LevelChanger.h"
#include "platform/animation/Animator.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "tests/platform/animation/AnimationTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {
// The only state has no transition, so none uses up the FadeOut trigger and GetBool can still read
// it once set.
constexpr const char* kFade = R"({
  "clips": [{"name": "Clear", "length": 1, "loop": true}],
  "parameters": [{"name": "FadeOut", "type": "trigger"}],
  "layers": [{"name": "Base", "defaultState": "Clear", "states": [{"name": "Clear", "clip": "Clear"}]}]
})";

class LevelChangerTest : public ::testing::Test {
protected:
    TestWorld world;
    std::string loaded;
    Animator* animator = nullptr;

    void SetUp() override {
        SceneManager::RegisterScene("Game", [] { GameObject::Create("LevelStandIn"); });
        world.engine().AddSceneLoadedListener([this](const Scene& scene) { loaded = scene.name; });
        GameObject& fade = GameObject::Create("Fade");
        animator = &fade.AddComponent<Animator>(ParseController(kFade));
        fade.AddComponent<LevelChanger>()._animator = animator;
    }
};

// The fade starts after 4.5 s of real time, even with the game stopped; its end loads the level.
TEST_F(LevelChangerTest, TheFadeStartsAfterFourAndAHalfRealSecondsAndItsEndLoadsTheLevel) {
    Time::timeScale = 0.0f;
    world.RunFor(4.4);
    EXPECT_FALSE(animator->GetBool("FadeOut"));
    // 4.4 + 0.2 = 4.6 s, just past the 4.5 s mark.
    world.RunFor(0.2);
    EXPECT_TRUE(animator->GetBool("FadeOut"));
    // The controller has no fade clip, so the test reports the fade's end itself.
    animator->gameObject().SendMessage("OnFadeComplete");
    world.RunFrames(1);
    EXPECT_EQ(loaded, "Game");
}

// Switched off before its time, the fade never starts.
TEST_F(LevelChangerTest, SwitchedOffBeforeItsTimeTheFadeNeverStarts) {
    world.RunFor(2.0);
    animator->gameObject().GetComponent<LevelChanger>()->SetEnabled(false);
    // 2.0 + 5.0 = 7.0 s, well past the mark.
    world.RunFor(5.0);
    EXPECT_FALSE(animator->GetBool("FadeOut"));
}
}  // namespace
