/*
 * Drives an Animation component through whole frames of a TestWorld and checks clip time, pose,
 * events and playing state after each stretch. The fixture parses one JSON document, puts a Door
 * script and an Animation on the same object, and lets the curves move the child Panel, whose
 * local x is what the tests read. Expected values follow from a step of 0.125 s and from the first
 * frame after Play showing time 0, which is why frame counts are written as 1 + n. The last test
 * builds its own object because it needs a default clip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "tests/platform/animation/AnimationTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

// The clips move Panel linearly in x over one second, so x works as a clock: Open gives t, Close 1
// - t and Swing 2t. Opened sits exactly at Open's end, so the clip has to fire it before it stops.
constexpr const char* kDoor = R"({
  "clips": [
    {"name": "Open", "length": 1, "curves": [
      {"path": "Panel", "property": "position", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}
    ], "events": [{"time": 1, "function": "Opened"}]},
    {"name": "Close", "length": 1, "curves": [
      {"path": "Panel", "property": "position", "keys": [[0, 1, 0, 0], [1, 0, 0, 0]]}
    ]},
    {"name": "Swing", "length": 1, "loop": true, "curves": [
      {"path": "Panel", "property": "position", "keys": [[0, 0, 0, 0], [1, 2, 0, 0]]}
    ], "events": [{"time": 0.5, "function": "Creak"}]}
  ]
})";

class Door : public Behaviour {
public:
    int opened = 0;
    int creaks = 0;
    void Opened() { ++opened; }
    void Creak() { ++creaks; }
    const MessageTable& Messages() const override {
        // Clip events name their function as a string, and this table ties the name to a method.
        // It is built once and shared by all Door objects.
        static const MessageTable table(Behaviour::Messages(), {
                                                                   MessageEntry::Of("Opened", &Door::Opened),
                                                                   MessageEntry::Of("Creak", &Door::Creak),
                                                               });
        return table;
    }
};

class AnimationPlayerTest : public ::testing::Test {
protected:
    TestWorld world;
    GameObject* door = nullptr;
    Transform* panel = nullptr;
    Door* script = nullptr;
    Animation* animation = nullptr;
    void SetUp() override {
        door = &MakeRig("Door", {"Panel"});
        panel = door->transform().Find("Panel");
        script = &door->AddComponent<Door>();
        std::string error;
        auto controller = AnimationAssets::Parse(kDoor, "door", error);
        // A fatal failure in SetUp keeps the test body from running with a null animation.
        ASSERT_NE(controller, nullptr) << error;
        // The aliasing constructor points at the library inside the controller but shares
        // ownership of the whole controller, so the library stays valid after the local variable
        // is gone.
        animation = &door->AddComponent<Animation>(
            std::shared_ptr<const AnimationClipLibrary>(controller, &controller->library));
    }
    float PanelX() const { return panel->localPosition().x; }
};

TEST_F(AnimationPlayerTest, AClipThatDoesNotLoopStopsAtItsEndAndHoldsThePose) {
    EXPECT_FALSE(animation->isPlaying()) << "no default clip, nothing plays by itself";
    ASSERT_TRUE(animation->Play("Open"));
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_TRUE(animation->IsPlaying("Open"));
    EXPECT_FALSE(animation->IsPlaying("Close"));
    world.RunFrames(1 + 4, kStep);
    EXPECT_EQ(PanelX(), 0.5f);
    // Four more steps land exactly on the length of 1 s, the frame in which the clip both fires
    // Opened and stops.
    world.RunFrames(4, kStep);
    EXPECT_EQ(PanelX(), 1.0f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(script->opened, 1);
    world.RunFrames(4, kStep);
    EXPECT_EQ(PanelX(), 1.0f) << "a stopped player leaves the pose alone";
}

TEST_F(AnimationPlayerTest, PlayStopsTheOthersAndLeavesAPlayingClipWhereItIs) {
    animation->Play("Swing");
    world.RunFrames(1 + 2, kStep);
    // Swing is at 0.25 s here. A second Play must not restart it, so the next step gives 0.375.
    animation->Play("Swing");
    world.RunFrames(1, kStep);
    EXPECT_EQ(animation->GetState("Swing")->time, 0.375f);
    // After a rewind the next frame shows time 0 itself, with no step added first, just as after a
    // fresh Play.
    animation->Rewind("Swing");
    world.RunFrames(1, kStep);
    EXPECT_EQ(animation->GetState("Swing")->time, 0.0f);
    animation->Play("Close");
    EXPECT_FALSE(animation->IsPlaying("Swing"));
    EXPECT_TRUE(animation->IsPlaying("Close"));
}

TEST_F(AnimationPlayerTest, LoopsRunOnWithEventsOncePerLoop) {
    animation->Play("Swing");
    world.RunFrames(1 + 20, kStep);  // 2.5 s
    EXPECT_TRUE(animation->isPlaying());
    // 2.5 s is halfway through the third loop, where x is 2 * 0.5 = 1. Creak came at 0.5, 1.5 and
    // 2.5 s, the last on the final frame.
    EXPECT_EQ(PanelX(), 1.0f);
    EXPECT_EQ(script->creaks, 3);
}

TEST_F(AnimationPlayerTest, SpeedAndWrapModeArePerClip) {
    struct Case {
        WrapMode mode;
        float speed;
        float panelAfter1500ms;
        bool playing;
    };
    // Twelve steps are 1.5 s. PingPong at speed 1 is then halfway back, at 0.5; at speed 0.5 it is
    // still on the way out, at 0.75. Default falls back on the clip's own loop flag, which Open
    // leaves off, so it ends like Once.
    const Case cases[] = {
        {WrapMode::Once, 1.0f, 1.0f, false},     {WrapMode::ClampForever, 1.0f, 1.0f, true},
        {WrapMode::Loop, 1.0f, 0.5f, true},      {WrapMode::PingPong, 1.0f, 0.5f, true},
        {WrapMode::PingPong, 0.5f, 0.75f, true}, {WrapMode::Default, 2.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.speed);
        AnimationState& open = *animation->GetState("Open");
        open.wrapMode = c.mode;
        open.speed = c.speed;
        // The previous row may have left Open playing, and Play does not restart a playing clip,
        // so Stop takes it back to time 0 first.
        animation->Stop();
        animation->Play("Open");
        world.RunFrames(1 + 12, kStep);
        EXPECT_EQ(PanelX(), c.panelAfter1500ms);
        EXPECT_EQ(animation->isPlaying(), c.playing);
    }
}

TEST_F(AnimationPlayerTest, StopKeepsThePoseAndRewinds) {
    animation->Play("Open");
    world.RunFrames(1 + 2, kStep);
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animation->GetState("Open")->time, 0.0f);
    world.RunFrames(2, kStep);
    // Stop resets the time but writes no pose, so x stays where two steps had put it.
    EXPECT_EQ(PanelX(), 0.25f);
}

TEST_F(AnimationPlayerTest, CrossFadeBlendsIntoTheNewClip) {
    // Open would otherwise stop at 1 s; clamped, it keeps playing at x = 1 and gives the fade
    // something to blend from.
    animation->GetState("Open")->wrapMode = WrapMode::ClampForever;
    animation->Play("Open");
    world.RunFrames(1 + 8, kStep);
    ASSERT_EQ(PanelX(), 1.0f);
    animation->CrossFade("Close", 0.5f);
    world.RunFrames(1, kStep);  // Close starts (at 1) weighing 0.25, Open 0.75
    EXPECT_EQ(PanelX(), 1.0f);
    world.RunFrames(2, kStep);  // Close at 0.25 s (0.75) weighs 0.75
    EXPECT_NEAR(PanelX(), 0.25f * 1.0f + 0.75f * 0.75f, 1e-5f);
    // The fade weight grows by 0.125 / 0.5 = 0.25 a frame, so this fourth frame brings it to 1.
    // Open drops out, and Close alone at 0.375 s gives 0.625.
    world.RunFrames(1, kStep);
    EXPECT_FALSE(animation->IsPlaying("Open"));
    EXPECT_TRUE(animation->IsPlaying("Close"));
    EXPECT_NEAR(PanelX(), 0.625f, 1e-5f);
}

TEST_F(AnimationPlayerTest, AnUnknownClipIsRefusedWithAWarning) {
    EXPECT_FALSE(animation->Play("Explode"));
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "no clip 'Explode'"));
    EXPECT_EQ(animation->GetState("Explode"), nullptr);
    EXPECT_EQ(animation->GetClipCount(), 3);
}

TEST(AnimationAutoPlayTest, TheDefaultClipPlaysWhenFirstEnabled) {
    TestWorld world;
    std::string error;
    auto controller = AnimationAssets::Parse(kDoor, "door", error);
    GameObject& fan = MakeRig("Fan", {"Panel"});
    // The last argument names the default clip. It starts inside AddComponent, before a frame has
    // run.
    Animation& animation = fan.AddComponent<Animation>(
        std::shared_ptr<const AnimationClipLibrary>(controller, &controller->library), "Swing");
    EXPECT_TRUE(animation.IsPlaying("Swing"));
    animation.Stop();
    fan.SetActive(false);
    fan.SetActive(true);
    EXPECT_FALSE(animation.isPlaying()) << "only the first enable plays it";
}

}  // namespace
