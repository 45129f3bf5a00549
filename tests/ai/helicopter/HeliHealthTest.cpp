/*
 * Damages a helicopter directly and checks when it goes down, what its death counts and what
 * remains in the scene. The fixture records objective slots through a hook and builds the
 * helicopter as a child of a layout, keeping references that turn empty once their objects are
 * destroyed. Damage acts at once on the objective and the blast, whereas the helicopter itself
 * leaves only when a frame has run, so tests step the world before looking for it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/core/AIHooks.h"
#include "ai/helicopter/Destructible.h"
#include "ai/helicopter/HeliShotEffect.h"
#include "ai/helicopter/HeliTemplates.h"
#include "ai/helicopter/Heli_Health.h"
#include "campaign/levels/AssaultLevels.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using CombatAI::AIHooks;

class HeliHealthTest : public ::testing::Test {
protected:
    TestWorld world;
    std::vector<int> objectives;
    Ref<GameObject> layout;
    Ref<GameObject> helicopter;

    void SetUp() override {
        HeliTemplates::Register();
        LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
        // The hook captures this fixture, so it must not be called once the test object is gone.
        AIHooks::countObjective = [this](int slot) { objectives.push_back(slot); };
        layout = &GameObject::Create("Assault Layout 10");
    }

    // A helicopter authored under the layout, to show that its death leaves the layout alone.
    Heli_Health& Helicopter(float health) {
        GameObject& heli = GameObject::Create("Helicopter");
        heli.transform().SetParent(&layout->transform(), false);
        GameObject& rotor = GameObject::Create("Rotor");
        rotor.transform().SetParent(&heli.transform(), false);
        heli.AddComponent<Destructible>();
        auto& body = heli.AddComponent<Heli_Health>();
        body.health = health;
        body.explosionEffect = HeliTemplates::kExplosion;
        // Stored as a Ref so that a test can ask whether the helicopter still exists. The plain
        // reference returned here must not be used after a frame in which it died.
        helicopter = &heli;
        return body;
    }

    static int Explosions() {
        int count = 0;
        for (const HeliShotEffect* effect : FindObjectsOfType<HeliShotEffect>())
            if (effect->gameObject().name.starts_with(HeliTemplates::kExplosion)) ++count;
        return count;
    }
};

// Each hit is judged by the health left from earlier hits, before its own amount matters. With 100
// health, three hits of 30 leave 10 and it flies on. With 10 health, a hit of 10 leaves 0 and it
// still flies, and the next hit of 1 brings it down.
TEST_F(HeliHealthTest, ItDiesOnTheFirstHitAfterItsHealthRanOutNotOnTheHitThatTookItThere) {
    struct Case {
        float health;
        std::vector<float> hits;
        bool downAfterLast;
    };
    const std::vector<Case> cases = {
        {10.0f, {15.0f}, false},       // 10 to -5: still flying
        {10.0f, {15.0f, 0.1f}, true},  // any hit after that brings it down
        {10.0f, {10.0f}, false},       // exactly 0: still flying
        {10.0f, {10.0f, 1.0f}, true}, {100.0f, {30.0f, 30.0f, 30.0f}, false},
        {0.0f, {1.0f}, true},  // authored without health: the first hit
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the record is emptied or an earlier death would be
        // counted again.
        objectives.clear();
        Heli_Health& heli = Helicopter(c.health);
        for (const float hit : c.hits)
            heli.Damage(hit);
        world.RunFrames(1);
        const bool down = !helicopter;
        EXPECT_EQ(down, c.downAfterLast) << "health " << c.health << ", " << c.hits.size() << " hits";
        EXPECT_EQ(objectives.size(), down ? 1u : 0u);
        // A survivor is removed by hand, and the frame after it completes the removal before the
        // next case builds another.
        if (helicopter) Object::Destroy(helicopter.get());
        world.RunFrames(1);
    }
}

TEST_F(HeliHealthTest, HitsOfOneFrameAfterItsHealthRanOutBringItDownOnceAndLeaveItsLayout) {
    Heli_Health& heli = Helicopter(5.0f);
    world.RunFrames(1);
    // With 5 health the first hit leaves -15 and the second kills. The other four land on a
    // helicopter already dead but not yet removed, and they must add neither an objective nor a
    // second blast.
    for (int i = 0; i < 6; ++i)
        heli.Damage(20.0f);
    EXPECT_TRUE(heli.dead);
    ASSERT_EQ(objectives.size(), 1u) << "the chopper objective counted once";
    EXPECT_EQ(objectives.front(), int(AssaultLevels::isDestroyChopper));
    EXPECT_EQ(Explosions(), 1);
    world.RunFrames(1);
    EXPECT_FALSE(helicopter) << "its own tree goes";
    EXPECT_TRUE(layout) << "the layout it was authored under stays";
    EXPECT_TRUE(layout->activeSelf());
    EXPECT_FALSE(Heli_Health::instance);
}

// Only the objective depends on the mode. Zero health makes a single hit enough.
TEST_F(HeliHealthTest, TheTeamMatchCountsNoObjectiveButTheHelicopterStillGoes) {
    LevelSelectionNew::modeSelection = LevelSelectionNew::MULTIPLAYER;
    Heli_Health& heli = Helicopter(0.0f);
    heli.Damage(1.0f);
    world.RunFrames(1);
    EXPECT_TRUE(objectives.empty());
    EXPECT_FALSE(helicopter);
}

// The blast is an object of its own: it is still there after the frame that removes the
// helicopter, and must be gone two seconds later.
TEST_F(HeliHealthTest, TheBlastGoesAfterItsShowingTime) {
    Helicopter(0.0f).Damage(1.0f);
    world.RunFrames(1);
    EXPECT_EQ(Explosions(), 1);
    world.RunFor(2.0);
    EXPECT_EQ(Explosions(), 0);
}

}  // namespace
