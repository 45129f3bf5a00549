// The barrel shooter: shots onto the barrel, silent from the one that finds it worn through, the
// blast's sound once, damage only to what can blow up, and a stop when the barrel is gone.
#include <gtest/gtest.h>

#include <vector>

#include "campaign/cutscenes/BarrelCutScene.h"
#include "campaign/cutscenes/CutSceneHooks.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "player/weapons/hits/ExplosiveObject.h"
#include "tests/support/TestWorld.h"

namespace {

// The hook set in the constructor holds a pointer to this Range, so an instance must stay where it
// was built while shots are fired.
struct Range {
    TestWorld world;
    GameObject* barrel = nullptr;
    ExplosiveObject* explosive = nullptr;
    BarrelCutScene* shooter = nullptr;
    std::vector<float> hitPointsSeen;

    explicit Range(bool explosiveBarrel, int layer = 11) {
        barrel = &GameObject::Create("Barrel");
        barrel->layer = layer;
        barrel->transform().SetPosition({0.0f, 1.0f, 10.0f});
        barrel->AddComponent<BoxCollider>().SetSize({1.0f, 1.2f, 1.0f});
        if (explosiveBarrel) {
            explosive = &barrel->AddComponent<ExplosiveObject>();
            explosive->hitPoints = 10.0f;
        }
        // The earlier hook is kept and still gives the answer; the wrapper just notes the hit
        // points a shot finds. An object without hit points yields an empty optional and is not
        // noted.
        auto hitPoints = CutSceneHooks::explosiveHitPoints;
        CutSceneHooks::explosiveHitPoints = [this, hitPoints](GameObject& object) {
            std::optional<float> left = hitPoints(object);
            if (left) hitPointsSeen.push_back(*left);
            return left;
        };
        auto& holder = GameObject::Create("Scripted Shooter");
        // The shooter stands 0.3 to the side of the barrel's line, so he has to turn towards
        // negative x to face it. With inaccuracy at zero the shots do not scatter past it.
        holder.transform().SetPosition({0.3f, 1.0f, 0.0f});
        shooter = &holder.AddComponent<BarrelCutScene>();
        shooter->target = &barrel->transform();
        shooter->inaccuracy = 0.0f;
    }
};

TEST(BarrelCutSceneTest, ShotsGoSilentFromTheOneThatFindsTheBarrelWornThroughAndItsBlastSoundsOnce) {
    Range range(true);
    // Twelve shots a second: 10 hit points take three shots of 4, the fourth finds it at -2.
    range.world.RunFor(3.0 / 12.0 - 0.01);
    EXPECT_EQ(range.explosive->hitPoints, -2.0f);
    EXPECT_TRUE(range.shooter->isBulletAllowed);
    EXPECT_TRUE(range.shooter->once);
    // The first run ended at 0.24 s, just short of the fourth shot at 0.25 s. Another twelfth of a
    // second reaches about 0.32 s, past the fourth shot and before the fifth at 0.33 s.
    range.world.RunFor(1.0 / 12.0);
    EXPECT_FALSE(range.shooter->isBulletAllowed);
    EXPECT_FALSE(range.shooter->once) << "the blast has sounded";
    // The hook's notes serve as a shot counter here, since silent shots no longer show in
    // isBulletAllowed or once.
    const std::size_t shots = range.hitPointsSeen.size();
    range.world.RunFor(0.5);
    EXPECT_GT(range.hitPointsSeen.size(), shots) << "later shots still strike";
    EXPECT_FALSE(range.shooter->isBulletAllowed);
    EXPECT_EQ(range.shooter->transform().forward().x < 0.0f, true) << "the shooter turned onto the barrel";
}

// Half a second is about six shots, none of which finds an ExplosiveObject. That must neither
// silence the shooter nor switch him off.
TEST(BarrelCutSceneTest, AStruckPropWithoutAnExplosiveOnThePlayersLayerIsLeftAlone) {
    Range range(false);
    range.world.RunFor(0.5);
    EXPECT_TRUE(range.shooter->isBulletAllowed);
    EXPECT_TRUE(range.shooter->enabled());
}

TEST(BarrelCutSceneTest, OnlyABarrelOnThePlayersLayerTakesTheShotsDamage) {
    Range range(true, 0);
    range.world.RunFor(0.5);
    EXPECT_EQ(range.explosive->hitPoints, 10.0f);
}

// The two stops are separate: StopBulets clears isBulletAllowed, while losing the target disables
// the component itself.
TEST(BarrelCutSceneTest, TheShooterStopsWhenTheBarrelIsGoneAndTheStopEventSilencesIt) {
    Range range(true);
    range.world.RunFrames(2);
    range.shooter->StopBulets();
    EXPECT_FALSE(range.shooter->isBulletAllowed);
    GameObject::Destroy(*range.barrel);
    range.world.RunFor(0.2);
    EXPECT_FALSE(range.shooter->enabled());
}

// A yaw of 90 degrees makes the object face positive x, so two seconds backwards end at x = -2.
// Movement along the world's axes instead of its own would show up in z.
TEST(BarrelCutSceneTest, ABackwardsMoverDriftsOneUnitPerSecondAgainstItsFacing) {
    TestWorld world;
    auto& dolly = GameObject::Create("Dolly");
    dolly.transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    dolly.AddComponent<MoveBackwards>();
    world.RunFor(2.0);
    EXPECT_NEAR(dolly.transform().position().x, -2.0f, 0.05f);
    EXPECT_NEAR(dolly.transform().position().z, 0.0f, 1e-3f);
}

}  // namespace
