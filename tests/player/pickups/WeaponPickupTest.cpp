/*
 * Checks what picking up a gun does to the inventory: a new gun is added, an owned one gets
 * ammunition, and at the carry limit another gun is dropped to make room. The fixture stores owned
 * guns, loads a level and adds a pool of sound emitters, so that pickup sounds can be counted in
 * the silent backend. A switch of weapons takes time, so tests call FinishSwitch after PickUpItem
 * and before they read the gun in hand. The last tests cover pickups that stay, levels where
 * pickups do nothing, and removal on a timer.
 */
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Templates.h"
#include "player/weapons/OrvikObjectPool.h"
#include "player/weapons/TempAudioTimer.h"
#include "player/weapons/WeaponPickup.h"
#include "scenes/TestLevelPickups.h"
#include "tests/player/weapons/inventory/InventoryTestWorld.h"

namespace {
class WeaponPickupTest : public InventoryTestWorld {
protected:
    AudioClipRef pickupClip = AudioClip::Create("pickup", 441, 1, 44100);
    AudioClipRef fullClip = AudioClip::Create("full", 441, 1, 44100);

    // The pistol (slot 1) in hand, the starter rifle (slot 3) and the marksman rifle (slot 6) owned.
    void LoadThreeGuns(int mode = LevelSelectionNew::ASSAULT) {
        // These are gun numbers, each one below its slot: 0, 2 and 5 fill slots 1, 3 and 6.
        Own({0, 2, 5});
        PlayerPrefs::SetInt("AssaultEquipped", 0);
        PlayerPrefs::SetInt("AssaultWeaponSwitch", 1);
        LoadSettled(mode);
        MakeSoundPool();
        ASSERT_EQ(Inventory().currentWeapon, 1);
    }
    // The level's pool of sound emitters, where the pickups' sounds play.
    void MakeSoundPool() {
        Templates::Register("Pickup Test Emitter", []() -> GameObject& {
            GameObject& emitter = GameObject::Create("Pickup Test Emitter");
            // An emitter that played as it woke would start sounds no pickup had asked for.
            emitter.AddComponent<AudioSource>().playOnAwake = false;
            emitter.AddComponent<TempAudioTimer>();
            return emitter;
        });
        auto& pool = GameObject::Create("ObjectPool").AddComponent<OrvikObjectPool>();
        MultiDimensionalPool sounds;
        sounds.templateName = "Pickup Test Emitter";
        sounds.poolSize = 4;
        // The entry is added before the pool's first frame, so the pool starts with its registry
        // filled.
        pool.objRegistry.push_back(sounds);
        world.RunFrames(1);
    }
    // Takes a gun number, not a slot, so Pickup(8) is for the gun in slot 9. With removeOnUse
    // false the pickup stays after use. No frame is run here, and since a used pickup destroys
    // itself, callers that look at it afterwards hold it by Ref.
    WeaponPickup& Pickup(int gun, bool removeOnUse = true) {
        auto& object = GameObject::Create("Gun On The Floor");
        object.tag = "Usable";
        object.transform().SetPosition({5.0f, 0.3f, -5.0f});
        object.AddComponent<BoxCollider>().SetIsTrigger(true);
        auto& pickup = object.AddComponent<WeaponPickup>();
        pickup.weaponNumber = gun;
        pickup.removeOnUse = removeOnUse;
        pickup.pickupSound = pickupClip;
        pickup.fullSound = fullClip;
        return pickup;
    }
    int Played(const AudioClipRef& clip) const {
        int count = 0;
        for (const auto& record : AudioSystem::Null()->Started())
            count += record.voice.clip == clip;
        return count;
    }
};

TEST_F(WeaponPickupTest, ANewGunIsOwnedWithAFullReserveAndTakenInHand) {
    LoadThreeGuns();
    Ref<WeaponPickup> pickup = &Pickup(8);
    pickup->PickUpItem();
    FinishSwitch();
    EXPECT_TRUE(Slot(9).haveWeapon);
    EXPECT_EQ(Slot(9).ammo, Slot(9).maxAmmo);
    EXPECT_EQ(Inventory().currentWeapon, 9);
    // The stored choice is the gun number, 8, although the inventory holds the gun in slot 9.
    EXPECT_EQ(PlayerPrefs::GetInt("selectedWeaponIndex"), 8);
    EXPECT_FALSE(pickup) << "used up";
    EXPECT_EQ(Played(pickupClip), 1);
}

TEST_F(WeaponPickupTest, AnOwnedGunsPickupAddsOneClipToItsReserve) {
    struct Case {
        const char* name;
        int reserve, maxReserve, expected;
        bool full;
    };
    // With 30 rounds to a clip, 20 becomes 50, while 100 would become 130 and stops at 120. A
    // reserve already at 120 stays there and adds the full sound to the usual pickup sound; even
    // then the pickup is used up and the rifle comes to hand.
    const Case cases[] = {
        {"one clip", 20, 120, 50, false},
        {"up to the maximum", 100, 120, 120, false},
        {"full: nothing added", 120, 120, 120, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        // The record of sounds runs on from case to case, so without clearing it the counts below
        // would include the earlier pickups.
        AudioSystem::Null()->ClearRecords();
        LoadThreeGuns();
        WeaponBehavior& rifle = Slot(3);
        rifle.bulletsPerClip = 30;
        rifle.maxAmmo = c.maxReserve;
        rifle.ammo = c.reserve;
        Ref<WeaponPickup> pickup = &Pickup(2);
        pickup->PickUpItem();
        FinishSwitch();
        EXPECT_EQ(rifle.ammo, c.expected);
        EXPECT_EQ(Played(fullClip), c.full ? 1 : 0);
        EXPECT_EQ(Played(pickupClip), 1);
        EXPECT_FALSE(pickup) << "used up either way";
        EXPECT_EQ(Inventory().currentWeapon, 3) << "the gun comes to hand";
    }
}

TEST_F(WeaponPickupTest, AtTheCarryLimitTheGunInHandIsDroppedForTheNewOne) {
    LoadThreeGuns();
    Inventory().StartSelectWeapon(6, false, false);
    FinishSwitch();
    Slot(6).droppable = true;
    // Setting the limit to the number already carried leaves no room, so one more gun forces a
    // drop.
    Inventory().maxWeapons = Inventory().totalWeapons;
    Pickup(8).PickUpItem();
    FinishSwitch();
    EXPECT_FALSE(Slot(6).haveWeapon);
    EXPECT_TRUE(Slot(9).haveWeapon);
    EXPECT_EQ(Inventory().currentWeapon, 9);
}

TEST_F(WeaponPickupTest, AtTheCarryLimitWithAnUndroppableGunInHandTheNextDroppableOneGoes) {
    LoadThreeGuns();
    Inventory().StartSelectWeapon(3, false, false);
    FinishSwitch();
    // The search for a gun to drop starts at the one in hand and goes up: slot 3 and slot 6 may
    // not be dropped, so it passes the last slot, starts again and takes slot 1.
    Slot(3).droppable = false;
    Slot(6).droppable = false;
    Slot(1).droppable = true;
    Inventory().maxWeapons = Inventory().totalWeapons;
    Pickup(8).PickUpItem();
    FinishSwitch();
    EXPECT_EQ(Inventory().currentWeapon, 9);
    EXPECT_TRUE(Slot(3).haveWeapon);
    EXPECT_TRUE(Slot(6).haveWeapon);
    EXPECT_FALSE(Slot(1).haveWeapon) << "the search goes round past the last slot to the first";
}

TEST_F(WeaponPickupTest, TheTestLevelsRiflePickupGivesTheRifleOrAClipForIt) {
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        PlayerPrefs::DeleteAll();
        Own(owned ? std::vector<int>{0, TestLevelPickups::kRifleGun} : std::vector<int>{0});
        PlayerPrefs::SetInt("AssaultEquipped", 0);
        LoadSettled(LevelSelectionNew::ASSAULT);
        GameObject* lying = GameObject::Find("Starter Rifle Pickup");
        ASSERT_NE(lying, nullptr);
        const int slot = WeaponSlots::OfGun(TestLevelPickups::kRifleGun);
        WeaponBehavior& rifle = Slot(slot);
        // Emptying the reserve makes the outcome exact: an owned rifle ends with just one clip, a
        // new one with its full maximum.
        if (owned) rifle.ammo = 0;
        lying->GetComponent<WeaponPickup>()->PickUpItem();
        FinishSwitch();
        EXPECT_TRUE(rifle.haveWeapon);
        EXPECT_EQ(rifle.ammo, owned ? rifle.bulletsPerClip : rifle.maxAmmo);
        EXPECT_EQ(Inventory().currentWeapon, slot);
        EXPECT_EQ(GameObject::Find("Starter Rifle Pickup"), nullptr);
    }
}

TEST_F(WeaponPickupTest, AKeptPickupGivesTheSameGunEveryTime) {
    LoadThreeGuns();
    Ref<WeaponPickup> pickup = &Pickup(8, false);
    pickup->PickUpItem();
    FinishSwitch();
    ASSERT_TRUE(pickup);
    EXPECT_TRUE(Slot(9).haveWeapon);
    EXPECT_TRUE(Slot(9).dropWillDupe);
    // Going back to the pistol lets the second pickup show its effect, as slot 9 must come to hand
    // again.
    Inventory().StartSelectWeapon(1, false, false);
    FinishSwitch();
    pickup->PickUpItem();
    FinishSwitch();
    EXPECT_TRUE(pickup);
    EXPECT_EQ(Inventory().currentWeapon, 9);
}

TEST_F(WeaponPickupTest, LevelsWithoutPickupsAndAMissingManagerLeaveEverythingAsItWas) {
    for (int mode : {LevelSelectionNew::SNIPER, LevelSelectionNew::COVERSTRIKE, LevelSelectionNew::ASSAULT}) {
        SCOPED_TRACE(mode);
        PlayerPrefs::DeleteAll();
        Own({0, 2, 19});
        PlayerPrefs::SetInt("AssaultEquipped", 0);
        PlayerPrefs::SetInt("SniperEquipped", 19);
        LoadSettled(mode);
        // Sniper and Coverstrike keep their manager and must refuse the pickup because of the
        // mode. Assault would allow it, so there the manager is removed, after loading, to test
        // its absence alone.
        if (mode == LevelSelectionNew::ASSAULT)
            Object::DestroyImmediate(&GameManager::Instance->gameObject());
        // The gun in hand differs between modes, so it is noted here rather than assumed.
        const int inHand = Inventory().currentWeapon;
        Ref<WeaponPickup> pickup = &Pickup(8);
        pickup->PickUpItem();
        FinishSwitch();
        EXPECT_FALSE(Slot(9).haveWeapon);
        EXPECT_EQ(Inventory().currentWeapon, inHand);
        EXPECT_TRUE(pickup);
    }
}

TEST_F(WeaponPickupTest, ATimedRemovalEndsInTheFirstFrameAfterItsTimeEvenWhenSwitchedOff) {
    struct Case {
        const char* name;
        bool switchedOff, hidden;
    };
    for (const Case& c : {Case{"lying", false, false}, Case{"switched off by the trigger", true, false},
                          Case{"hidden past its time", false, true}}) {
        SCOPED_TRACE(c.name);
        LoadThreeGuns();
        Ref<WeaponPickup> pickup = &Pickup(8);
        pickup->DestroyWeapon(3.0f);
        // The deadline comes from the pickup's own startTime, read after DestroyWeapon, so the
        // test measures by the same clock as the removal.
        const float deadline = pickup->startTime + 3.0f;
        // Only the component is switched off here; its object stays active, and the removal must
        // still come on time. Hiding the whole object, as below, holds the removal back until it
        // shows again.
        if (c.switchedOff) pickup->SetEnabled(false);
        if (c.hidden) pickup->gameObject().SetActive(false);
        // Stops about three frames short of the deadline, so an early removal would show and the
        // frames around the deadline can be stepped one by one.
        ASSERT_TRUE(world.RunUntil([&] { return Time::time > deadline - 0.05f; }, 4.0));
        if (c.hidden) {
            world.RunFor(1.0);
            ASSERT_TRUE(pickup) << "waits while hidden";
            pickup->gameObject().SetActive(true);
            world.RunFrames(1);
            EXPECT_FALSE(pickup) << "goes in its first frame back";
            continue;
        }
        EXPECT_TRUE(pickup);
        float lastSeen = 0.0f;
        // The extra second is a limit: a pickup that never went would end the loop and fail the
        // check after it.
        while (pickup && Time::time < deadline + 1.0f) {
            lastSeen = Time::time;
            world.RunFrames(1);
        }
        EXPECT_FALSE(pickup);
        // The last frame it saw began at or before its time, the next one past it.
        EXPECT_LE(lastSeen, deadline + 1e-4f) << "gone in the first frame past its time";
        // The lower bound allows one frame of a sixtieth of a second plus rounding; a smaller
        // lastSeen would mean the pickup went before its time.
        EXPECT_GT(lastSeen, deadline - 1.0f / 60.0f - 1e-4f);
    }
}
}  // namespace
