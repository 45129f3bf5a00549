/*
 * Checks how characters lose hit points, pick a target and die, by applying damage directly
 * instead of firing weapons. Hit sets up the attacker's situation and calls ApplyDamage, and the
 * tests then read the health, the target and the objects left in the scene. Effects of a death
 * that need the engine, such as removal, dropped guns and bodies, are checked after running frames
 * or a stretch of time. Tests that loop over cases destroy what they spawned, because the scene is
 * loaded once per test.
 */
#include <vector>

#include "kit/LocationDamage.h"
#include "kit/NPCSpawner.h"
#include "kit/RemoveBody.h"
#include "platform/physics/Rigidbody.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/WeaponPickup.h"
#include "tests/kit/KitTestWorld.h"

namespace {

class CharacterDamageTest : public KitTestWorld {
protected:
    void SetUp() override { Load(); }

    enum class From { Player, Blast, PlayerBladeFromBehind, OtherCharacter, CharacterFromBehind };
    // Translates a kind of attack into the arguments and state that ApplyDamage depends on. Only
    // the two Player kinds count as the player's hits; a blast does not, though it still comes
    // from the player's transform. Without an attacker the player's transform is used for every
    // kind, CharacterFromBehind included.
    void Hit(AI& ai, float damage, From from, AI* attacker = nullptr) {
        const bool isPlayer = from == From::Player || from == From::PlayerBladeFromBehind;
        WeaponBehavior* weapon = player->PlayerWeaponsComponent->CurrentWeaponBehaviorComponent.get();
        // Both fields that depend on this are written on every call, so a stab does not leave its
        // bonus conditions behind for the next hit. CharacterFromBehind sets them too, which
        // leaves the isPlayer flag as the only difference from the player's stab.
        const bool behind = from == From::PlayerBladeFromBehind || from == From::CharacterFromBehind;
        // The player holds a blade and stands behind the character.
        weapon->meleeSwingDelay = behind ? 0.4f : 0.0f;
        ai.playerIsBehind = behind;
        Transform* by = attacker ? &attacker->transform() : &player->transform();
        Health(ai).ApplyDamage(damage, Vector3::forward, by->position(), by, isPlayer, from == From::Blast,
                               nullptr, 0.0f);
    }

