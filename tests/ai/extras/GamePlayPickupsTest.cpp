/*
 * Checks that a pickup is taken once, by the player and not by a crate, and that its grant goes to
 * the campaign or the match manager according to the mode. LoadLevel loads the mode, swaps in
 * grant hooks that write to one list, and sets up a sound pool. Pickup then places a trigger
 * around the player or at an offset, and the overlap is found in the frames run after it. Tests
 * read the grant list, the started voices, and whether the pickup object still exists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/extras/ExtrasHooks.h"
#include "ai/extras/GamePlayPickups.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Templates.h"
#include "player/weapons/OrvikObjectPool.h"
#include "player/weapons/TempAudioTimer.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

using Grant = CombatAI::ExtrasHooks::Grant;

/// The test level with the player, a sound pool, and every grant recorded by the manager it went to.
class GamePlayPickupsTest : public PlayerTestWorld {
protected:
    struct Granted {
        bool campaign;
        Grant grant;
        // Lets whole grant lists be compared, so a missing, extra or misdirected grant fails the
        // same check.
        bool operator==(const Granted&) const = default;
    };
    std::vector<Granted> grants;
    AudioClipRef pickupClip = AudioClip::Create("pickup", 800, 1, 8000);

    // With recordMatchGrants false the match hook is left as it was after Load, so a grant has its
    // real effect on the player instead of being recorded.
    void LoadLevel(int mode, bool recordMatchGrants = true) {
        Load(mode);
        CombatAI::ExtrasHooks::campaignGrant = [this](Grant grant) { grants.push_back({true, grant}); };
        if (recordMatchGrants)
            CombatAI::ExtrasHooks::matchGrant = [this](Grant grant) { grants.push_back({false, grant}); };
        Templates::Register("PickupTestEmitter", []() -> GameObject& {
            GameObject& emitter = GameObject::Create("PickupTestEmitter");
            emitter.AddComponent<AudioSource>().playOnAwake = false;
            emitter.AddComponent<TempAudioTimer>();
            return emitter;
        });
        auto& pool = GameObject::Create("ObjectPool").AddComponent<OrvikObjectPool>();
        MultiDimensionalPool sounds;
        sounds.templateName = "PickupTestEmitter";
        sounds.poolSize = 4;
        pool.objRegistry.push_back(sounds);
        world.RunFrames(1);
    }

    /// A pickup lying `offset` from the player's body, its trigger a box of `size`.
    GameObject& Pickup(CombatAI::GamePlayPickups::PickUpType type, const Vector3& offset = Vector3::zero,
                       float size = 3.0f) {
        GameObject& pickup = GameObject::Create("Pickup");
        pickup.transform().SetPosition(Body().position() + offset);
        auto& trigger = pickup.AddComponent<BoxCollider>();
        trigger.SetSize({size, size, size});
        trigger.SetIsTrigger(true);
        auto& component = pickup.AddComponent<CombatAI::GamePlayPickups>();
        component.pickUp = type;
        component.pickupSound = pickupClip;
        // Hands the new position to physics at once, so the next step tests the trigger where it
        // was placed.
        Physics::SyncTransforms();
        return pickup;
    }
    Transform& Body() { return player->transform(); }
    int PickupSounds() const {
        int count = 0;
        for (const auto& record : AudioSystem::Null()->Started())
            count += record.voice.clip == pickupClip;
        return count;
    }
};

TEST_F(GamePlayPickupsTest, ThePlayersTwoCollidersEnteringInOneStepTakeThePickupOnce) {
    LoadLevel(LevelSelectionNew::ASSAULT);
    // A second collider of the player's, inside the body like the lean collider.
    GameObject& second = GameObject::Create("Second Player Collider");
    second.transform().SetParent(&Body(), false);
    second.AddComponent<SphereCollider>().SetRadius(0.3f);
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle; the last
    // check relies on that.
    Ref<GameObject> pickup = &Pickup(CombatAI::GamePlayPickups::PickUpType::isHealth);
    world.RunFrames(3);
    EXPECT_EQ(grants, (std::vector<Granted>{{true, Grant::Health}}));
    EXPECT_EQ(PickupSounds(), 1);
    EXPECT_FALSE(pickup);  // gone
}

TEST_F(GamePlayPickupsTest, APickupTouchedByAnythingButThePlayerStaysInPlace) {
    LoadLevel(LevelSelectionNew::ASSAULT);
    // The 3 m trigger reaches 1.5 m from its centre, so at an offset of 6 m its near side stays
    // 4.5 m from the player's position.
    Ref<GameObject> pickup = &Pickup(CombatAI::GamePlayPickups::PickUpType::isNade, {0, 0, 6});
    GameObject& crate = GameObject::Create("Crate");
    crate.transform().SetPosition(pickup->transform().position());
    crate.AddComponent<BoxCollider>();
    // Without gravity the crate stays inside the trigger while the frames run, so there is a
    // lasting overlap for the pickup to ignore.
    crate.AddComponent<Rigidbody>().SetUseGravity(false);
    Physics::SyncTransforms();
    world.RunFrames(3);
    EXPECT_TRUE(grants.empty());
    EXPECT_EQ(PickupSounds(), 0);
    EXPECT_TRUE(pickup);
}

TEST_F(GamePlayPickupsTest, EachPickupGoesToTheManagerOfTheMode) {
    struct Case {
        const char* name;
        int mode;
        CombatAI::GamePlayPickups::PickUpType type;
        Granted expected;
    };
    const Case cases[] = {
        {"campaign grenade",
         LevelSelectionNew::ASSAULT,
         CombatAI::GamePlayPickups::PickUpType::isNade,
         {true, Grant::Grenade}},
        {"campaign health",
         LevelSelectionNew::SNIPER,
         CombatAI::GamePlayPickups::PickUpType::isHealth,
         {true, Grant::Health}},
        {"bot-match grenade",
         LevelSelectionNew::MULTIPLAYER,
         CombatAI::GamePlayPickups::PickUpType::isNade,
         {false, Grant::Grenade}},
        {"bot-match health",
         LevelSelectionNew::FREEFORALL,
         CombatAI::GamePlayPickups::PickUpType::isHealth,
         {false, Grant::Health}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and carries over between cases, so the previous grant
        // has to go before the next level.
        grants.clear();
        LoadLevel(c.mode);
        Pickup(c.type);
        world.RunFrames(3);
        EXPECT_EQ(grants, (std::vector<Granted>{c.expected}));
    }
}

TEST_F(GamePlayPickupsTest, ABotMatchHealthPackHealsThePlayer) {
    LoadLevel(LevelSelectionNew::MULTIPLAYER, false);
    // Lowered so that the heal shows: the pack must bring 50 to 75, a gain of 25.
    player->hitPoints = 50.0f;
    Pickup(CombatAI::GamePlayPickups::PickUpType::isHealth);
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(player->hitPoints, 75.0f);
}

}  // namespace
