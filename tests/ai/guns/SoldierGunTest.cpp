/*
 * Arms full soldier templates through SoldierGun and checks the result from the model list up to a
 * real exchange of fire. The templates and SoldierGun are registered first, then ArmedSoldier
 * instantiates a soldier by name and adds the gun during the instantiation. From there the
 * soldiers act on their own senses: the tests do not engage a target, but run the world and read
 * the recorded hurts.
 */
#include <gtest/gtest.h>

#include <set>

#include "ai/explosions/ExplosionScript.h"
#include "ai/grenades/GrenadeScript.h"
#include "ai/guns/GunScript.h"
#include "ai/guns/RotateToAimGunScript.h"
#include "ai/guns/SoldierGun.h"
#include "botmatch/MultiPlayerManager.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/SoldierTemplates.h"
#include "tests/ai/guns/GunRange.h"
#include "tests/support/TestWorld.h"

namespace {

using CombatAI::GunScript;
using namespace gun_range;

// Places a soldier of the named template, turned by yaw degrees, and arms it in the callback that
// receives the new root.
GameObject& ArmedSoldier(const char* kind, const Vector3& at, float yaw) {
    GameObject* soldier = Instantiate(kind, at, Quaternion::Euler(0, yaw, 0), nullptr,
                                      [](GameObject& root) { ASSERT_TRUE(SoldierGun::Add(root)); });
    EXPECT_NE(soldier, nullptr);
    return *soldier;
}

TEST(SoldierGunTest, AnArmedSoldierCarriesTheGunModelsWithTheirMuzzlesAndIsAimedAtByTheChest) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::ASSAULT);
    ai_test::Floor();
    SoldierTemplates::Register();
    SoldierGun::Register();
    GameObject& soldier = ArmedSoldier(SoldierTemplates::kCampaignSoldier, Vector3::zero, 0);
    GunScript* gun = soldier.GetComponent<GunScript>();
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->WeaponContainer->childCount(), 25);
    for (int i = 0; i < 25; ++i) {
        Transform& model = *gun->WeaponContainer->GetChild(i);
        // A model needs at least two children for its muzzle parts.
        ASSERT_GE(model.childCount(), 2) << i;
        // One model is shown and the rest are hidden, and GetCurrentGun below must name that same
        // model.
        EXPECT_EQ(model.gameObject().activeSelf(), i == SoldierGun::kDefaultGun) << i;
    }
    EXPECT_EQ(gun->GetCurrentGun(), gun->WeaponContainer->GetChild(SoldierGun::kDefaultGun));
    auto* senses = soldier.GetComponent<CombatAI::TargetScript>();
    // The soldier stands at the origin, so 1.4 is the height of the aim point above its feet.
    EXPECT_NEAR(senses->targetObjectTransform->position().y, 1.4f, 0.01f);
    EXPECT_NE(soldier.GetComponent<CombatAI::RotateToAimGunScript>(), nullptr);
}

TEST(SoldierGunTest, ABodyWithoutAGunHandIsLeftUnarmed) {
    TestWorld world;
    GameObject& bare = GameObject::Create("Bare");
    EXPECT_FALSE(SoldierGun::Add(bare));
    // A refused body gets no gun component at all, so nothing half set up stays on it.
    EXPECT_EQ(bare.GetComponent<GunScript>(), nullptr);
}

TEST(SoldierGunTest, TwoTeamsOfArmedBotsShootEachOther) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::MULTIPLAYER);
    ai_test::Floor();
    GameObject::Create("Match").AddComponent<MultiPlayerManager>();
    SoldierTemplates::Register();
    SoldierGun::Register();
    Recorder recorder;
    recorder.Install();
    ArmedSoldier(SoldierTemplates::kRifleBotTeam1, Vector3(0, 0, -8), 0);
    // Turned by 180 degrees to face the first bot, 16 m away.
    ArmedSoldier(SoldierTemplates::kRifleBotTeam2, Vector3(0, 0, 8), 180);
    world.RunFor(12.0);
    std::set<int> shooters;
    for (const Hurt& h : recorder.hurts)
        shooters.insert(h.shooterTeam);
    // Comparing the whole set demands hits from both teams and rules out a hurt credited to any
    // other team number.
    EXPECT_EQ(shooters, (std::set<int>{1, 2}));
}

}  // namespace

namespace {

TEST(SoldierGunTest, AnArmedBotLobsAGrenadeAtThePlayerWhoseBlastHurtsThePlayerOnce) {
    TestWorld world;
    // Grenades stay locked without this entry, so it is written before the bot is built.
    PlayerPrefs::SetInt("levelUnlocked-3", 1);
    ai_test::Controller(LevelSelectionNew::MULTIPLAYER);
    ai_test::Floor();
    SoldierTemplates::Register();
    SoldierGun::Register();
    Recorder recorder;
    recorder.Install();
    // At 14 m the player is neither as near as 8 m nor as far as 60 m, distances at which the gun
    // tests expect no throw.
    CombatAI::TargetScript& rig = ai_test::PlayerRig(1, Vector3(0, 0, 14));
    rig.gameObject().AddComponent<FPSPlayer>();
    GameObject& bot = ArmedSoldier(SoldierTemplates::kRifleBotTeam2, Vector3::zero, 0);
    GunScript& gun = *bot.GetComponent<GunScript>();
    // Certain odds take chance out of the throw, so the 15 s below need only cover readiness and
    // flight.
    gun.oddsToSecondaryFire = 1.0f;
    bool thrown = false;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // Grenades are looked for on every check and the sighting is remembered, because the
            // grenade may be gone by the time its explosion exists.
            thrown = thrown || !FindObjectsOfType<CombatAI::GrenadeScript>().empty();
            return !FindObjectsOfType<CombatAI::ExplosionScript>().empty();
        },
        15.0));
    EXPECT_TRUE(thrown);
    // Gives the blast a moment to deal its damage before the hurts are counted.
    world.RunFrames(2);
    // The bullets hurt for a few points each; the blast once, for its whole damage.
    int blasts = 0;
    // A damage of exactly 200 marks the blast among the bullet hits. The sum must be 1, so a
    // second hurt from the same explosion would fail the test.
    for (const Hurt& h : recorder.hurts)
        blasts += h.player && h.damage == 200.0f;
    EXPECT_EQ(blasts, 1);
}

}  // namespace