    static int Count(const char* name) {
        int count = 0;
        for (WeaponPickup* pickup : FindObjectsOfType<WeaponPickup>())
            if (pickup->gameObject().name.rfind(name, 0) == 0) ++count;
        // Searching backwards from position 0 can match only at the start, so this counts by name
        // prefix: "Rifle(Clone)" counts for "Rifle", "Old Rifle" does not.
        return count;
    }
};

TEST_F(CharacterDamageTest, HitsWearTheCharacterDownAndItTurnsOnItsFirstRealAttackerOnce) {
    struct Case {
        const char* what;
        float hitPoints;
        std::vector<std::pair<float, From>> hits;
        float left;
        bool turnsOnPlayer;
    };
    // The loss is judged before the new hit is taken off. With 100 points, a hit of 40 sees no
    // earlier loss and turns nobody; the next one sees 40 lost, past 35, and does. After a first
    // hit of 35 the second sees exactly 35 and does not. The blade row takes 5 x 32 = 160 from 200
    // and leaves 40.
    const Case cases[] = {
        {"40 of 100 leaves 60, not yet", 100.0f, {{40.0f, From::Player}}, 60.0f, false},
        {"past 35 % lost, the next hit turns it",
         100.0f,
         {{40.0f, From::Player}, {10.0f, From::Player}},
         50.0f,
         true},
        {"exactly 35 % lost is not past it",
         100.0f,
         {{35.0f, From::Player}, {10.0f, From::Player}},
         55.0f,
         false},
        {"blasts never turn it", 100.0f, {{40.0f, From::Blast}, {10.0f, From::Blast}}, 50.0f, false},
        {"a blade from behind takes 32 times", 200.0f, {{5.0f, From::PlayerBladeFromBehind}}, 40.0f, false},
        {"another character's shot from behind is a plain hit",
         100.0f,
         {{5.0f, From::CharacterFromBehind}},
         95.0f,
         false},
    };
    for (const Case& c : cases) {
        AI& ai = Dummy({0.0f, 0.0f, 4.0f},
                       [&c](AI& self) { self.GetComponent<CharacterDamage>()->hitPoints = c.hitPoints; });
        for (const auto& [damage, from] : c.hits)
            Hit(ai, damage, from);
        EXPECT_FLOAT_EQ(Health(ai).hitPoints, c.left) << c.what;
        EXPECT_EQ(ai.TargetIsPlayer(), c.turnsOnPlayer) << c.what;
        EXPECT_EQ(ai.playerAttacked, c.turnsOnPlayer) << c.what;
        Object::DestroyImmediate(&ai.gameObject());
    }
}

TEST_F(CharacterDamageTest, ACharacterOfAnotherFactionBecomesTheTargetButOneOfItsOwnDoesNot) {
    for (const int attackerFaction : {2, 1}) {
        AI& victim = Dummy({0.0f, 0.0f, 4.0f}, [](AI& self) { self.factionNum = 1; });
        AI& shooter =
            Dummy({3.0f, 0.0f, 4.0f}, [attackerFaction](AI& self) { self.factionNum = attackerFaction; });
        // The first hit only brings the loss past the threshold; the second is the one that can
        // change the target.
        Hit(victim, 40.0f, From::OtherCharacter, &shooter);
        Hit(victim, 10.0f, From::OtherCharacter, &shooter);
        const bool turned = victim.target.get() == &shooter.transform();
        EXPECT_EQ(turned, attackerFaction == 2) << attackerFaction;
        EXPECT_EQ(victim.TargetAIComponent.get() == &shooter, attackerFaction == 2);
        Object::DestroyImmediate(&victim.gameObject());
        Object::DestroyImmediate(&shooter.gameObject());
    }
}

TEST_F(CharacterDamageTest, AStabThatTakesMoreThanIsLeftKillsAtZeroOnceAndSlowsTime) {
    AI& ai = Dummy();
    int deaths = 0;
    Health(ai).onDie.push_back([&deaths] { ++deaths; });
    // 5 x 32 = 160 is more than the character's 100 points, so the result must stop at 0 and not
    // reach -60.
    Hit(ai, 5.0f, From::PlayerBladeFromBehind);
    EXPECT_EQ(Health(ai).hitPoints, 0.0f);
    EXPECT_TRUE(Health(ai).dead);
    EXPECT_TRUE(player->bulletTimeActive);
    // No frame has run since the death, so the character still exists and can be hit again; the
    // death callback must not fire twice.
    Hit(ai, 5.0f, From::Player);
    EXPECT_EQ(deaths, 1);
    world.RunFrames(1);
    EXPECT_EQ(FindObjectOfType<AI>(), nullptr) << "the dead character is removed";
}

TEST_F(CharacterDamageTest, APartPassesThePlayersHitsByItsMultiplierAndOthersAsTheyCome) {
    struct Case {
        bool byPlayer;
        float left;
    };
    // The part doubles only the player's hits: 30 becomes 60 and leaves 40 of 100, while the same
    // 30 from anyone else leaves 70.
    for (const Case c : {Case{true, 40.0f}, Case{false, 70.0f}}) {
        AI& ai = Dummy();
        GameObject& head = GameObject::Create("Head Part");
        head.transform().SetParent(&ai.transform(), false);
        auto& part = head.AddComponent<LocationDamage>();
        part.ai = &ai;
        part.damageMultiplier = 2.0f;
        part.ApplyDamage(30.0f, Vector3::forward, player->transform().position(), &player->transform(),
                         c.byPlayer, false);
        EXPECT_FLOAT_EQ(Health(ai).hitPoints, c.left) << c.byPlayer;
        Object::DestroyImmediate(&ai.gameObject());
    }
}

TEST_F(CharacterDamageTest, ADeathDropsTheHeldGunOnceAndItStaysOrGoesByItsStayTime) {
    struct Case {
        float gunStayTime;
        bool goneAfterAMinute;
    };
    // A negative stay time keeps the gun for good, while 2 has it gone well within the minute.
    for (const Case c : {Case{-1.0f, false}, Case{2.0f, true}}) {
        AI& ai = Dummy();
        GameObject& gun = GameObject::Create("Held Gun");
        gun.transform().SetParent(&ai.transform(), false);
        gun.transform().SetLocalPosition({0.3f, 1.2f, 0.2f});
        CharacterDamage& health = Health(ai);
        health.gunItem = KitSceneCharacters::kDroppedRifle;
        health.gunObj = &gun;
        health.gunStayTime = c.gunStayTime;
        // Longer than the minute run below, so the body does not expire during the gun check.
        health.bodyStayTime = 600.0f;
        Hit(ai, 150.0f, From::Player);
        world.RunFrames(3);
        EXPECT_EQ(Count(KitSceneCharacters::kDroppedRifle), 1) << "one gun for one death";
        world.RunFor(60.0);
        EXPECT_EQ(Count(KitSceneCharacters::kDroppedRifle), c.goneAfterAMinute ? 0 : 1) << c.gunStayTime;
        // The gun that stays would otherwise be counted in the next case.
        for (WeaponPickup* pickup : FindObjectsOfType<WeaponPickup>())
            Object::DestroyImmediate(&pickup->gameObject());
    }
}

TEST_F(CharacterDamageTest, TheDeadLeaveTheRegistryAndTheirSpawnerAndTheirBodyStaysItsTime) {
    GameObject& spawnerObject = GameObject::Create("Spawner");
    auto& spawner = spawnerObject.AddComponent<NPCSpawner>();
    // With spawning paused, the list holds only the character added by hand below, so it can be
    // expected to end up empty.
    spawner.pauseSpawning = true;
    AI& ai = Dummy();
    ai.NPCSpawnerComponent = &spawner;
    spawner.Npcs.emplace_back(&ai);
    // The character is in the registry only after a frame has run; without this check an empty
    // registry after the death would prove nothing.
    world.RunFrames(1);
    ASSERT_EQ(registry->Npcs.size(), 1u);
    Health(ai).deadReplacement = KitSceneCharacters::kDeadBody;
    Health(ai).bodyStayTime = 5.0f;
    Hit(ai, 500.0f, From::Player);
    world.RunFrames(1);
    EXPECT_TRUE(registry->Npcs.empty());
    EXPECT_TRUE(spawner.Npcs.empty());
    EXPECT_NE(FindObjectOfType<RemoveBody>(), nullptr) << "a body in its place";
    // The two looks fall on either side of the stay of 5: a little after 4 the body is there, a
    // little after 6 it is gone.
    world.RunFor(4.0);
    EXPECT_NE(FindObjectOfType<RemoveBody>(), nullptr);
    world.RunFor(2.0);
    EXPECT_EQ(FindObjectOfType<RemoveBody>(), nullptr);
}

TEST_F(CharacterDamageTest, ARagdollFallsWhereItStandsAndIsRemovedAfterItsStay) {
    AI& ai = Dummy();
    std::vector<Rigidbody*> bodies;
    for (const char* name : {"Chest", "Hips"}) {
        GameObject& bone = GameObject::Create(name);
        bone.transform().SetParent(&ai.transform(), false);
        bodies.push_back(&bone.AddComponent<Rigidbody>());
        Health(ai).bodies.emplace_back(bodies.back());
    }
    auto& remover = ai.gameObject().AddComponent<RemoveBody>();
    // The remover is off while the character lives, yet the character must be gone 3.5 after its
    // death, past its stay of 3.
    remover.SetEnabled(false);
    Health(ai).RemoveBodyComponent = &remover;
    Health(ai).bodyStayTime = 3.0f;
    world.RunFrames(1);
    EXPECT_TRUE(bodies[0]->isKinematic()) << "held by the animation while alive";
    Hit(ai, 500.0f, From::Player);
    world.RunFrames(2);
    // The ragdoll is the character's own object, so it and its bones can still be read after the
    // death, unlike a character that is removed at once.
    EXPECT_FALSE(ai.enabled());
    EXPECT_FALSE(bodies[0]->isKinematic());
    EXPECT_FALSE(bodies[1]->isKinematic());
    world.RunFor(3.5);
    EXPECT_EQ(FindObjectOfType<CharacterDamage>(), nullptr);
}

}  // namespace
