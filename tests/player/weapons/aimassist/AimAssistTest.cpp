/*
 * Checks the two halves of aim assist in otherwise empty scenes: the zone, whose collider is
 * switched on and off by the weapon's state, and the lock, which turns towards a body part until
 * something releases it. Both are driven by writing the fields they read, such as the weapon's
 * raycasted object, the look input and the enemy's health, and then running frames. The weapon,
 * look and input are kept from running so they cannot overwrite those values. In the lock tests
 * the order matters: the assist must have found its camera before SetAssist() can lock.
 */
#include <gtest/gtest.h>

#include "ai/HealthScript.h"
#include "ai/health/HitBox.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneManager.h"
#include "player/InputControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/aimassist/AimAssist.h"
#include "player/weapons/aimassist/AimAssistObject.h"
#include "tests/support/TestWorld.h"

namespace {

// Works a single zone against a weapon that is only a holder of state.
class AimAssistZoneTest : public ::testing::Test {
protected:
    TestWorld world;
    WeaponBehavior* weapon = nullptr;

    // The mode is set before the scene loads and before any zone exists, so a zone starts with the
    // right one.
    void Load(int mode) {
        LevelSelectionNew::modeSelection = mode;
        SceneManager::RegisterScene("AimZoneTest", [] {});
        ASSERT_TRUE(world.LoadScene("AimZoneTest"));
    }
    // The holder is inactive, so the weapon does not run its own code, and the shared instance is
    // set by hand for the zone to find.
    void Arm(bool autoFire) {
        GameObject& holder = GameObject::Create("Rifle");
        holder.SetActive(false);
        weapon = &holder.AddComponent<WeaponBehavior>();
        WeaponBehavior::instance = weapon;
        WeaponBehavior::isAutoFire = autoFire;
    }
    // The tag and collider are in place before AimAssistObject is added, so it finds them when it
    // wakes.
    BoxCollider& Zone() {
        GameObject& zone = GameObject::Create("Assist Zone");
        zone.tag = "AutoAssist";
        auto& collider = zone.AddComponent<BoxCollider>();
        zone.AddComponent<AimAssistObject>();
        return collider;
    }
};

TEST_F(AimAssistZoneTest, AZoneOutsideAssaultRemovesItself) {
    for (const int mode :
         {LevelSelectionNew::SNIPER, LevelSelectionNew::COVERSTRIKE, LevelSelectionNew::MULTIPLAYER,
          LevelSelectionNew::FREEFORALL, LevelSelectionNew::BR}) {
        Load(mode);
        Zone();
        // Leaves time for the zone to start and for its removal to take effect.
        world.RunFrames(2);
        EXPECT_EQ(world.Find("Assist Zone"), nullptr) << mode;
    }
}

// Changes one condition at a time. The zone is on when there is no weapon, or when automatic fire
// is on and raycastedObject is null.
TEST_F(AimAssistZoneTest, TheZoneIsOnlyWithAutomaticFireAndAClearCrosshair) {
    Load(LevelSelectionNew::ASSAULT);
    BoxCollider& zone = Zone();
    world.RunFrames(1);
    EXPECT_TRUE(zone.enabled()) << "no weapon yet";
    Arm(false);
    world.RunFrames(1);
    EXPECT_FALSE(zone.enabled()) << "automatic fire off";
    WeaponBehavior::isAutoFire = true;
    world.RunFrames(1);
    EXPECT_TRUE(zone.enabled());
    // No ray is cast: any transform here counts as something under the crosshair.
    weapon->raycastedObject = &GameObject::Create("Soldier Head").transform();
    world.RunFrames(1);
    EXPECT_FALSE(zone.enabled()) << "the crosshair is on something";
    weapon->raycastedObject = nullptr;
    world.RunFrames(1);
    EXPECT_TRUE(zone.enabled()) << "back the first frame it is clear";
}

// A look and an input in the scene, and a soldier's head 10 m ahead and 2 m up.
class AimAssistLockTest : public ::testing::Test {
protected:
    TestWorld world;
    AimAssist* assist = nullptr;
    InputControl* input = nullptr;
    CombatAI::HitBox* head = nullptr;

    // The soldier stays inactive until his head, collider and hit box are attached, so his scripts
    // start with the whole body there. The head's position is set after parenting and is a world
    // position.
    void SetUp() override {
        SceneManager::RegisterScene("AimLockTest", [] {});
        ASSERT_TRUE(world.LoadScene("AimLockTest"));
        assist = &GameObject::Create("Aim Assist").AddComponent<AimAssist>();
        GameObject& soldier = GameObject::Create("Soldier");
        soldier.SetActive(false);
        soldier.AddComponent<CombatAI::HealthScript>();
        GameObject& part = GameObject::Create("Head");
        part.transform().SetParent(&soldier.transform(), false);
        part.transform().SetPosition({0.0f, 2.0f, 10.0f});
        part.AddComponent<BoxCollider>();
        head = &part.AddComponent<CombatAI::HitBox>();
        soldier.SetActive(true);
    }

