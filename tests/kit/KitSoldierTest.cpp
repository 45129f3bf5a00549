/*
 * Lets a guard and a soldier act on their own in the loaded scene and judges them by the outcome:
 * who hurts the player, how close they come, and who survives a fight.
 */
#include "kit/NPCAttack.h"
#include "tests/kit/KitTestWorld.h"

namespace {

class KitSoldierTest : public KitTestWorld {
protected:
    void SetUp() override { Load(); }
};

TEST_F(KitSoldierTest, ASoldierOnWatchSeesThePlayerComesInRangeAndShootsHimWhileAGuardLeavesHimBe) {
    struct Case {
        const char* kind;
        bool hurtsPlayer;
    };
    for (const Case c : {Case{KitSceneCharacters::kGuard, false}, Case{KitSceneCharacters::kSoldier, true}}) {
        // Restores full health for each case, so a drop below 100 comes from the character just
        // spawned. For the guard, the wait has to run its full 20 without one.
        player->hitPoints = 100.0f;
        AI& ai = Spawn(c.kind, {0.0f, 0.0f, 10.0f}, 180.0f, [](AI& self) { self.standWatch = true; });
        const bool hurt = world.RunUntil([this] { return player->hitPoints < 100.0f; }, 20.0);
        EXPECT_EQ(hurt, c.hurtsPlayer) << c.kind;
        if (c.hurtsPlayer) {
            EXPECT_TRUE(ai.TargetIsPlayer());
            EXPECT_LT(Vector3::Distance(ai.transform().position(), player->transform().position()),
                      ai.shootRange + 1.0f)
                << "it closed in to its shooting range";
        }
        Object::DestroyImmediate(&ai.gameObject());
    }
}

TEST_F(KitSoldierTest, TheGuardAndTheSoldierFightUntilOneOfThemFalls) {
    AI& guard = Spawn(KitSceneCharacters::kGuard, {-6.0f, 0.0f, 12.0f}, 90.0f,
                      [](AI& self) { self.standWatch = true; });
    AI& soldier = Spawn(KitSceneCharacters::kSoldier, {6.0f, 0.0f, 12.0f}, -90.0f,
                        [](AI& self) { self.standWatch = true; });
    player->invulnerable = true;
    // These references turn false once their character is destroyed, so the wait can test them
    // where the plain references would dangle.
    const Ref<AI> a = &guard;
    const Ref<AI> b = &soldier;
    EXPECT_TRUE(world.RunUntil([&a, &b] { return !a || !b; }, 90.0)) << "one of them dies";
    EXPECT_EQ(FindObjectsOfType<AI>().size(), 1u);
}

}  // namespace
