/*
 * Drives a helicopter made from its template through simulated time and checks how it climbs,
 * hovers, aims, fires and picks its starting place. The fixture supplies a world and a player
 * body, and Launch hands the helicopter its target and offset once it exists. Tests then step the
 * world and read the helicopter's public fields or count the shots in the scene. Timing carries
 * most of the meaning: options must be set before the first frame, and the run lengths are chosen
 * to fall between weapon switches.
 */
#include <gtest/gtest.h>

#include "ai/helicopter/Heli.h"
#include "ai/helicopter/HeliShotPool.h"
#include "ai/helicopter/HeliTemplates.h"
#include "ai/helicopter/Heli_Bullet.h"
#include "campaign/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace {

class HeliFlightTest : public ::testing::Test {
protected:
    TestWorld world;
    Ref<GameObject> player;
    Heli* heli = nullptr;

    void SetUp() override {
        HeliTemplates::Register();
        GameObject& body = GameObject::Create("Player");
        body.layer = Heli::kPlayerLayer;
        body.transform().SetPosition({0.0f, 1.0f, 0.0f});
        body.AddComponent<BoxCollider>().SetSize({0.8f, 2.0f, 0.8f});
        player = &body;
    }

    // Offset and target are written after Instantiate, so they replace whatever the helicopter
    // took while waking. The player must already exist, which SetUp ensures.
    Heli& Launch(const Vector3& at, const Vector3& offset) {
        GameObject* made = Instantiate(HeliTemplates::kHelicopter, at, Quaternion::identity);
        EXPECT_NE(made, nullptr);
        heli = made->GetComponent<Heli>();
        heli->offset = offset;
        heli->target = &player->transform();
        return *heli;
    }

    // Matches by name prefix, so bullets and missiles, which share the Heli_Bullet component, are
    // counted apart. Shots that have already struck something are left out even while their object
    // remains in the scene.
    static int Flying(std::string_view kind) {
        int count = 0;
        for (const Heli_Bullet* shot : FindObjectsOfType<Heli_Bullet>())
            if (shot->gameObject().name.starts_with(kind) && !shot->struck()) ++count;
        return count;
    }
};

// Starts at y = 4, far below its hover height. After one second y must be close to 4 plus one
// second of climb, while x and z stay exactly as launched, although the offset would pull it
// elsewhere. The fire timer still reads 0, so climbing does not build up a shot in advance.
TEST_F(HeliFlightTest, ItClimbsStraightUpToAltitudeBeforeItFollowsOrFires) {
    Heli& h = Launch({5.0f, 4.0f, 30.0f}, {0.0f, 28.0f, 20.0f});
    world.RunFor(1.0);
    const Vector3 at = h.transform().position();
    EXPECT_NEAR(at.y, 4.0f + Heli::kClimbSpeed * 1.0f, 0.4f);
    EXPECT_FLOAT_EQ(at.x, 5.0f);
    EXPECT_FLOAT_EQ(at.z, 30.0f);
    EXPECT_EQ(Flying(HeliTemplates::kBullet), 0) << "no shot while climbing";
    EXPECT_FLOAT_EQ(h.nextTimeToFire, 0.0f);
}

// Launched close to its altitude so the climb is short. After the player moves to (10, 1, -5), the
// goal is that point plus (0, 28, 20), which is (10, 29, 15), and four seconds must be enough to
// settle within 5 cm of it.
TEST_F(HeliFlightTest, AtAltitudeItHoversAtItsOffsetFromThePlayerFacingHim) {
    Heli& h = Launch({5.0f, 26.0f, 30.0f}, {0.0f, 28.0f, 20.0f});
    world.RunFor(3.0);
    player->transform().SetPosition({10.0f, 1.0f, -5.0f});
    world.RunFor(4.0);
    const Vector3 goal = player->transform().position() + h.offset;
    EXPECT_LT(Vector3::Distance(h.transform().position(), goal), 0.05f);
    const Vector3 toPlayer = player->transform().position() - h.transform().position();
    EXPECT_LT(Vector3::Angle(h.transform().forward(), toPlayer), 1.0f);
}

