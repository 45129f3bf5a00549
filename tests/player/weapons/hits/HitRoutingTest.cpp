/*
 * Shoots made-up objects through HitRouting::HitObject and checks who was hurt, whether the
 * player's hit time was marked and what the call returned, which is whether an impact may be
 * shown. The table test puts receivers on a box with Equip, fires once and reads the damage back
 * with Damaged as the same bits, so expected and actual compare as plain masks. Weapon, player and
 * clock come from HitFixture, and the hit records are built by hand, so no ray is cast. Tests that
 * loop destroy each target before making the next.
 */
#include <string>
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "player/weapons/hits/AppleFall.h"
#include "player/weapons/hits/BreakableObject.h"
#include "player/weapons/hits/CS_HitBox.h"
#include "player/weapons/hits/CharacterDamage.h"
#include "player/weapons/hits/ExplosiveObject.h"
#include "player/weapons/hits/Heli_Health.h"
#include "player/weapons/hits/LocationDamage.h"
#include "player/weapons/hits/MineExplosion.h"
#include "tests/player/weapons/hits/HitFixture.h"

namespace {

using CombatAI::HitBox;

// The damage receivers a shot object may carry, as bits.
enum Receiver : unsigned {
    // Each receiver has a bit of its own, so a set of them is an OR: a kit character with its part
    // is 1 | 2 = 3.
    kCharacter = 1u << 0,
    kLocation = 1u << 1,
    kApple = 1u << 2,
    kBreakable = 1u << 3,
    kExplosive = 1u << 4,
    kMine = 1u << 5,
    kEnemyPart = 1u << 6,
    kHelicopter = 1u << 7,
    kCoverEnemyPart = 1u << 8,
};

// One shot at one object: `damaged` is the part of `carries` that must be hurt, and 0 means the
// layer serves none of them.
struct RouteCase {
    const char* what;
    int layer;
    unsigned carries;
    unsigned damaged;
    bool marksHit;
};

class HitRoutingTest : public HitFixture {
protected:
    // Puts the receivers on `object`; the kit characters' AI runs (a second behaviour on the object).
    void Equip(GameObject& object, unsigned carries) {
        // Both kit receivers share this one behaviour, so they take or refuse damage together.
        Behaviour& ai = object.AddComponent<Behaviour>();
        if (carries & kCharacter) object.AddComponent<CharacterDamage>().ai = &ai;
        if (carries & kLocation) object.AddComponent<LocationDamage>().ai = &ai;
        if (carries & kApple) object.AddComponent<AppleFall>();
        if (carries & kBreakable) object.AddComponent<BreakableObject>();
        if (carries & kExplosive) object.AddComponent<ExplosiveObject>();
        if (carries & kMine) object.AddComponent<MineExplosion>();
        // The part and its health sit on the same object here, so the link between them is set by
        // hand.
        if (carries & kEnemyPart) {
            auto& health = object.AddComponent<CombatAI::HealthScript>();
            object.AddComponent<HitBox>().myScript = &health;
        }
        if (carries & kHelicopter) object.AddComponent<Heli_Health>();
        if (carries & kCoverEnemyPart) object.AddComponent<CS_HitBox>();
    }

