/*
 * Flies helicopter bullets through a running level and checks what a strike does to the player, to
 * a loose body and to the bullet itself. Shots meant to strike come from Shoot, which aims and
 * sets them up while inactive; the test then runs the world long enough for them to arrive. The
 * last test uses pooled missiles and checks that taking one over restarts its life.
 */
#include <gtest/gtest.h>

#include "ai/helicopter/HeliShotPool.h"
#include "ai/helicopter/HeliTemplates.h"
#include "ai/helicopter/Heli_Bullet.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Templates.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

class HeliBulletTest : public PlayerTestWorld {
protected:
    void SetUp() override {
        HeliTemplates::Register();
        Load(LevelSelectionNew::ASSAULT);
        // Lets the loaded level get through its first frames before a test reads the player or
        // fires.
        world.RunFrames(2);
    }

    // A bullet 6 m from `at`, flying at it.
    Heli_Bullet& Shoot(const Vector3& at, float damage = 5.0f) {
        // The shot flies along +x. At 30 m/s it covers the 6 m in 0.2 s, well inside the 0.5 s the
        // tests run.
        const Vector3 from = at + Vector3(-6.0f, 0.0f, 0.0f);
        GameObject& shot = GameObject::Create("Shot");
        // Kept off until speed and damage are set, so the bullet does not wake with its defaults.
        shot.SetActive(false);
        shot.transform().SetPositionAndRotation(from, Quaternion::LookRotation(at - from));
        auto& bullet = shot.AddComponent<Heli_Bullet>();
        bullet.speed = 30.0f;
        bullet.damage = damage;
        shot.SetActive(true);
        return bullet;
    }
    Vector3 Body() const { return player->transform().position(); }
};

TEST_F(HeliBulletTest, ItHurtsThePlayerOnlyThroughTheColliderItStruckCarryingHisBody) {
    const float before = player->hitPoints;
    Shoot(Body());
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(player->hitPoints, before - 5.0f) << "the body's own collider";

    // A collider under the player's body, without the body's health on it.
    GameObject& pack = GameObject::Create("Back Pack");
    pack.transform().SetParent(&player->transform(), false);
    pack.transform().SetLocalPosition({-1.2f, 0.0f, 0.0f});
    pack.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    // Gives the new collider time to take its place before the shot is fired.
    world.RunFrames(2);
    // Read again, because the first shot has already cost the player 5.
    const float now = player->hitPoints;
    Heli_Bullet& blocked = Shoot(pack.transform().position());
    world.RunFor(0.5);
    // Proves that the shot arrived; a miss would leave the hit points unchanged too.
    EXPECT_TRUE(blocked.struck());
    EXPECT_FLOAT_EQ(player->hitPoints, now) << "a collider that only hangs under the body hurts nobody";
}

TEST_F(HeliBulletTest, ItNeverHurtsTheFriendlyTag) {
    player->gameObject().tag = "Enemy";
    const float before = player->hitPoints;
    Heli_Bullet& shot = Shoot(Body());
    // Set after the bullet is switched on but before a frame runs, so it is in place when the
    // strike is judged.
    shot.friendlyTag = "Enemy";
    world.RunFor(0.5);
    EXPECT_TRUE(shot.struck());
    EXPECT_FLOAT_EQ(player->hitPoints, before);
}

TEST_F(HeliBulletTest, AStruckBodyIsPushedOneFrameLaterAndTheShotGoesHalfASecondAfter) {
    GameObject& crate = GameObject::Create("Crate");
    // 8 m aside along z, while the shot travels along x, so the player is not in its path.
    crate.transform().SetPosition(Body() + Vector3(0.0f, 0.0f, 8.0f));
    crate.AddComponent<BoxCollider>();
    auto& body = crate.AddComponent<Rigidbody>();
    // Without gravity the crate hangs still, and any speed it gains comes from the shot.
    body.SetUseGravity(false);
    world.RunFrames(2);
    Heli_Bullet& shot = Shoot(crate.transform().position());
    shot.bulletForce = 10.0f;
    // Turns false once the object is destroyed, where a plain pointer would dangle.
    Ref<GameObject> shotObject = &shot.gameObject();
    // Stops in the very frame of the strike, the only moment at which the push is still to come.
    ASSERT_TRUE(world.RunUntil([&] { return shot.struck(); }, 1.0));
    EXPECT_NEAR(body.velocity().magnitude(), 0.0f, 1e-4f) << "not in the frame of the strike";
    world.RunFrames(2);
    EXPECT_GT(body.velocity().x, 1.0f) << "pushed along the shot";
    world.RunFor(0.6);
    EXPECT_FALSE(shotObject) << "gone after its stay";
}

TEST_F(HeliBulletTest, AShotThatStrikesNothingGoesAtTheEndOfItsLife) {
    GameObject& shot = GameObject::Create("Shot");
    // High above the player and pointing straight up, so that nothing lies in its way.
    shot.transform().SetPositionAndRotation(Body() + Vector3(0, 50, 0),
                                            Quaternion::LookRotation(Vector3::up));
    auto& bullet = shot.AddComponent<Heli_Bullet>();
    bullet.maxLifeTime = 1.0f;
    Ref<GameObject> alive = &shot;
    // Just under the life time of 1 s; the next 0.2 s carry it to 1.1 s, past the end.
    world.RunFor(0.9);
    EXPECT_TRUE(alive);
    world.RunFor(0.2);
    EXPECT_FALSE(alive);
}

TEST_F(HeliBulletTest, APooledShotTakenOverStartsAfresh) {
    GameObject& holder = GameObject::Create("Shots");
    auto& pool = holder.AddComponent<HeliShotPool>();
    // With only two missiles, both taken below, a third Take has to reuse one that is still
    // flying.
    pool.Fill(HeliTemplates::kMissile, 2);
    const Vector3 up = Body() + Vector3(0, 40, 0);
    GameObject* first = pool.Take(HeliTemplates::kMissile, up, Quaternion::LookRotation(Vector3::up));
    pool.Take(HeliTemplates::kMissile, up, Quaternion::LookRotation(Vector3::up));
    world.RunFor(2.0);
    ASSERT_TRUE(first->activeSelf());
    GameObject* again = pool.Take(HeliTemplates::kMissile, up, Quaternion::LookRotation(Vector3::up));
    EXPECT_EQ(again, first) << "the oldest is taken over";
    // 4.0 s after the first Take but only 2.0 s after the take-over.
    world.RunFor(2.0);
    EXPECT_TRUE(again->activeSelf()) << "its life time began again at the take-over";
    // 3.5 s after the take-over the life is over. It is therefore shorter than the 4.0 s above,
    // which the missile could pass only because its time began again.
    world.RunFor(1.5);
    // The pool switches the missile off instead of destroying it, so the pointer can still be
    // read.
    EXPECT_FALSE(again->activeSelf()) << "back in the pool";
}

}  // namespace