TEST_F(HeliFlightTest, ItFiresOnlyWhileItsNoseSeesThePlayerAndTheTimerRunsEitherWay) {
    Heli& h = Launch({0.0f, 29.0f, 20.0f}, {0.0f, 28.0f, 20.0f});
    world.RunFor(0.5);
    // The second term also counts shots that have struck, since an early bullet may have hit
    // before this check. One shot in either state is enough.
    EXPECT_GT(Flying(HeliTemplates::kBullet) + int(FindObjectsOfType<Heli_Bullet>().size()), 0)
        << "a clear line to the player fires";
    // Scenery between the nose and the player.
    GameObject& wall = GameObject::Create("Roof");
    // The line from (0, 29, 20) to the player at (0, 1, 0) drops 21 of its 28 metres by y = 8 and
    // so passes z = 5 there. The slab covers z from -4 to 16, so it cuts that line.
    wall.transform().SetPosition({0.0f, 8.0f, 6.0f});
    wall.AddComponent<BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
    // Long enough for the bullets fired before the roof appeared to be gone; otherwise they would
    // be counted as new fire.
    world.RunFor(3.5);
    const float timerBefore = h.nextTimeToFire;
    EXPECT_EQ(Flying(HeliTemplates::kBullet), 0) << "the nose sees only the roof";
    world.RunFor(1.0);
    EXPECT_EQ(Flying(HeliTemplates::kBullet), 0);
    // The timer adds up elapsed time, so one second of blocked sight must raise it by about 1. It
    // is not held back until the player is visible again.
    EXPECT_GT(h.nextTimeToFire, timerBefore + 0.9f) << "the timer still advances";
}

// The checks at 19, 21 and 41 seconds sit one second to either side of the switches at 20 and 40,
// so a small shift in frame timing cannot change the outcome. The spread goes 1, 5, 3: the return
// to bullets does not bring back the first value.
TEST_F(HeliFlightTest, BothStartsWithRapidBulletsThenSwitchesEveryTwentySeconds) {
    Heli& h = Launch({0.0f, 29.0f, 20.0f}, {0.0f, 28.0f, 20.0f});
    world.RunFor(19.0);
    EXPECT_FALSE(h.canFireMissile);
    EXPECT_FLOAT_EQ(h.fireRate, 15.0f);
    EXPECT_FLOAT_EQ(h.inaccuracy, 1.0f) << "the first 20 s keep the authored spread";
    world.RunFor(2.0);
    EXPECT_TRUE(h.canFireMissile);
    EXPECT_FLOAT_EQ(h.fireRate, 0.1f);
    EXPECT_FLOAT_EQ(h.inaccuracy, 5.0f);
    world.RunFor(20.0);
    EXPECT_FALSE(h.canFireMissile);
    EXPECT_FLOAT_EQ(h.fireRate, 15.0f);
    EXPECT_FLOAT_EQ(h.inaccuracy, 3.0f);
}

TEST_F(HeliFlightTest, TheFireOptionsSetRateAndSpreadAtStart) {
    struct Case {
        Heli::FireOption option;
        bool missiles;
        float rate;
        float spread;
    };
    for (const Case c : {Case{Heli::FireOption::bullet, false, 15.0f, 3.0f},
                         Case{Heli::FireOption::missile, true, 0.1f, 5.0f},
                         Case{Heli::FireOption::both, false, 15.0f, 1.0f}}) {
        GameObject* made = Instantiate(HeliTemplates::kHelicopter, Vector3(0, 29, 20), Quaternion::identity);
        Heli& h = *made->GetComponent<Heli>();
        // Set between Instantiate and the first frame, because the option is turned into rate and
        // spread when the helicopter starts. The frame that follows is what applies it.
        h.fireOptions = c.option;
        world.RunFrames(1);
        EXPECT_EQ(h.canFireMissile, c.missiles) << int(c.option);
        EXPECT_FLOAT_EQ(h.fireRate, c.rate) << int(c.option);
        EXPECT_FLOAT_EQ(h.inaccuracy, c.spread) << int(c.option);
        Object::Destroy(made);
        // Destruction takes effect with the frame, so this step clears the old helicopter before
        // the next case makes its own.
        world.RunFrames(1);
    }
}

// Counts the moments when the sky goes from no missile to at least one, so a missile in flight
// over many frames counts once. At a rate of 0.1 per second, launches at about 0, 10 and 20
// seconds give three, and a first launch delayed by a full interval gives two.
TEST_F(HeliFlightTest, MissilesLeaveAtMostOnceEveryTenSeconds) {
    Heli& h = Launch({0.0f, 29.0f, 20.0f}, {0.0f, 28.0f, 20.0f});
    h.fireOptions = Heli::FireOption::missile;
    int launched = 0;
    bool wasFlying = false;
    for (int frame = 0; frame < 60 * 25; ++frame) {
        world.RunFrames(1);
        const bool flying = Flying(HeliTemplates::kMissile) > 0;
        if (flying && !wasFlying) ++launched;
        wasFlying = flying;
    }
    EXPECT_GE(launched, 2);
    EXPECT_LE(launched, 3) << "25 s at one missile per 10 s";
}

// The shots exist after the first 0.2 seconds, so the count is taken then. Ten more seconds at 15
// per second ask for about 150 bullets, yet the total must not move. Passing true includes
// inactive shots, without which a resting shot coming back into use would look like a new one.
TEST_F(HeliFlightTest, ABurstReusesItsShotsAndMakesNoNewOnes) {
    Heli& h = Launch({0.0f, 29.0f, 20.0f}, {0.0f, 28.0f, 20.0f});
    world.RunFor(0.2);
    ASSERT_NE(h.Shots(), nullptr);
    const int ring = h.Shots()->RingSize(HeliTemplates::kBullet);
    EXPECT_EQ(ring, h.bulletCopies);
    const std::size_t before = FindObjectsOfType<Heli_Bullet>(true).size();
    world.RunFor(10.0);
    EXPECT_EQ(FindObjectsOfType<Heli_Bullet>(true).size(), before);
}