    // Which receivers of `object` took damage.
    static unsigned Damaged(GameObject& object) {
        // Damage is seen as a change from the starting value: health counts down from 100,
        // damageTaken counts up from 0. A 25 point shot leaves a kit character at 75, which sets
        // its bit.
        unsigned damaged = 0;
        auto took = [&](bool yes, unsigned bit) { damaged |= yes ? bit : 0u; };
        if (auto* c = object.GetComponent<CharacterDamage>()) took(c->hitPoints < 100.0f, kCharacter);
        if (auto* c = object.GetComponent<LocationDamage>()) took(c->damageTaken > 0.0f, kLocation);
        if (auto* c = object.GetComponent<AppleFall>()) took(c->damageTaken > 0.0f, kApple);
        if (auto* c = object.GetComponent<BreakableObject>()) took(c->damageTaken > 0.0f, kBreakable);
        if (auto* c = object.GetComponent<ExplosiveObject>()) took(c->damageTaken > 0.0f, kExplosive);
        if (auto* c = object.GetComponent<MineExplosion>()) took(c->damageTaken > 0.0f, kMine);
        // An enemy part passes its damage on, so the health is read and not the HitBox.
        if (auto* c = object.GetComponent<CombatAI::HealthScript>()) took(c->health < 100.0f, kEnemyPart);
        if (auto* c = object.GetComponent<Heli_Health>()) took(c->health < 100.0f, kHelicopter);
        if (auto* c = object.GetComponent<CS_HitBox>()) took(c->damageTaken > 0.0f, kCoverEnemyPart);
        return damaged;
    }
};

TEST_F(HitRoutingTest, EachLayerServesItsOwnReceivers) {
    // The world layer's rows fix an order of precedence: breakable, explosive, mine, enemy part,
    // helicopter, cover enemy's part, and the first one found takes the shot alone. Fruit stands
    // outside that order, as the barrel beside it is hurt too. The last two take damage without
    // marking the hit time.
    const RouteCase cases[] = {
        {"kit character and its part", 13, kCharacter | kLocation, kCharacter | kLocation, true},
        {"kit part alone", 13, kLocation, kLocation, true},
        {"a breakable among the kit characters", 13, kBreakable, 0, false},
        {"breakable layer", 1, kBreakable, kBreakable, true},
        {"an explosive on the breakable layer", 1, kExplosive | kMine, 0, false},
        {"fruit and a barrel", 0, kApple | kExplosive, kApple | kExplosive, true},
        {"the first world receiver only", 0, kBreakable | kExplosive | kMine, kBreakable, true},
        {"an explosive before a mine", 0, kExplosive | kMine, kExplosive, true},
        {"a mine", 0, kMine, kMine, true},
        {"a world receiver before an enemy part", 0, kMine | kEnemyPart, kMine, true},
        {"an enemy part", 0, kEnemyPart | kHelicopter, kEnemyPart, true},
        {"the helicopter, unmarked", 0, kHelicopter | kCoverEnemyPart, kHelicopter, false},
        {"a cover enemy's part, unmarked", 0, kCoverEnemyPart, kCoverEnemyPart, false},
        {"a kit character on the world layer", 0, kCharacter, 0, false},
        {"any other layer", 9, kBreakable | kEnemyPart | kHelicopter, 0, false},
    };
    for (const RouteCase& c : cases) {
        GameObject& object = Thing(c.what, c.layer);
        Equip(object, c.carries);
        // The clock stands still in this loop, so a mark left by the case before would still equal
        // Time::time and pass for a new one.
        player->hitTime = -1.0f;
        EXPECT_TRUE(Shoot(object)) << c.what;  // every one of them shows its impact
        EXPECT_EQ(Damaged(object), c.damaged) << c.what;
        EXPECT_EQ(HitTimeMarked(), c.marksHit) << c.what;
        Object::DestroyImmediate(&object);
    }
}

// A disabled AI blocks both the damage and the hit mark; enabling it again lets the next shot take
// 100 to 75.
TEST_F(HitRoutingTest, KitCharactersTakeDamageOnlyWhileTheirAIRuns) {
    GameObject& object = Thing("Kit Soldier", 13);
    Behaviour& ai = object.AddComponent<Behaviour>();
    auto& character = object.AddComponent<CharacterDamage>();
    character.ai = &ai;
    ai.SetEnabled(false);
    Shoot(object);
    EXPECT_EQ(character.hitPoints, 100.0f);
    EXPECT_FALSE(HitTimeMarked());
    ai.SetEnabled(true);
    Shoot(object);
    EXPECT_EQ(character.hitPoints, 75.0f);
}

// While meleeActive is set the same call deals offhandMeleeDamage instead of damage. The crate
// adds up what it takes, so the second shot brings it from 25 to 105, and damageAmt keeps the
// amount last dealt.
TEST_F(HitRoutingTest, AnOffhandAttackDealsTheOffhandDamage) {
    GameObject& object = Thing("Crate", 1);
    auto& crate = object.AddComponent<BreakableObject>();
    Shoot(object);
    EXPECT_EQ(crate.damageTaken, 25.0f);
    weapon->meleeActive = true;
    Shoot(object);
    EXPECT_EQ(crate.damageTaken, 25.0f + 80.0f);
    EXPECT_EQ(weapon->damageAmt, 80.0f);
}

// The push depends on gravity alone: a body on layer 9, where no receiver is served, is still
// pushed.
TEST_F(HitRoutingTest, OnlyBodiesThatFallArePushedWhateverTheyCarry) {
    struct PushCase {
        bool gravity;
        int layer;
        bool pushed;
    };
    for (const PushCase c : {PushCase{true, 9, true}, PushCase{true, 0, true}, PushCase{false, 0, false}}) {
        GameObject& object = Thing("Loose Box", c.layer);
        auto& body = object.AddComponent<Rigidbody>();
        body.SetUseGravity(c.gravity);
        Shoot(object);
        // A push shows in the velocity only once physics has stepped.
        world.RunFor(0.1);
        // The shot flies along +z, so speed on that axis comes from the push and not from the
        // fall.
        EXPECT_EQ(body.velocity().z > 0.1f, c.pushed) << c.gravity << " " << c.layer;
        Object::DestroyImmediate(&object);
    }
}

// The second cast returns false, which keeps the impact away, yet the crate takes its full 25.
TEST_F(HitRoutingTest, TheCastOnUnderWaterDamagesWithoutEffects) {
    GameObject& object = Thing("Drowned Crate", 1);
    auto& crate = object.AddComponent<BreakableObject>();
    EXPECT_FALSE(Shoot(object, true));
    EXPECT_EQ(crate.damageTaken, 25.0f);
}

// Team 1 is spared in MULTIPLAYER only; the same team is hurt in the other two modes. A spared
// soldier gets no damage, no mark and no impact.
TEST_F(HitRoutingTest, TheTeamMatchSparesThePlayersTeamMatesEntirely) {
    struct TeamCase {
        int mode;
        int team;
        bool hurt;
    };
    const TeamCase cases[] = {
        {LevelSelectionNew::MULTIPLAYER, 1, false},
        {LevelSelectionNew::MULTIPLAYER, 2, true},
        {LevelSelectionNew::FREEFORALL, 1, true},
        {LevelSelectionNew::ASSAULT, 1, true},
    };
    for (const TeamCase& c : cases) {
        LevelSelectionNew::modeSelection = c.mode;
        HitBox& box = Soldier("Bot", 20.0f, 1.0f, c.team);
        player->hitTime = -1.0f;
        EXPECT_EQ(Shoot(box.gameObject()), c.hurt) << c.mode << " team " << c.team;  // no impact either
        EXPECT_EQ(box.myScript->health < 100.0f, c.hurt) << c.mode << " team " << c.team;
        EXPECT_EQ(HitTimeMarked(), c.hurt) << c.mode << " team " << c.team;
        // Soldier returns the child part, so the root is destroyed to take the health along with
        // it.
        Object::DestroyImmediate(&box.transform().root().gameObject());
    }
}

// An empty hit record has no collider, and the routing must return before it reads one.
TEST_F(HitRoutingTest, AHitOnNothingDoesNothing) {
    EXPECT_FALSE(HitRouting::HitObject(*weapon, RaycastHit{}, Vector3::forward, false));
}

TEST_F(HitRoutingTest, TheRigsWeaponRoutesItsHitsHere) {
    GameObject& object = Thing("Crate", 1);
    auto& crate = object.AddComponent<BreakableObject>();
    HitRouting::RouteHitsOf(*weapon);
    // Stops the test here if no route was set, before the callback is called.
    ASSERT_TRUE(weapon->hitObject);
    weapon->hitObject(HitOn(object), Vector3::forward, false);
    EXPECT_EQ(crate.damageTaken, 25.0f);
    // A weapon gone takes its routing with it.
    auto route = weapon->hitObject;
    // The route is copied first because the member dies with its weapon. From here on `weapon`
    // dangles, so only the copy and the crate are used.
    Object::DestroyImmediate(&weapon->gameObject());
    // The copied route outlives the weapon and must notice that: the crate stays at 25.
    route(HitOn(object), Vector3::forward, false);
    EXPECT_EQ(crate.damageTaken, 25.0f);
}

}  // namespace
