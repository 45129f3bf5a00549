/*
 * Follows a hit from a body part to the agent's health. A HitBox multiplies direct hits by its
 * factor, hands them to the health it found above it and sums them for the current frame. That
 * sum, in the frame of death, decides whether DismembermentScript tears the part. Head hits are
 * also announced, through the badge hook in the campaign and through the match manager in a
 * free-for-all. The last test turns from hand-built agents to the registered soldier templates.
 */
#include <memory>
#include <string>
#include <vector>

#include "ai/health/DismembermentScript.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Templates.h"
#include "scenes/SoldierTemplates.h"
#include "tests/ai/health/HealthFixture.h"

namespace {

using CombatAI::AIHooks;
using CombatAI::DismembermentScript;
using CombatAI::HealthScript;
using CombatAI::HitBox;
using namespace health_test;

class HitBoxTest : public HealthWorld {
protected:
    int badges = 0;
    // Loads no level, since the mode differs from test to test; each calls Play itself.
    void SetUp() override {
        // The hook is shared by the whole program, so every test installs its own, counting into
        // its own badges.
        AIHooks::showHeadShot = [this] { ++badges; };
    }
};

TEST_F(HitBoxTest, ThePlayersHitsAreMultipliedAndEveryHeadHitEarnsTheCampaignBadge) {
    Play(LevelSelectionNew::ASSAULT);
    Campaign();
    HealthScript& soldier = Agent();
    HitBox& head = Part(soldier, "Head", 2.0f);
    HitBox& leg = Part(soldier, "Leg", 0.5f);
    head.Damage(10.0f, RaycastHit{});
    head.Damage(10.0f, RaycastHit{});
    leg.Damage(10.0f, RaycastHit{});
    // The factors are 2 for the head and 0.5 for the leg, so three hits of 10 cost 20, 20 and 5
    // and leave 55.
    EXPECT_EQ(soldier.health, 100.0f - 20.0f - 20.0f - 5.0f);
    EXPECT_EQ(badges, 2);
}

TEST_F(HitBoxTest, NoBadgeOutsideTheCampaign) {
    Play(LevelSelectionNew::MULTIPLAYER);
    Match();
    HitBox& head = Part(Agent(), "Head", 2.0f);
    head.Damage(10.0f, RaycastHit{});
    EXPECT_EQ(badges, 0);
}

TEST_F(HitBoxTest, AHitIsAppliedOnceAndOnlyToTheLiving) {
    Play(LevelSelectionNew::ASSAULT);
    HealthScript& soldier = Agent();
    HitBox& chest = Part(soldier, "Chest");
    chest.Damage(10.0f, RaycastHit{});
    EXPECT_EQ(soldier.health, 90.0f);
    // No frame runs after this, so the box itself must refuse a hit at zero health; otherwise the
    // value would fall to -10.
    soldier.health = 0.0f;
    chest.Damage(10.0f, RaycastHit{});
    EXPECT_EQ(soldier.health, 0.0f);
}

TEST_F(HitBoxTest, ThePlayersPlainHitsShowTheMatchHeadShotTextOncePerPart) {
    Play(LevelSelectionNew::FREEFORALL);
    RecordingMatch& match = Match();
    // Health enough to outlast all five hits, which take 80 together.
    HealthScript& bot = Agent({.name = "Bot", .health = 1000.0f});
    HitBox& head = Part(bot, "Head", 2.0f);
    HitBox& jaw = Part(bot, "Jaw", 1.5f);
    HitBox& chest = Part(bot, "Chest");
    // Head and jaw both come twice, yet only the first hit on each shows the text, giving 2 and
    // not 4. The chest, with a factor of 1, shows none.
    for (HitBox* part : {&head, &head, &jaw, &chest, &jaw})
        part->Damage(10.0f);
    EXPECT_EQ(match.headShotTextsShown, 2);
    EXPECT_EQ(match.headShot, 2);
    EXPECT_EQ(bot.health, 1000.0f - 20.0f - 20.0f - 15.0f - 10.0f - 15.0f);
}

TEST_F(HitBoxTest, ABotsBulletIsMultipliedAndKeepsItsShootersNumbers) {
    Play(LevelSelectionNew::MULTIPLAYER);
    RecordingMatch& match = Match();
    match.matchStarted = true;
    HealthScript& bot = Agent({.name = "Crow", .health = 50.0f});
    bot.statIndex = 4;
    HitBox& head = Part(bot, "Head", 2.0f);
    // Hawk arrives with 3 kills, 1 death and a score of 6. The kill makes that 4, 1 and 8, as the
    // row below expects.
    head.Damage(nullptr, 30.0f, 1, 2, "Hawk", 3, 1, 6, 1);
    EXPECT_TRUE(bot.dead);
    // Looks at the last call only: the shooter's row must come after whatever else the death
    // reports.
    EXPECT_EQ(match.calls.back(), "UpdateStatsWindow 1/2 Hawk 4/1/8");
    // The full 30 x 2 is kept, even though the bot had only 50 left.
    EXPECT_EQ(head.DamageTakenThisFrame(), 60.0f);
}

TEST_F(HitBoxTest, APartWithoutAHealthIgnoresEveryHit) {
    Play(LevelSelectionNew::MULTIPLAYER);
    Match();
    GameObject& crate = GameObject::Create("Crate Lid");
    // Nothing on or above the crate has a health, so each way of hitting must return early, before
    // the frame's sum grows.
    HitBox& lid = crate.AddComponent<HitBox>();
    lid.Damage(10.0f, RaycastHit{});
    lid.Damage(10.0f);
    lid.Damage(nullptr, 10.0f, 1, 0, "Hawk", 0, 0, 0, 1);
    lid.SingleHitBoxDamage(10.0f);
    EXPECT_EQ(lid.DamageTakenThisFrame(), 0.0f);
}

TEST_F(HitBoxTest, APartKnowsItsAgentsTeamAndHealth) {
    Play(LevelSelectionNew::MULTIPLAYER);
    HealthScript& bot = Agent({.team = 1});
    // No frame runs between this and the checks, so the box must have its agent as soon as it is
    // made.
    HitBox& hand = Part(bot, "Hand");
    EXPECT_EQ(hand.teamID, 1);
    EXPECT_EQ(hand.myScript.get(), &bot);
}

TEST_F(HitBoxTest, TheDamageOfAFrameIsForgottenInTheNext) {
    Play(LevelSelectionNew::ASSAULT);
    HitBox& head = Part(Agent({.health = 1000.0f}), "Head", 2.0f);
    head.Damage(10.0f);
    head.Damage(5.0f);
    // The multiplied hits add up: (10 + 5) x 2 = 30.
    EXPECT_EQ(head.DamageTakenThisFrame(), 30.0f);
    world.RunFrames(1);
    EXPECT_EQ(head.DamageTakenThisFrame(), 0.0f);
}

TEST_F(HitBoxTest, AForceVectorPushesThePartOneFrameLater) {
    Play(LevelSelectionNew::ASSAULT);
    HealthScript& soldier = Agent();
    GameObject& arm = Child(soldier.gameObject(), "Arm");
    // Put on before the hit box, so the body is already there when the box wakes. Part is not
    // used, as it adds no Rigidbody.
    auto& body = arm.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    HitBox& part = arm.AddComponent<HitBox>();
    part.AddForceVector(Vector3(0, 0, 4));
    // The push is held back, so nothing moves within the call itself.
    EXPECT_EQ(body.velocity(), Vector3::zero);
    world.RunFor(0.1);
    // The speed ends at the vector's own length, so the push comes once and is not repeated over
    // the frames of the 0.1 s.
    EXPECT_NEAR(body.velocity().z, 4.0f, 0.01f);
}

// A dying soldier whose head took `headDamage` in the frame it died.
class DismembermentTest : public HitBoxTest {
protected:
    std::shared_ptr<Material> torn = std::make_shared<Material>();
    DismembermentScript* tear = nullptr;
    MeshRenderer* skin = nullptr;
    GameObject* spawn = nullptr;