TEST_F(HeliFlightTest, FiringAllocatesNothingOnceItsShotsAreMade) {
    Launch({0.0f, 29.0f, 20.0f}, {0.0f, 28.0f, 20.0f});
    // Warm-up: the shots are made and firing has begun before counting starts. The assertion after
    // it keeps a silent helicopter from passing with zero allocations. The whole run ends at 6
    // seconds, well before the switch to missiles.
    world.RunFor(4.0);
    ASSERT_GT(FindObjectsOfType<Heli_Bullet>().size(), 0u) << "it is firing";
    AllocationCounter::Start();
    world.RunFor(2.0);
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
}

// Two equal shots start about 8.5 m from the mark. The plain one covers 24 m in three seconds and
// misses widely; the homing one must be gone. Its lifetime of 5 seconds exceeds the run, so age
// cannot explain its disappearance.
TEST_F(HeliFlightTest, AHomingShotTurnsOntoItsTargetAndGoesOffNearIt) {
    GameObject& mark = GameObject::Create("Mark");
    mark.transform().SetPosition({6.0f, 40.0f, 6.0f});
    Ref<GameObject> shots[2];
    for (int homing = 0; homing < 2; ++homing) {
        GameObject& shot = GameObject::Create("Shot");
        // Kept inactive while speed and lifetime are filled in, so the shot wakes with those
        // values and not with its defaults.
        shot.SetActive(false);
        shot.transform().SetPosition({0.0f, 40.0f, 0.0f});
        auto& bullet = shot.AddComponent<Heli_Bullet>();
        bullet.speed = 8.0f;
        bullet.maxLifeTime = 5.0f;
        shot.SetActive(true);
        if (homing == 1) bullet.SetAsHoming(&mark.transform());
        shots[homing] = &shot;
    }
    world.RunFor(3.0);
    ASSERT_TRUE(shots[0]) << "flying straight on";
    EXPECT_GT(Vector3::Distance(shots[0]->transform().position(), mark.transform().position()), 5.0f);
    EXPECT_FALSE(shots[1]) << "the homing shot went off at its target";
}

// Layouts are held from index 0, so index 9 is layout 10. One layout at most is active per case.
// With index 4, whose layout has no place for the helicopter, or with none active, the authored
// position and offset must survive.
TEST_F(HeliFlightTest, ItWakesAtThePlaceOfTheFirstOfItsLayoutsTheLevelKeeps) {
    struct Case {
        int keptIndex;  // -1: none of its layouts
        // Pointers to members let each case name the field to compare, which is then read from the
        // helicopter made for that case.
        Vector3 Heli::*start;
        Vector3 Heli::*offset;
    };
    const std::vector<Case> cases = {{9, &Heli::Level10Pos, &Heli::Level10Offset},
                                     {18, &Heli::Level19Pos, &Heli::Level19Offset},
                                     {29, &Heli::Level30Pos, &Heli::Level30Offset},
                                     {4, nullptr, nullptr},
                                     {-1, nullptr, nullptr}};
    auto& manager = GameObject::Create("GameManager").AddComponent<GameManager>();
    for (int i = 0; i < 30; ++i) {
        GameObject& layout = GameObject::Create("Assault Layout " + std::to_string(i + 1));
        layout.SetActive(false);
        manager.assaultLevels.emplace_back(&layout);
    }
    for (const Case& c : cases) {
        if (c.keptIndex >= 0) manager.assaultLevels[std::size_t(c.keptIndex)]->SetActive(true);
        // The callback switches the root off before it can wake, leaving time to read the authored
        // offset. Activating it afterwards triggers the placement under test.
        GameObject* made = Instantiate(HeliTemplates::kHelicopter, Vector3(1, 2, 3), Quaternion::identity,
                                       nullptr, [](GameObject& root) { root.SetActive(false); });
        Heli& h = *made->GetComponent<Heli>();
        const Vector3 authored = h.offset;
        made->SetActive(true);
        if (c.start) {
            EXPECT_EQ(made->transform().position(), h.*c.start) << c.keptIndex;
            EXPECT_EQ(h.offset, h.*c.offset) << c.keptIndex;
        } else {
            EXPECT_EQ(made->transform().position(), Vector3(1, 2, 3)) << c.keptIndex << ": its own place";
            EXPECT_EQ(h.offset, authored);
        }
        if (c.keptIndex >= 0) manager.assaultLevels[std::size_t(c.keptIndex)]->SetActive(false);
        Object::Destroy(made);
        world.RunFrames(1);
    }
}

}  // namespace
