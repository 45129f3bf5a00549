/*
 * Checks what happens to guns let go in the level: an enemy's gun that leaves the hand and
 * clatters, and a dropped pickup that removes itself after a time along with its on-screen button.
 * The first fixture builds a hand holding a gun and counts clips in the audio backend's record of
 * started sounds. The second sets the game mode, loads a scene and hangs the pickup button on the
 * manager that mode uses. Tests then switch components or objects on and off, run the world where
 * time matters and read the result.
 */
#include <gtest/gtest.h>

#include "botmatch/MultiPlayerManager.h"
#include "campaign/GameManager.h"
#include "foundation/AudioManager.h"
#include "foundation/GameManagerStatic.h"
#include "menu/LevelSelectionNew.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "player/weapons/drops/DestroyGunsAfterTime.h"
#include "player/weapons/drops/DropWeapon.h"
#include "tests/support/TestWorld.h"

namespace {

class DropWeaponTest : public ::testing::Test {
protected:
    TestWorld world;
    // Each sound has a clip of its own, since Played tells them apart by clip.
    AudioClipRef impact = AudioClip::Create("impact", 441, 1, 44100);
    AudioClipRef down = AudioClip::Create("enemy down", 441, 1, 44100);
    AudioClipRef clatter = AudioClip::Create("clatter", 441, 1, 44100);
    DropWeapon* drop = nullptr;
    GameObject* hand = nullptr;

    void SetUp() override {
        SceneManager::RegisterScene("DropTest", [] {});
        ASSERT_TRUE(world.LoadScene("DropTest"));
        auto& sounds = GameObject::Create("AudioManager").AddComponent<AudioManager>();
        sounds.otherAudioSource = &sounds.gameObject().AddComponent<AudioSource>();
        hand = &GameObject::Create("Gun Hand");
        hand->transform().SetPosition({0.0f, 1.2f, 0.0f});
        GameObject& gun = GameObject::Create("Enemy Gun");
        gun.transform().SetParent(&hand->transform(), false);
        GameObject::Create("Muzzle").transform().SetParent(&gun.transform(), false);
        // Child order matters: Muzzle is child 0 and Model child 1, and the drop test looks for
        // the new collider on child 1.
        GameObject::Create("Model").transform().SetParent(&gun.transform(), false);
        drop = &gun.AddComponent<DropWeapon>();
        drop->impactClip = impact;
        drop->enemyDownClip = down;
        drop->fallDownClip = clatter;
    }

    // Counts every recorded start, not just voices still sounding, so the expected numbers in a
    // test add up from touch to touch.
    int Played(const AudioClipRef& clip) const {
        int played = 0;
        for (const auto& record : AudioSystem::Null()->Started())
            played += record.voice.clip == clip;
        return played;
    }
};

TEST_F(DropWeaponTest, ItWaitsForTheDeathThenFallsFromTheHandWithItsSounds) {
    world.RunFrames(2);
    EXPECT_FALSE(drop->enabled()) << "off until the enemy dies";
    EXPECT_EQ(drop->transform().parent(), &hand->transform());
    // Enabling stands for the death. No frame runs afterwards, so the unparenting, collider, body,
    // push and sounds all have to happen within this call.
    drop->SetEnabled(true);
    EXPECT_EQ(drop->transform().parent(), nullptr);
    EXPECT_NE(drop->transform().GetChild(1)->gameObject().GetComponent<BoxCollider>(), nullptr);
    const auto* body = drop->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode::Continuous);
    const Vector3 push = body->velocity();
    EXPECT_GE(push.x, 1.0f);
    EXPECT_LE(push.x, 3.0f);
    // All three axes share one value from 1 to 3, so the push runs along the diagonal.
    EXPECT_FLOAT_EQ(push.y, push.x);
    EXPECT_FLOAT_EQ(push.z, push.x);
    EXPECT_EQ(Played(impact), 1);
    EXPECT_EQ(Played(down), 1);
}

