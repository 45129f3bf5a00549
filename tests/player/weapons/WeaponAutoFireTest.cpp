/*
 * Checks automatic fire in three layers: the decision functions alone, a loaded weapon aiming at a
 * soldier's hit boxes, and the cover mode that stands the player up before firing. In the weapon
 * tests the aim is changed by switching hit boxes on and off, not by turning the weapon; frames
 * then run and the tests read the hit flags, the damage and the bullets left. isAutoFire is static
 * and shared by all weapons, so each of these tests sets it itself. The soldier's helpers work
 * only after LoadWithSoldier has created the boxes.
 */
#include <string>
#include <vector>

#include "ai/HealthScript.h"
#include "campaign/GameManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "player/weapons/WeaponBehaviorAim.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/player/weapons/WeaponTestWorld.h"

namespace {

// One row of the decision table. Apart from name and fires, the fields are copied into an
// AutoFireCase; team only changes the outcome in the MULTIPLAYER rows.
struct DecisionCase {
    const char* name;
    int mode;
    bool autoFire;
    int gunIndex;
    AimPart part;
    bool alive;
    int team;
    bool named;
    bool fires;
};

// The automatic shot by mode, the auto-shoot setting, the gun in hand and what the aim ray rests on.
TEST(WeaponAutoFireDecision, FiresOnlyWhereTheSettingTheGunAndTheTargetAgree) {
    constexpr int kAssault = LevelSelectionNew::ASSAULT;
    constexpr int kTdm = LevelSelectionNew::MULTIPLAYER;
    constexpr int kSniper = LevelSelectionNew::SNIPER;
    // The rows pin down which condition wins. With the setting on, gun 18 still fires and gun 19
    // does not. A matching name makes up for both a dead target and an excluded gun, but not for
    // the setting being off. Guns 26 and 27 need neither the setting nor a living target. Nothing
    // fires without a hit box under the ray, and in the bot match team 1 is spared even by gun 26.
    const std::vector<DecisionCase> cases = {
        {"assault gun on a living enemy", kAssault, true, 5, AimPart::Body, true, 2, false, true},
        {"last assault gun", kAssault, true, 18, AimPart::Head, true, 2, false, true},
        {"a sniper rifle waits for the player", kAssault, true, 20, AimPart::Head, true, 2, false, false},
        {"gun 19 waits too", kAssault, true, 19, AimPart::Body, true, 2, false, false},
        {"setting off", kAssault, false, 5, AimPart::Body, true, 2, false, false},
        {"dead enemy", kAssault, true, 5, AimPart::Body, false, 2, false, false},
        {"dead enemy, explosive name", kAssault, true, 20, AimPart::Body, false, 2, true, true},
        {"explosive name, setting off", kAssault, false, 5, AimPart::Body, true, 2, true, false},
        {"gun 26 fires with the setting off", kAssault, false, 26, AimPart::Body, true, 2, false, true},
        {"gun 27 fires with the setting off", kSniper, false, 27, AimPart::Head, true, 2, false, true},
        {"gun 26 even on a dead enemy", kAssault, false, 26, AimPart::Body, false, 2, false, true},
        {"no hit box under the ray", kAssault, true, 5, AimPart::None, true, 2, true, false},
        {"no hit box, gun 26", kAssault, false, 26, AimPart::None, true, 2, false, false},
        {"bot match, enemy team", kTdm, true, 5, AimPart::Body, true, 2, false, true},
        {"bot match, the player's team", kTdm, true, 5, AimPart::Body, true, 1, false, false},
        {"bot match, the player's team, gun 26", kTdm, false, 26, AimPart::Head, true, 1, false, false},
        {"team 1 outside the bot match", kAssault, true, 5, AimPart::Body, true, 1, false, true},
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        AutoFireCase frame;
        frame.mode = c.mode;
        frame.autoFire = c.autoFire;
        frame.gunIndex = c.gunIndex;
        frame.target = {c.part, c.alive, c.team};
        frame.namedTarget = c.named;
        EXPECT_EQ(AutoFireWanted(frame), c.fires);
    }
}

// The match is case-sensitive, and Null_2 is also found in the middle of a longer name.
TEST(WeaponAutoFireDecision, ExplosivesAndDummiesAreKnownByName) {
    EXPECT_TRUE(IsNamedAutoTarget("Explosive Barrel (3)"));
    EXPECT_TRUE(IsNamedAutoTarget("Null_2"));
    EXPECT_TRUE(IsNamedAutoTarget("Soldier Null_2 Spine"));
    EXPECT_FALSE(IsNamedAutoTarget("explosive"));
    EXPECT_FALSE(IsNamedAutoTarget("Null_3"));
    EXPECT_FALSE(IsNamedAutoTarget(""));
}

TEST(WeaponAutoFireDecision, AHeadIsWorthFiveTimesTheBaseDamage) {
    EXPECT_EQ(AimDamage(12, AimPart::Head), 60);
    EXPECT_EQ(AimDamage(12, AimPart::Body), 12);
    EXPECT_EQ(AimDamage(12, AimPart::None), 12);
}

// The rig's rifle in Assault with a soldier standing in the aim ray: a body box and, above it, a head box,
// both tagged as hit boxes under the soldier's health.
class WeaponAutoFireTest : public WeaponTestWorld {
protected:
    CombatAI::HealthScript* soldier = nullptr;
    GameObject* head = nullptr;
    GameObject* body = nullptr;
    // Gun 5 is one that the decision table lets fire by itself, so a test only sets this when it
    // wants another gun.
    int gunIndex = 5;

