/*
 * Fires a grid of shots at a light board, renders the scene offscreen and compares pixels to see
 * that the bullet marks are visible. The pool has to be in place before the effects are used; then
 * a raycast per shot supplies the hit passed to ShotImpact. The hit points are kept and projected
 * back to the screen once the short-lived bursts are gone, so each mark is sampled where it was
 * made.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Picture.h"
#include "platform/scene/Templates.h"
#include "player/weapons/OrvikObjectPool.h"
#include "player/weapons/PoolSlots.h"
#include "player/weapons/TempAudioTimer.h"
#include "player/weapons/WeaponEffects.h"
#include "player/weapons/effects/WeaponEffectsRig.h"
#include "tests/player/PlayerTestWorld.h"
#include "tests/support/OffscreenRenderer.h"

namespace {

// Channels are widened to int before adding, so the sum runs from 0 to 765 without wrapping at
// 255.
int Brightness(const Color32& c) {
    return c.r + c.g + c.b;
}

// Shots into a light board in the test level, drawn by the real renderer offscreen: every mark shows
// dark on the board, in front of it rather than inside it. With OS_BULLET_MARKS_PNG set the picture is
// also written there, to look at.
class BulletMarksOffscreenTest : public PlayerTestWorld {
protected:
    void SetUp() override {
        std::string error;
        // Where no offscreen renderer opens, the test is skipped, not failed; gtest still runs
        // TearDown after that.
        if (!offscreen.Open(640, 360, error)) GTEST_SKIP() << error;
    }
    void TearDown() override { offscreen.Close(); }

    void AddPool() {
        WeaponEffectsRig::RegisterTemplates();
        Templates::Register("MarksTestEmitter", []() -> GameObject& {
            GameObject& emitter = GameObject::Create("MarksTestEmitter");
            emitter.AddComponent<AudioSource>().playOnAwake = false;
            emitter.AddComponent<TempAudioTimer>();
            return emitter;
        });
        auto& pool = GameObject::Create("ObjectPool").AddComponent<OrvikObjectPool>();
        // Sized to all slots so entries can be set by slot index; the ones not filled in below
        // keep their defaults.
        pool.objRegistry.resize(PoolSlots::kCount);
        pool.objRegistry[PoolSlots::kSounds].templateName = "MarksTestEmitter";
        pool.objRegistry[PoolSlots::kSounds].poolSize = 8;
        pool.objRegistry[PoolSlots::kBulletMarks] = WeaponEffectsRig::BulletMarkRing();
    }

    OffscreenRenderer offscreen;
};

TEST_F(BulletMarksOffscreenTest, MarksShowDarkOnTheSurfaceTheyHit) {
    Load(LevelSelectionNew::ASSAULT);
    AddPool();
    ASSERT_NE(player->WeaponEffectsComponent, nullptr);
    WeaponEffects& effects = *player->WeaponEffectsComponent;
    world.RunFrames(2);

    Transform& eye = *player->mainCamTransform;
    auto& board = CreatePrimitiveObject(PrimitiveType::Box, Color(0.85f, 0.82f, 0.75f, 1.0f), "Target Board");
    board.tag = "Wood";
    board.transform().SetPosition(eye.position() + eye.forward() * 4.0f);
    board.transform().SetRotation(eye.rotation());
    board.transform().SetLocalScale({3.0f, 2.0f, 0.1f});
    board.AddComponent<BoxCollider>();
    // Without this the raycasts below could miss the board, whose pose was set since the last
    // frame.
    Physics::SyncTransforms();

    std::vector<Vector3> marked;
    for (int row = -1; row <= 1; ++row)
        for (int column = -2; column <= 2; ++column) {
            // At distance 4 the outer aims lie 1.0 sideways and 0.4 up or down, inside the board's
            // half size of 1.5 by 1.0, and so does the point 0.2 beside them that is sampled
            // later.
            const Vector3 aim =
                (eye.forward() * 4.0f + eye.right() * (0.5f * column) + eye.up() * (0.4f * row));
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(eye.position(), aim.normalized(), hit, 10.0f));
            ASSERT_EQ(hit.gameObject(), &board);
            int bloodShown = 0;
            effects.ShotImpact(hit, false, bloodShown, eye.forward(), true);
            marked.push_back(hit.point);
        }
    world.RunFor(1.5);  // the impact bursts have died down; the marks stay for their ten seconds

    Picture picture;
    ASSERT_TRUE(offscreen.render->ReadScreen(picture));
    if (const char* path = std::getenv("OS_BULLET_MARKS_PNG")) {
        std::string error;
        EXPECT_TRUE(picture.WritePng(path, error)) << error;
    }
    const Camera& camera = *Camera::main();
    for (const Vector3& point : marked) {
        const Vector3 mark = camera.WorldToScreenPoint(point);
        // Beside the mark, clear of its turn and size change, the board itself.
        const Vector3 beside = camera.WorldToScreenPoint(point + eye.right() * 0.2f);
        const int markShade = Brightness(picture.At(static_cast<int>(mark.x), static_cast<int>(mark.y)));
        const int boardShade = Brightness(picture.At(static_cast<int>(beside.x), static_cast<int>(beside.y)));
        // The margin of 150 is 50 per channel on average: a mark sunk inside the board would show
        // the board's own shade and fail.
        EXPECT_LT(markShade + 150, boardShade) << "mark at " << mark.x << ", " << mark.y;
    }
}

}  // namespace