TEST_F(DropWeaponTest, ItClattersOnceOnTheFirstTouchOfTheGround) {
    // The mask holds bit 0 only: the ground on layer 0 matches, the crate on layer 9 (bit value
    // 512) doesn't.
    drop->groundLayer = 1 << 0;
    drop->SetEnabled(true);
    GameObject& crate = GameObject::Create("Crate");
    crate.layer = 9;
    GameObject& ground = GameObject::Create("Ground");
    struct TouchCase {
        GameObject* what;
        int clatters;
    };
    for (const TouchCase c : {TouchCase{&crate, 0}, TouchCase{&ground, 1}, TouchCase{&ground, 1}}) {
        Collision touch;
        touch.collider = &c.what->AddComponent<BoxCollider>();
        drop->OnCollisionEnter(touch);
        EXPECT_EQ(Played(clatter), c.clatters) << c.what->name;
    }
    EXPECT_TRUE(drop->isHit);
}

// A dropped gun pickup of 5 s, and the mode's pickup button with its four category icons and itself.
class DestroyGunsAfterTimeTest : public ::testing::Test {
protected:
    TestWorld world;
    GameObject* button = nullptr;

    void Load(int mode) {
        LevelSelectionNew::modeSelection = mode;
        SceneManager::RegisterScene("DroppedGunTest", [] {});
        ASSERT_TRUE(world.LoadScene("DroppedGunTest"));
        button = &GameObject::Create("Pickup Button");
        for (int i = 0; i < 5; ++i)
            GameObject::Create("Part").transform().SetParent(&button->transform(), false);
        if (mode == LevelSelectionNew::ASSAULT || mode == LevelSelectionNew::SNIPER)
            GameObject::Create("GameManager").AddComponent<GameManager>().AssaultPickupBtn = button;
        else
            GameObject::Create("MultiPlayerManager").AddComponent<MultiPlayerManager>().MultiplayerPickupBtn =
                button;
    }
    Ref<GameObject> Pickup() {
        GameObject& gun = GameObject::Create("Dropped Gun");
        // Kept inactive until time is set, because switching the object on starts the timer; a
        // hidden pickup that is shown again relies on the same rule.
        gun.SetActive(false);
        gun.AddComponent<DestroyGunsAfterTime>().time = 5.0f;
        gun.SetActive(true);
        return &gun;
    }
    bool ButtonShown() const {
        // One active part counts as shown, so hidden means all five children are off.
        for (int i = 0; i < 5; ++i)
            if (button->transform().GetChild(i)->gameObject().activeSelf()) return true;
        return false;
    }
};

TEST_F(DestroyGunsAfterTimeTest, ThePickupExpiresAndItsButtonGoesInAssaultAndTheMatches) {
    struct ModeCase {
        int mode;
        bool buttonHidden;
    };
    for (const ModeCase c :
         {ModeCase{LevelSelectionNew::ASSAULT, true}, ModeCase{LevelSelectionNew::FREEFORALL, true},
          ModeCase{LevelSelectionNew::SNIPER, false}}) {
        Load(c.mode);
        Ref<GameObject> gun = Pickup();
        // 4.9 s and then 5.1 s in total bracket the 5 s lifetime.
        world.RunFor(4.9);
        EXPECT_TRUE(gun) << c.mode;
        world.RunFor(0.2);
        EXPECT_FALSE(gun) << c.mode;
        EXPECT_EQ(!ButtonShown(), c.buttonHidden) << c.mode;
    }
}

TEST_F(DestroyGunsAfterTimeTest, APlayerOnAPickupKeepsTheGunAndAHiddenPickupHasNoTimer) {
    Load(LevelSelectionNew::ASSAULT);
    GameManagerStatic::Instance().gunPickup = true;
    Ref<GameObject> kept = Pickup();
    Ref<GameObject> hidden = Pickup();
    // The timer of the hidden gun has 4 s left when it is switched off after this; the next 5 s
    // end at 6 s, past both deadlines, yet neither gun goes.
    world.RunFor(1.0);
    hidden->SetActive(false);
    world.RunFor(5.0);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(ButtonShown());
    GameManagerStatic::Instance().gunPickup = false;
    // gunPickup counts at the moment the timer runs out, not later: clearing it now doesn't bring
    // the removal back.
    world.RunFor(10.0);
    EXPECT_TRUE(kept) << "its one timer has passed";
    EXPECT_TRUE(hidden);
    hidden->SetActive(true);
    world.RunFor(5.1);
    EXPECT_FALSE(hidden) << "shown again, it starts a new timer";
    GameManagerStatic::Instance().gunPickup = false;
}

}  // namespace