    void LoadWithSoldier(int mode = LevelSelectionNew::ASSAULT) {
        LoadArmed(mode);
        WeaponBehavior& weapon = Weapon();
        // Set before InitializeWeapon so that the weapon starts up with 12; the tests then expect
        // 12 on a body and 12 * 5 = 60 on a head.
        weapon.damage = 12;
        weapon.InitializeWeapon();
        // The lambda reads the fixture's member at each call, so the weapon sees whatever gunIndex
        // holds at that moment.
        weapon.selectedGunIndex = [this] { return gunIndex; };
        auto& root = GameObject::Create("Soldier");
        soldier = &root.AddComponent<CombatAI::HealthScript>();
        // Both boxes lie on the same ray, the head at 8 in front of the body at 9. With both
        // active the head would hide the body, so the body starts switched off and the tests keep
        // one active at a time.
        head = &HitBox(root, "Head", 8.0f);
        body = &HitBox(root, "Spine", 9.0f);
        body->SetActive(false);
    }

    // A hit box across the aim ray, `distance` along it.
    GameObject& HitBox(GameObject& owner, const char* name, float distance) {
        const WeaponBehavior& weapon = Weapon();
        const Vector3 origin = weapon.playerTransform->position() + Vector3::up * 0.8f;
        const Vector3 along = weapon.transform().forward();
        auto& box = GameObject::Create(name);
        box.tag = "HitBox";
        box.transform().SetParent(&owner.transform(), false);
        // A world position, set after parenting so that the parent cannot shift it afterwards.
        box.transform().SetPosition(origin + along * distance);
        // Turns the thin 0.2 side along the ray, which leaves the 2 by 2 face across it.
        box.transform().SetRotation(Quaternion::LookRotation(along, Vector3::up));
        box.AddComponent<BoxCollider>().SetSize({2.0f, 2.0f, 0.2f});
        // Moved or switched colliders are brought up to date at once, so the next ray cast already
        // meets them.
        Physics::SyncTransforms();
        return box;
    }

