// The helicopter intro's physical part: the hang from the rope, and the trigger zones the soldier
// passes, each answering his first pass only, the last one ending the intro a second later.
#include <gtest/gtest.h>

#include "campaign/cutscenes/DetectCollision.h"
#include "campaign/cutscenes/Fade.h"
#include "campaign/screens/SceneStart.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

namespace {

// The soldier waits at a height of 20, far above the zones at height 0, and without gravity he
// stays there. The camera and the gameplay object start switched off, so a zone's effect is
// visible as an activation.
struct Zones {
    TestWorld world;
    GameObject* soldier = nullptr;
    Rigidbody* body = nullptr;
    GameObject* closeUp = nullptr;
    GameObject* gameplay = nullptr;
    SceneStart* start = nullptr;

    Zones() {
        soldier = &GameObject::Create("Intro Soldier");
        soldier->tag = "Player";
        soldier->transform().SetPosition({0.0f, 20.0f, 0.0f});
        soldier->AddComponent<CapsuleCollider>();
        body = &soldier->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        closeUp = &GameObject::Create("Close Up Camera");
        closeUp->SetActive(false);
        gameplay = &GameObject::Create("Gameplay");
        gameplay->SetActive(false);
        start = &GameObject::Create("Scene Start").AddComponent<SceneStart>();
        start->Gameplay = gameplay;
    }

    // The tag tells the zone which part it plays, so the role string must be one that
    // DetectCollision knows. All zones get the same camera and scene whatever their role. The box
    // reaches 2 m from its centre in each direction.
    DetectCollision& Zone(const char* role, const Vector3& at) {
        auto& zone = GameObject::Create(role);
        zone.tag = role;
        zone.transform().SetPosition(at);
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetSize({4.0f, 4.0f, 4.0f});
        box.SetIsTrigger(true);
        auto& detect = zone.AddComponent<DetectCollision>();
        detect._playerModel = soldier;
        detect.closeUpCam = closeUp;
        detect.scene = start;
        return detect;
    }

    // The first 0.1 s gives physics time to notice the overlap, the second to notice that the
    // soldier has left. Without the way out, a second pass would not be a new entry. A pass takes
    // 0.2 s in all, which the timings below build on.
    void Pass(const Vector3& at) {
        soldier->transform().SetPosition(at);
        world.RunFor(0.1);
        soldier->transform().SetPosition({0.0f, 20.0f, 0.0f});
        world.RunFor(0.1);
    }
};

TEST(HeliIntroZonesTest, EachZoneAnswersTheFirstPassOnly) {
    Zones zones;
    zones.Zone("SwitchCam", {10.0f, 0.0f, 0.0f});
    zones.Pass({10.0f, 0.0f, 0.0f});
    EXPECT_TRUE(zones.closeUp->activeSelf());
    // The camera is switched off by hand, so that a second answer from the zone would switch it on
    // again and be seen.
    zones.closeUp->SetActive(false);
    zones.Pass({10.0f, 0.0f, 0.0f});
    EXPECT_FALSE(zones.closeUp->activeSelf()) << "a second pass does nothing";
}

// The tag is changed before the pass, while the zone still refers to this very object as its
// _playerModel. A stranger's pass must also leave isHere false, so it does not use up the zone's
// single answer.
TEST(HeliIntroZonesTest, OnlyThePlayersSoldierSetsAZoneOff) {
    Zones zones;
    zones.soldier->tag = "Untagged";
    DetectCollision& zone = zones.Zone("SwitchCam", {10.0f, 0.0f, 0.0f});
    zones.Pass({10.0f, 0.0f, 0.0f});
    EXPECT_FALSE(zones.closeUp->activeSelf());
    EXPECT_FALSE(zone.isHere);
}

TEST(HeliIntroZonesTest, TheSwingZoneSteadiesTheSoldierForHisJump) {
    Zones zones;
    zones.Zone("Swing", {-10.0f, 0.0f, 0.0f});
    zones.Pass({-10.0f, 0.0f, 0.0f});
    EXPECT_EQ(zones.body->collisionDetectionMode(), CollisionDetectionMode::Continuous);
    EXPECT_TRUE(zones.body->freezeRotation());
}

// The second counts from the entry, early in the pass. The pass and the first wait come to 0.9 s,
// when gameplay must still be off; the next 0.2 s reach 1.1 s, when it must be on and the intro
// stored as seen.
TEST(HeliIntroZonesTest, TheGroundZoneEndsTheIntroASecondLater) {
    Zones zones;
    zones.Zone("Dirt", {0.0f, 0.0f, 10.0f});
    zones.Pass({0.0f, 0.0f, 10.0f});
    EXPECT_FALSE(zones.gameplay->activeSelf());
    zones.world.RunFor(0.7);
    EXPECT_FALSE(zones.gameplay->activeSelf());
    zones.world.RunFor(0.2);
    EXPECT_TRUE(zones.gameplay->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("HasSeenScene"), 1);
}

// The zone is disabled 0.2 s into its countdown, and the run goes on to 1.7 s, well past the end.
// The pending finish has to be dropped, including the stored HasSeenScene.
TEST(HeliIntroZonesTest, AGroundZoneSwitchedOffBeforeItsSecondIsOverEndsNothing) {
    Zones zones;
    DetectCollision& zone = zones.Zone("Dirt", {0.0f, 0.0f, 10.0f});
    zones.Pass({0.0f, 0.0f, 10.0f});
    zone.SetEnabled(false);
    zones.world.RunFor(1.5);
    EXPECT_FALSE(zones.gameplay->activeSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey("HasSeenScene"));
}

// Switching the holder on hides the rope, so the models must be assigned before that.
// PlayHangingAnim then shows rope and camera, copies position and rotation from the hang point,
// and gives the soldier a Rigidbody.
TEST(HeliIntroZonesTest, TheHangPutsTheSoldierUnderTheRopeWithABodyOfHisOwn) {
    TestWorld world;
    auto& rope = GameObject::Create("Rope");
    auto& camera = GameObject::Create("Intro Camera");
    camera.SetActive(false);
    auto& soldier = GameObject::Create("Intro Soldier");
    auto& hangPoint = GameObject::Create("Hang Point");
    hangPoint.transform().SetPosition({3.0f, 12.0f, -4.0f});
    hangPoint.transform().SetRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    auto& holder = GameObject::Create("Intro Fade");
    holder.SetActive(false);
    auto& fade = holder.AddComponent<Fade>();
    fade._ropeModel = &rope;
    fade._camera = &camera;
    fade._playerModel = &soldier;
    fade._playerTransform = &hangPoint.transform();
    holder.SetActive(true);
    EXPECT_FALSE(rope.activeSelf()) << "no rope before the hang";
    fade.PlayHangingAnim();
    EXPECT_TRUE(rope.activeSelf());
    EXPECT_TRUE(camera.activeSelf());
    EXPECT_EQ(soldier.transform().position(), hangPoint.transform().position());
    EXPECT_LT(Quaternion::Angle(soldier.transform().rotation(), hangPoint.transform().rotation()), 0.01f);
    ASSERT_NE(soldier.GetComponent<Rigidbody>(), nullptr);
    // The soldier already has a Rigidbody from the first call, so the second must reuse it rather
    // than add another.
    fade.PlayHangingAnim();
    std::vector<Rigidbody*> bodies;
    soldier.GetComponents(bodies);
    EXPECT_EQ(bodies.size(), 1u) << "one body, however often the event comes";
}

}  // namespace