    // Kept out of SetUp() so a test can watch the search fail first. The objects are active and
    // can be found, but the components are disabled, so the lookX and lookY a test writes stay as
    // written.
    void AddLookAndInput() {
        GameObject& eye = GameObject::Create("FPS Camera");
        eye.SetActive(false);
        eye.AddComponent<SmoothMouseLook>().SetEnabled(false);
        eye.SetActive(true);
        GameObject& body = GameObject::Create("Body");
        body.SetActive(false);
        input = &body.AddComponent<InputControl>();
        input->SetEnabled(false);
        body.SetActive(true);
    }
};

TEST_F(AimAssistLockTest, WithoutALookAndAnInputItKeepsSearchingAndNeverLocks) {
    // Searches come a second apart, so the last one was about half a second ago. After 0.3 s more
    // the next is still due; after another 0.8 s it has happened.
    world.RunFor(2.5);
    assist->SetAssist(head->transform());
    EXPECT_FALSE(assist->isAimingActive);
    AddLookAndInput();
    world.RunFor(0.3);
    EXPECT_FALSE(assist->camTrans) << "the next search is a second after the last";
    world.RunFor(0.8);
    ASSERT_TRUE(assist->camTrans);
    assist->SetAssist(head->transform());
    EXPECT_TRUE(assist->isAimingActive);
    // isAllowed drops as soon as a lock begins and returns only after the cool-down.
    EXPECT_FALSE(assist->isAllowed);
}

TEST_F(AimAssistLockTest, TheLockGivesARollFreeRotationToThePart) {
    AddLookAndInput();
    world.RunFor(1.0);
    ASSERT_TRUE(assist->camTrans);
    assist->SetAssist(head->transform());
    world.RunFrames(1);
    const Vector3 forward = assist->AssistRot * Vector3::forward;
    // The camera stands at the origin, so the head's position is also the direction to it.
    EXPECT_NEAR(Vector3::Angle(forward, Vector3(0.0f, 2.0f, 10.0f)), 0.0f, 0.05f);
    // A right axis without any height means the view is level, however far it is tilted up.
    EXPECT_NEAR((assist->AssistRot * Vector3::right).y, 0.0f, 1e-4f) << "no roll";
}

TEST_F(AimAssistLockTest, TheLockIsReleasedByDeathLossOrLookingAwayThenCoolsDown) {
    AddLookAndInput();
    world.RunFor(1.0);
    ASSERT_TRUE(assist->camTrans);
    // The look input and enemy state for one frame of a lock, and whether that frame should end
    // it.
    struct ReleaseCase {
        const char* what;
        float lookX;
        float lookY;
        bool settledFirst;  // a still frame before, so a sideways look counts
        bool killed;
        bool released;
    };
    // A sideways look releases only after a still frame, while a look up or down releases at once.
    const ReleaseCase cases[] = {
        {"held still", 0.0f, 0.0f, false, false, false},
        {"sideways before settling", 0.5f, 0.3f, false, false, false},
        {"sideways after settling", 0.5f, 0.0f, true, false, true},
        {"up or down", 0.0f, 0.4f, false, false, true},
        {"the enemy dead", 0.0f, 0.0f, false, true, true},
    };
    for (const ReleaseCase& c : cases) {
        head->myScript->health = 100.0f;
        // Outlasts the cool-down left by the case before; without it the next SetAssist() would be
        // refused.
        world.RunFor(0.35);
        input->lookX = input->lookY = 0.0f;
        assist->SetAssist(head->transform());
        ASSERT_TRUE(assist->isAimingActive) << c.what;
        if (c.settledFirst) world.RunFrames(1);
        input->lookX = c.lookX;
        input->lookY = c.lookY;
        if (c.killed) head->myScript->health = 0.0f;
        world.RunFrames(1);
        EXPECT_EQ(!assist->isAimingActive, c.released) << c.what;
        // A lock that held is let go by hand, so each case ends in a cool-down for the last check.
        if (!c.released) {
            input->lookX = input->lookY = 0.0f;
            assist->ResetAssist();
        }
        assist->SetAssist(head->transform());
        EXPECT_FALSE(assist->isAimingActive) << c.what << ": cooling down";
    }
}

TEST_F(AimAssistLockTest, APartDestroyedWhileLockedIsReleasedAndLockingComesBack) {
    AddLookAndInput();
    world.RunFor(1.0);
    ASSERT_TRUE(assist->camTrans);
    assist->SetAssist(head->transform());
    // The part is gone before the next frame, so the assist meets a lost target while locked. head
    // must not be used after this.
    Object::DestroyImmediate(&head->gameObject());
    world.RunFrames(1);
    EXPECT_FALSE(assist->isAimingActive);
    // The same wait as between the release cases: losing the target leads to the ordinary
    // cool-down and not to a lasting block.
    world.RunFor(0.35);
    EXPECT_TRUE(assist->isAllowed);
}

}  // namespace
