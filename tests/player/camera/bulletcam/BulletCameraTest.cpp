/*
 * Plays the finish of a level's last shot: a figure appears, sends a bullet that the camera
 * follows, and the hit kills the enemy and asks for the level to end. The fixture builds a small
 * scene by hand and puts a recorder in HitHooks::forceEndGame, so an ending is counted instead of
 * played. A test fills BulletFollow's static target and hit, activates the figure, and then
 * follows the bullet through frames, through fixed steps called by hand, or through direct trigger
 * calls. The blood splash and the slot and skin lookups are checked apart from the flight.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/HealthScript.h"
#include "ai/health/HitBox.h"
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/store/PlayerPrefs.h"
#include "player/FPSPlayer.h"
#include "player/camera/bulletcam/BloodSplash.h"
#include "player/camera/bulletcam/BulletEffectWrapper.h"
#include "player/camera/bulletcam/BulletFollow.h"
#include "player/camera/bulletcam/LastBulletRig.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/hits/HitHooks.h"
#include "tests/support/TestWorld.h"

namespace {

// The last enemy of an Assault level 20 m ahead, struck on a part that takes only a fifth of any damage;
// the player with the gun of slot 3 in hand, his figure ready, the level's main camera and HUD.
class BulletCameraTest : public ::testing::Test {
protected:
    TestWorld world;
    GameManager* level = nullptr;
    CombatAI::HealthScript* enemy = nullptr;
    CombatAI::HitBox* part = nullptr;
    GameObject* figure = nullptr;
    std::vector<Behaviour*> forcedEnds;

    void SetUp() override {
        LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
        SceneManager::RegisterScene("BulletCameraTest", [] {});
        ASSERT_TRUE(world.LoadScene("BulletCameraTest"));
        HitHooks::forceEndGame = [this](Behaviour& host) { forcedEnds.push_back(&host); };
        level = &GameObject::Create("GameManager").AddComponent<GameManager>();
        GameObject& body = GameObject::Create("FPS Player");
        // The player is put together while inactive, so both components are already switched off
        // and linked when the object comes alive; here they only supply data such as the weapon in
        // hand.
        body.SetActive(false);
        body.transform().SetPosition({0.0f, 1.0f, 0.0f});
        auto& player = body.AddComponent<FPSPlayer>();
        player.SetEnabled(false);
        auto& inventory = body.AddComponent<PlayerWeapons>();
        inventory.SetEnabled(false);
        inventory.currentWeapon = 3;
        player.PlayerWeaponsComponent = &inventory;
        body.SetActive(true);
        level->fpsPlayer = &player;
        level->mainCamera = &GameObject::Create("Main Camera").AddComponent<Camera>();
        level->gamePlayPanel = &GameObject::Create("GamePlay Panel");
        figure = &LastBulletRig::BuildFigure(body.transform());
        LastBulletRig::BuildBloodSplash();
        MakeEnemy({0.0f, 0.0f, 20.0f});
        world.RunFrames(1);
    }

    void MakeEnemy(const Vector3& feet) {
        GameObject& root = GameObject::Create("Soldier");
        root.SetActive(false);
        root.transform().SetPosition(feet);
        enemy = &root.AddComponent<CombatAI::HealthScript>();
        GameObject& arm = GameObject::Create("Soldier Arm");
        // Parented without keeping its world place, the arm takes the next line's offset from the
        // soldier's feet: feet at (0, 0, 20) put the part at (0, 1.4, 20).
        arm.transform().SetParent(&root.transform(), false);
        arm.transform().SetLocalPosition({0.0f, 1.4f, 0.0f});
        arm.tag = "HitBox";
        arm.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        part = &arm.AddComponent<CombatAI::HitBox>();
        part->damageMultiplyer = 0.2f;
        root.SetActive(true);
        // Transforms moved by code reach the physics scene only at a sync, and the collider must
        // be in place before anything is tested against it.
        Physics::SyncTransforms();
    }

    // What the hit routing and the level manager do before the figure shows.
    void ShowLastBullet() {
        // With the part's multiplier of 0.2, an ordinary hit would need 150 damage to take these
        // 30 points, so a death shows that the last bullet doesn't depend on the multiplier.
        enemy->health = 30.0f;
        BulletFollow::enemyObject = &part->transform();
        BulletFollow::hit.collider = part->GetComponent<BoxCollider>();
        BulletFollow::hit.point = part->transform().position();
        level->lastBulletPoint = BulletFollow::hit.point;
        // Activation sends the bullet at once, since tests ask for it with no frame in between.
        // The static target and hit must therefore be filled before this line.
        figure->SetActive(true);
    }

    // Gives null while no bullet has been sent and again once the sent one is destroyed, so
    // callers check it before use.
    BulletFollow* Bullet() const {
        GameObject* sent = figure->GetComponent<BulletEffectWrapper>()->sentBullet.get();
        return sent ? sent->GetComponent<BulletFollow>() : nullptr;
    }
};

TEST_F(BulletCameraTest, TheFigureHoldsTheGunInHandAndSendsTheBulletInItsSkin) {
    PlayerPrefs::SetInt("equippedBullet", 1);
    ShowLastBullet();
    const auto& wrapper = *figure->GetComponent<BulletEffectWrapper>();
    EXPECT_TRUE(wrapper.Guns[2]->activeSelf()) << "slot 3 holds gun 2";
    EXPECT_FALSE(wrapper.Guns[3]->activeSelf());
    EXPECT_EQ(wrapper.startMarker.get(), wrapper.startPoint[2].get());
    EXPECT_FALSE(level->mainCamera->enabled());
    EXPECT_FALSE(level->gamePlayPanel->activeSelf());
    ASSERT_NE(Bullet(), nullptr);
    EXPECT_EQ(Bullet()->startMarker.get(), wrapper.startPoint[2].get());
    EXPECT_EQ(Bullet()->endMarker, BulletFollow::hit.point);
    const Renderer& tip = *Bullet()->transform().GetChild(2)->gameObject().GetComponent<Renderer>();
    EXPECT_EQ(tip.sharedMaterial()->mainTexture, wrapper.BulletTextures[1]);
}

// However little the struck part takes, the last bullet ends the enemy's life and the level.
TEST_F(BulletCameraTest, TheBulletRidesToTheLastEnemyKillsHimAndEndsTheLevel) {
    ShowLastBullet();
    BulletFollow* bullet = Bullet();
    ASSERT_NE(bullet, nullptr);
    // The bullet destroys itself later in the test, after which the raw pointer dangles; the Ref
    // turns false instead and can still be asked.
    Ref<GameObject> sent = &bullet->gameObject();
    ASSERT_TRUE(world.RunUntil([&] { return bullet->isHit; }, 5.0));
    EXPECT_TRUE(enemy->dead);
    EXPECT_EQ(bullet->gotPos, 2);
    ASSERT_EQ(forcedEnds.size(), 1u);
    for (int child = 1; child <= 4; ++child)
        EXPECT_FALSE(bullet->transform().GetChild(child)->gameObject().activeSelf()) << child;
    EXPECT_TRUE(bullet->transform().GetChild(0)->gameObject().activeSelf()) << "the camera rides on";
    world.RunFor(5.1);
    EXPECT_FALSE(sent) << "the bullet goes 5 s after the hit";
    // The count stays at one, so neither the seconds after the hit nor the bullet's removal asks
    // for the end again.
    EXPECT_EQ(forcedEnds.size(), 1u);
}

TEST_F(BulletCameraTest, ItStartsSlowRushesThenSlowsAgainAndThePivotSwings) {
    ShowLastBullet();
    BulletFollow& bullet = *Bullet();
    struct StepCase {
        int steps;  // fixed steps so far
        float lerpAmount;
        float tolerance;
    };
    // Step counts are running totals, as done carries over between cases: the second case adds 60
    // steps and the third 39. The tolerance widens with them, from nearly exact on the first step
    // to 0.03 at the end.
    const StepCase cases[] = {{1, 0.0025f, 1e-6f}, {61, 0.01f, 2e-4f}, {100, 0.975f, 0.03f}};
    int done = 0;
    for (const StepCase& c : cases) {
        for (; done < c.steps; ++done)
            bullet.FixedUpdate();
        EXPECT_NEAR(bullet.lerpAmount, c.lerpAmount, c.tolerance) << c.steps;
    }
    // The pivot's tilt follows the progress, up to 18 degrees at the end of the way: at about
    // 0.975 it stands near 17.6 degrees.
    EXPECT_NEAR(bullet.cameraWrapper->localEulerAngles().x, 18.0f * bullet.lerpAmount, 0.6f);
    EXPECT_LT(bullet.mainCamera->localPosition().z, -60.0f) << "the camera has pulled back";
}

TEST_F(BulletCameraTest, OnlyAHitBoxStopsTheBulletAndOnlyOnce) {
    ShowLastBullet();
    BulletFollow& bullet = *Bullet();
    GameObject& post = GameObject::Create("Post");
    auto& postCollider = post.AddComponent<BoxCollider>();
    // The trigger is called directly, with no flight. The post has neither the HitBox tag nor the
    // component, so the bullet must pass it by.
    bullet.OnTriggerEnter(postCollider);
    EXPECT_FALSE(bullet.isHit);
    bullet.OnTriggerEnter(*part->GetComponent<BoxCollider>());
    EXPECT_TRUE(bullet.isHit);
    bullet.OnTriggerEnter(*part->GetComponent<BoxCollider>());
    EXPECT_EQ(forcedEnds.size(), 1u);
}

TEST_F(BulletCameraTest, TheEnemyGoneItFliesToTheStruckPointAndTheLevelStillEnds) {
    ShowLastBullet();
    BulletFollow& bullet = *Bullet();
    const Vector3 point = BulletFollow::hit.point;
    // The struck arm is a child of the soldier and goes with him, so the bullet loses its moving
    // target and has only the stored point to fly to.
    Object::DestroyImmediate(&enemy->gameObject());
    ASSERT_TRUE(world.RunUntil([&] { return bullet.isHit; }, 5.0));
    EXPECT_NEAR(Vector3::Distance(bullet.transform().position(), point), 0.0f, 1e-3f);
    EXPECT_EQ(forcedEnds.size(), 1u);
}

// Slots count from one and skins from zero. With 25 guns, slot 25 gives index 24 and slot 26 gives
// -1; with 4 skins, 3 stays 3 and 4 gives -1. Slot 0 and negative numbers have no entry either.
TEST(BulletEffectWrapperIndex, SlotsAndSkinsWithoutAnEntryHaveNone) {
    struct IndexCase {
        int stored;
        int expected;
    };
    for (const IndexCase c : {IndexCase{0, -1}, IndexCase{1, 0}, IndexCase{3, 2}, IndexCase{25, 24},
                              IndexCase{26, -1}, IndexCase{-4, -1}})
        EXPECT_EQ(BulletEffectWrapper::GunIndex(c.stored, 25), c.expected) << "slot " << c.stored;
    for (const IndexCase c : {IndexCase{0, 0}, IndexCase{3, 3}, IndexCase{4, -1}, IndexCase{-1, -1}})
        EXPECT_EQ(BulletEffectWrapper::SkinIndex(c.stored, 4), c.expected) << "skin " << c.stored;
}

// Empty hands in slot 0 and a skin the table lacks: no gun shows, the bullet leaves the figure's shoulder
// in its own look, and the finish still comes.
TEST_F(BulletCameraTest, EmptyHandsAndAnUnknownSkinStillSendTheBullet) {
    // The slot and the skin must be set before the figure shows, because the gun and the bullet's
    // look are chosen in that moment.
    level->fpsPlayer->PlayerWeaponsComponent->currentWeapon = 0;
    PlayerPrefs::SetInt("equippedBullet", 9);
    ShowLastBullet();
    const auto& wrapper = *figure->GetComponent<BulletEffectWrapper>();
    for (const Ref<GameObject>& gun : wrapper.Guns)
        EXPECT_FALSE(gun->activeSelf());
    ASSERT_NE(Bullet(), nullptr);
    const Renderer& tip = *Bullet()->transform().GetChild(2)->gameObject().GetComponent<Renderer>();
    EXPECT_EQ(tip.sharedMaterial()->mainTexture, nullptr);
    BulletFollow* bullet = Bullet();
    ASSERT_TRUE(world.RunUntil([&] { return bullet->isHit; }, 5.0));
    EXPECT_TRUE(enemy->dead);
}

TEST_F(BulletCameraTest, TheBloodShowsWhereTheEnemyFellLaterInSniper) {
    struct BloodCase {
        int mode;
        double shownAfter;
    };
    for (const BloodCase c :
         {BloodCase{LevelSelectionNew::ASSAULT, 0.75}, BloodCase{LevelSelectionNew::SNIPER, 1.4}}) {
        // The mode decides the delay, so it must be in place before the splash is activated.
        LevelSelectionNew::modeSelection = c.mode;
        BulletFollow::enemyObject = &part->transform();
        GameObject& blood = LastBulletRig::BuildBloodSplash();
        blood.SetActive(true);
        // The two runs bracket the moment of showing: in Assault the blood is hidden at 0.65 s and
        // shown at 0.80 s, in Sniper hidden at 1.30 s and shown at 1.45 s.
        world.RunFor(c.shownAfter - 0.1);
        EXPECT_FALSE(blood.transform().GetChild(0)->gameObject().activeSelf()) << c.mode;
        world.RunFor(0.15);
        EXPECT_TRUE(blood.transform().GetChild(0)->gameObject().activeSelf()) << c.mode;
        EXPECT_TRUE(blood.transform().GetChild(1)->gameObject().activeSelf()) << c.mode;
        EXPECT_EQ(blood.transform().position().z, part->transform().position().z);
        EXPECT_EQ(blood.transform().position().y, 0.0f) << "it keeps its own height";
    }
}

}  // namespace
