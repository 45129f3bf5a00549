// The scripted sniper and a mark past his rifle's reach: he steps toward it until it is within reach
// and holds there, and on a lookout he walks up to its edge but never over it.
#include <gtest/gtest.h>

#include "ai/senses/TargetScript.h"
#include "autoplay/ScriptedPlayer.h"
#include "autoplay/SniperReach.h"
#include "foundation/SaveManager.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiEventSystem.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

// The rifle reaches this far; the mark stands well beyond it, down the level's west side.
constexpr float kReach = 10.0f;
const Vector3 kMarkOffset{-17.0f, 0.0f, 0.0f};

class SniperReachTest : public PlayerTestWorld {
protected:
    InputSystem inputSystem;
    UiEventSystem uiEvents;
    CombatAI::TargetScript* mark = nullptr;

    /// The test level in Sniper mode with the mark, played by the scripted player; with a lookout,
    /// the player starts on a block 3 m high whose edge is 5 m toward the mark.
    void Start(bool lookout) {
        PlayerRig::Register();
        LevelSelectionNew::modeSelection = LevelSelectionNew::SNIPER;
        SceneManager::RegisterScene("SniperReachTest", [lookout] {
            TestLevel::Build();
            const Vector3 spawn = TestLevel::kSpawnPoint;
            if (lookout) {
                GameObject& block = GameObject::Create("Lookout");
                block.transform().SetPosition(spawn + Vector3{-2.0f, 1.5f, 0.0f});
                block.AddComponent<BoxCollider>().SetSize({6.0f, 3.0f, 4.0f});
                FindObjectOfType<FPSPlayer>()->transform().root().SetPosition(spawn +
                                                                              Vector3{0.0f, 3.0f, 0.0f});
            }
            GameObject& body = GameObject::Create("Dummy Enemy");
            body.transform().SetPosition(spawn + kMarkOffset);
            body.AddComponent<BoxCollider>().SetSize({0.6f, 1.8f, 0.6f});
            body.GetComponent<BoxCollider>()->SetCenter({0.0f, 0.9f, 0.0f});
            body.AddComponent<CombatAI::TargetScript>().myTeamID = 2;
            Physics::SyncTransforms();
        });
        ASSERT_TRUE(world.LoadScene("SniperReachTest"));
        player = FindObjectOfType<FPSPlayer>();
        ASSERT_NE(player, nullptr);
        mark = GameObject::Find("Dummy Enemy")->GetComponent<CombatAI::TargetScript>();
        SaveManager::Bootstrap().state.autoShoot = 0;
        ScriptedPlayer::Install();
        Weapon().bulletsLeft = 30;
        Weapon().ammo = 90;
        Weapon().range = kReach;
    }
    float MarkDistance() const {
        return Vector3::Distance(player->mainCamTransform->position(), EnemyPicker::AimPoint(*mark));
    }
};

TEST_F(SniperReachTest, AMarkPastTheRiflesReachIsWalkedTowardUntilItIsWithinReach) {
    Start(false);
    ASSERT_TRUE(SniperReach::OutOfReach(*player, MarkDistance()));
    bool fired = false;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            fired = fired || player->InputComponent->fireHold;
            return fired;
        },
        10.0))
        << "he fires once the mark is within reach";
    world.RunFor(2.0);
    EXPECT_LE(MarkDistance(), kReach);
    EXPECT_GT(MarkDistance(), kReach - 2.0f)
        << "he holds where the rifle reaches, not walking up to the mark";
}

TEST_F(SniperReachTest, OnALookoutHeStepsUpToItsEdgeButNeverOverIt) {
    Start(true);
    const Vector3 start = player->transform().position();
    ASSERT_GT(start.y, 3.0f);
    world.RunFor(6.0);
    const Vector3 now = player->transform().position();
    EXPECT_LT(now.x, start.x - 2.0f) << "he walked toward the edge";
    EXPECT_GT(now.x, start.x - 5.0f) << "the edge is 5 m off";
    EXPECT_GT(now.y, 3.0f) << "still on the lookout";
    EXPECT_TRUE(SniperReach::OutOfReach(*player, MarkDistance()));
}

}  // namespace