    void AimAtBody() {
        head->SetActive(false);
        body->SetActive(true);
        Physics::SyncTransforms();
    }
    void AimAway() {
        head->SetActive(false);
        body->SetActive(false);
        Physics::SyncTransforms();
    }
    // Counts from a clip of 30, so it is only meaningful while bulletsLeft has not been set
    // otherwise or refilled by a reload.
    int Fired() { return 30 - Weapon().bulletsLeft; }
};

TEST_F(WeaponAutoFireTest, AHeadUnderTheAimFiresByItselfAtFiveTimesTheDamage) {
    WeaponBehavior::isAutoFire = true;
    LoadWithSoldier();
    world.RunFor(0.55);
    const WeaponBehavior& weapon = Weapon();
    EXPECT_TRUE(weapon.IsHit);
    EXPECT_TRUE(weapon.IsHeadShot);
    EXPECT_EQ(weapon.hitbox.get(), head->GetComponent<BoxCollider>());
    EXPECT_EQ(weapon.damage, 60);
    // About one shot per fire-rate step of 0.1 s.
    EXPECT_GE(Fired(), 4);
    // In 0.55 s at one shot per 0.1 s, five or six shots are due; the bounds leave one more on
    // either side for frame timing.
    EXPECT_LE(Fired(), 7);
}

// Aiming off the head takes the factor away again: on the body the shot is worth the base damage, and so it
// is once the ray rests on nothing.
TEST_F(WeaponAutoFireTest, TheHeadFactorLastsOnlyWhileTheAimIsOnAHead) {
    WeaponBehavior::isAutoFire = true;
    LoadWithSoldier();
    world.RunFrames(2);
    ASSERT_EQ(Weapon().damage, 60);
    AimAtBody();
    world.RunFrames(2);
    EXPECT_FALSE(Weapon().IsHeadShot);
    EXPECT_TRUE(Weapon().IsHit);
    EXPECT_EQ(Weapon().damage, 12);

    // Back on the head first, so that the step from a head to nothing is tested separately from
    // the step from a head to a body.
    head->SetActive(true);
    body->SetActive(false);
    Physics::SyncTransforms();
    world.RunFrames(2);
    ASSERT_EQ(Weapon().damage, 60);
    AimAway();
    world.RunFrames(2);
    EXPECT_FALSE(Weapon().IsHit);
    EXPECT_FALSE(Weapon().IsHeadShot);
    EXPECT_EQ(Weapon().damage, 12);
}

// Put away while aiming at a head, the weapon comes back with its own damage, not the raised one.
TEST_F(WeaponAutoFireTest, AWeaponHolsteredOnAHeadIsDrawnWithItsOwnDamage) {
    WeaponBehavior::isAutoFire = true;
    LoadWithSoldier();
    world.RunFrames(2);
    ASSERT_EQ(Weapon().damage, 60);
    Weapon().SetEnabled(false);
    // Read without running a frame: disabling the weapon must itself restore the damage.
    EXPECT_EQ(Weapon().damage, 12);
    // With no box left under the ray, nothing can raise the damage again after the weapon is
    // drawn.
    AimAway();
    Weapon().SetEnabled(true);
    // Had the raised 60 been taken over as the base, the next head would count 5 * 60 = 300.
    EXPECT_EQ(Weapon().baseDamage, 12);
    world.RunFrames(2);
    EXPECT_EQ(Weapon().damage, 12);
}

struct ShotCase {
    const char* name;
    bool autoFire;
    int gunIndex;
    bool alive;
    bool fires;
};

// Runs some rows of the decision table through the real weapon, to show that the gun index and the
// soldier's health reach the decision.
TEST_F(WeaponAutoFireTest, TheGunAndTheSoldiersHealthDecideTheShot) {
    for (const ShotCase& c : {ShotCase{"sniper rifle", true, 20, true, false},
                              ShotCase{"gun 26, setting off", false, 26, true, true},
                              ShotCase{"assault gun, setting off", false, 5, true, false},
                              ShotCase{"dead soldier", true, 5, false, false}}) {
        SCOPED_TRACE(c.name);
        WeaponBehavior::isAutoFire = c.autoFire;
        gunIndex = c.gunIndex;
        // Loaded anew for each case, after isAutoFire and gunIndex are set. The bullet count has
        // to be back at 30, as the case after the firing gun 26 expects no shots.
        LoadWithSoldier();
        soldier->health = c.alive ? 100.0f : 0.0f;
        world.RunFor(0.5);
        EXPECT_EQ(Fired() > 0, c.fires) << Fired() << " shots";
        // Holds for all four cases, the dead soldier included: marking a hit box does not depend
        // on whether the weapon may fire.
        EXPECT_TRUE(Weapon().IsHit) << "the aim ray still marks the hit box";
    }
}

TEST_F(WeaponAutoFireTest, InTheBotMatchTheAimSparesThePlayersTeam) {
    WeaponBehavior::isAutoFire = true;
    LoadWithSoldier(LevelSelectionNew::MULTIPLAYER);
    soldier->teamID = 1;
    world.RunFor(0.5);
    EXPECT_EQ(Fired(), 0);
    // Changed on the same soldier without reloading the rig, so the weapon has to read the team
    // while it runs, not once at the start.
    soldier->teamID = 2;
    world.RunFor(0.5);
    EXPECT_GT(Fired(), 0);
}

TEST_F(WeaponAutoFireTest, TheCrosshairTurnsRedWhileTheWeaponFiresByItself) {
    WeaponBehavior::isAutoFire = false;
    LoadWithSoldier();
    ASSERT_NE(GameManager::Instance, nullptr);
    auto& crosshair = GameObject::Create("Crosshair").AddComponent<Image>();
    crosshair.SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Assigned after loading, because GameManager::Instance has to exist first.
    GameManager::Instance->crossHair = &crosshair;
    world.RunFrames(3);
    EXPECT_EQ(crosshair.color(), Color(1.0f, 1.0f, 1.0f, 1.0f)) << "no automatic shot, no red";
    // The soldier's head has been under the aim all along, so the setting alone causes the change
    // to red.
    WeaponBehavior::isAutoFire = true;
    world.RunFrames(1);
    EXPECT_EQ(crosshair.color(), Color(1.0f, 0.0f, 0.0f, 1.0f));
}

// Firing by itself at a soldier, frame after frame, the weapon's own frame allocates nothing.
TEST_F(WeaponAutoFireTest, AutoFireAtASoldierAllocatesNothing) {
    WeaponBehavior::isAutoFire = true;
    LoadWithSoldier();
    Weapon().hitObject = nullptr;
    Weapon().ammo = 999;
    // A clip this large rules out a reload during the warm-up and the measured frames.
    Weapon().bulletsPerClip = 999;
    Weapon().bulletsLeft = 900;
    // Two seconds of firing first, so that buffers which grow on first use have done so before
    // counting starts.
    world.RunFor(2.0);
    // Emptied so that the test backend's growing record of sounds does not add allocations to the
    // count.
    AudioSystem::Null()->ClearRecords();
    const int shotsBefore = WeaponBehavior::bulletCount;
    int counted = 0;
    for (int frame = 0; frame < 120; ++frame) {
        AllocationCounter::Start();
        // Only these two direct calls lie between Start and Stop. The world's own frame runs
        // outside them, so allocations made by the rest of the world are not counted.
        Weapon().Update();
        Weapon().LateUpdate();
        counted += static_cast<int>(AllocationCounter::Stop());
        world.RunFrames(1);
    }
    EXPECT_EQ(counted, 0);
    // Guards against a hollow pass: a weapon that stayed idle would allocate nothing either. 120
    // frames make two seconds, about 20 shots, and one may fall outside.
    EXPECT_GE(WeaponBehavior::bulletCount - shotsBefore, 19) << "it did fire, about every 0.1 s";
}

// The cover mode: on a hit box for 0.2 s the player stands up, at 0.3 s the fire button is held, and a look
// at anything else sends him back into cover with both delays started again.
class WeaponCoverAutoFireTest : public WeaponAutoFireTest {};

TEST_F(WeaponCoverAutoFireTest, OnTargetThePlayerStandsUpThenHoldsFireAndLookingAwayResets) {
    WeaponBehavior::isAutoFire = true;
    // Loads the weapon without a soldier, so head and body stay null and AimAtBody and AimAway
    // must not be called here.
    LoadArmed(LevelSelectionNew::COVERSTRIKE);
    WeaponBehavior& weapon = Weapon();
    // Measured from the root of the player's hierarchy, without the 0.8 rise that HitBox adds in
    // the other modes.
    const Vector3 origin = weapon.playerTransform->root().position();
    auto& target = GameObject::Create("Enemy Box");
    target.tag = "HitBox";
    target.transform().SetPosition(origin + weapon.transform().forward() * 6.0f);
    target.transform().SetRotation(Quaternion::LookRotation(weapon.transform().forward(), Vector3::up));
    target.AddComponent<BoxCollider>().SetSize({3.0f, 3.0f, 0.2f});
    Physics::SyncTransforms();
    // At his cover (not walking between covers).
    Input().coverCanMove = false;

    bool stoodUp = false, heldFire = false;
    float stoodAt = 0.0f, firedAt = 0.0f;
    const float began = Time::time;
    // The condition doubles as an observer: it is called as frames pass and notes the first time
    // each event is seen. Standing up is looked at first, and the run ends once fire is held or
    // after 2 s.
    world.RunUntil(
        [&] {
            if (!stoodUp && !Input().coverCanCrouch) {
                stoodUp = true;
                stoodAt = Time::time - began;
            }
            if (!heldFire && Input().fireHold) {
                heldFire = true;
                firedAt = Time::time - began;
            }
            return heldFire;
        },
        2.0);
    ASSERT_TRUE(stoodUp);
    ASSERT_TRUE(heldFire);
    // One frame at 30 per second plus a small margin, about 0.034 s. With two frames allowed, the
    // windows are roughly 0.13 to 0.27 s and 0.23 to 0.37 s; they overlap, so the order needs its
    // own check below.
    const float frame = 1.0f / 30.0f + 1e-3f;
    EXPECT_NEAR(stoodAt, 0.2f, 2 * frame);
    EXPECT_NEAR(firedAt, 0.3f, 2 * frame);
    EXPECT_LT(stoodAt, firedAt);

    // The collider stays in the ray, so this is a look at something that is not a hit box rather
    // than at nothing.
    target.tag = "Untagged";
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(weapon.i, 0.2f);
    EXPECT_FLOAT_EQ(weapon.j, 0.3f);
    EXPECT_TRUE(Input().coverCanCrouch);
    EXPECT_FALSE(Input().fireHold);
}

// Reloading or running between covers, the cycle neither counts down nor lets go.
TEST_F(WeaponCoverAutoFireTest, ReloadingOrMovingBetweenCoversHoldsTheCycleWhereItIs) {
    WeaponBehavior::isAutoFire = true;
    LoadArmed(LevelSelectionNew::COVERSTRIKE);
    WeaponBehavior& weapon = Weapon();
    const Vector3 origin = weapon.playerTransform->root().position();
    auto& target = GameObject::Create("Enemy Box");
    target.tag = "HitBox";
    target.transform().SetPosition(origin + weapon.transform().forward() * 6.0f);
    target.transform().SetRotation(Quaternion::LookRotation(weapon.transform().forward(), Vector3::up));
    target.AddComponent<BoxCollider>().SetSize({3.0f, 3.0f, 0.2f});
    Physics::SyncTransforms();
    // Exactly one of the two flags is set in each round, so each has to hold the cycle by itself.
    for (const bool reloading : {true, false}) {
        SCOPED_TRACE(reloading ? "reloading" : "moving");
        weapon.i = 0.2f;
        weapon.j = 0.3f;
        Input().coverReloading = reloading;
        Input().coverCanMove = !reloading;
        // Longer than the 0.2 s and 0.3 s delays, so a cycle that was not held would have stood
        // the player up by now.
        world.RunFor(0.5);
        EXPECT_FLOAT_EQ(weapon.i, 0.2f);
        EXPECT_FLOAT_EQ(weapon.j, 0.3f);
        EXPECT_TRUE(Input().coverCanCrouch);
    }
}

}  // namespace