    // Returns a soldier that is still alive; the test deals the killing hit. With 40 health and a
    // head factor of 2, 20 points on the head are enough. It must run before tear, skin or spawn
    // is used, as they are null until then.
    HealthScript& Dying() {
        Play(LevelSelectionNew::FREEFORALL);
        Match();
        // The effect is given by name, so a template of that name must exist before the soldier
        // dies.
        Templates::Register("Wound", []() -> GameObject& { return GameObject::Create("Wound"); });
        HealthScript& soldier = Agent({.withCore = true, .health = 40.0f});
        HitBox& head = Part(soldier, "Head", 2.0f);
        skin = &head.gameObject().AddComponent<MeshRenderer>();
        spawn = &Child(head.gameObject(), "Wound Spawn");
        // Moved off the head's origin, so a wound placed at the head instead of the spawn would
        // show.
        spawn->transform().SetLocalPosition(Vector3(0, 0.2f, 0));
        tear = &soldier.gameObject().AddComponent<DismembermentScript>();
        tear->myHitBox = &head;
        // Compared with the multiplied damage of the frame, not with the raw hit.
        tear->damageMinimum = 30.0f;
        tear->materialSet = {torn};
        tear->myRenderer = skin;
        tear->effect = "Wound";
        tear->effectSpawn = &spawn->transform();
        tear->shouldParentEffectToSpawn = true;
        return soldier;
    }
};

TEST_F(DismembermentTest, AHeavyHitInTheFrameOfDeathTearsThePart) {
    HealthScript& soldier = Dying();
    // Another part with "Head" in its name that takes no hit; the tear must go by the box it was
    // given.
    Part(soldier, "Head Armour");
    tear->myHitBox->Damage(25.0f);  // 50 on the head
    // 50 is above both the 40 health and the minimum of 30.
    ASSERT_TRUE(soldier.dead);
    ASSERT_EQ(skin->sharedMaterials().size(), 1u);
    EXPECT_EQ(skin->sharedMaterials()[0], torn);
    ASSERT_EQ(spawn->transform().childCount(), 1);
    Transform& wound = *spawn->transform().GetChild(0);
    EXPECT_EQ(wound.position(), spawn->transform().position());
}

TEST_F(DismembermentTest, AKillByLightHitsLeavesThePartWhole) {
    HealthScript& soldier = Dying();
    tear->myHitBox->Damage(12.0f);  // 24 on the head
    // Starts a new sum. Without it the two hits would make 48, enough to tear the part.
    world.RunFrames(1);
    tear->myHitBox->Damage(12.0f);  // this frame's 24 is below the minimum
    ASSERT_TRUE(soldier.dead);
    EXPECT_NE(skin->sharedMaterials()[0], torn);
    EXPECT_EQ(spawn->transform().childCount(), 0);
}

TEST(SoldierTemplateHitBoxes, EverySoldierIsHitThroughItsHeadTrunkAndLimbs) {
    TestWorld world;
    // Set directly, as this test has no fixture and loads no scene.
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    SoldierTemplates::Register();
    for (const char* kind : {SoldierTemplates::kCampaignSoldier, SoldierTemplates::kAlly,
                             SoldierTemplates::kRifleBotTeam2, SoldierTemplates::kRoyaleBot}) {
        GameObject* soldier = Instantiate(kind, Vector3::zero, Quaternion::identity);
        ASSERT_NE(soldier, nullptr) << kind;
        std::vector<HitBox*> parts;
        soldier->GetComponentsInChildren<HitBox>(parts);
        HealthScript* health = soldier->GetComponent<HealthScript>();
        int heads = 0;
        for (HitBox* part : parts) {
            EXPECT_EQ(part->gameObject().layer, 0) << kind;  // where the player's shots look for them
            EXPECT_EQ(part->gameObject().tag, "HitBox") << kind;
            EXPECT_NE(part->gameObject().GetComponent<Collider>(), nullptr) << kind;
            EXPECT_EQ(part->myScript.get(), health) << kind;
            // Adds 1 for a factor above 1, which is how a head is told from the other parts.
            heads += part->damageMultiplyer > 1.0f;
        }
        EXPECT_EQ(heads, 1) << kind;
        EXPECT_GE(parts.size(), 7u) << kind << ": head, trunk, arms and legs";
        // Removed at once, so the next kind does not share the origin with this one.
        Object::DestroyImmediate(soldier);
    }
}

}  // namespace
