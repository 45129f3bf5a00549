/*
 * Checks MovePlayerAndCamera by feeding Insert and Delete through the input layer and reading back
 * the player's position, the main camera and the tool's toggleState. SetUp builds the player, the
 * tool, a target point and a bare object marking the cinema camera's place. Both tests let 0.3 s
 * pass before the taps they expect to work, because a tap right after the load must do nothing.
 */
#include "kit/tools/MovePlayerAndCamera.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "player/body/PlayerBody.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "tests/kit/KitTestWorld.h"

namespace {

class MovePlayerAndCameraTest : public KitTestWorld {
protected:
    // Keys reach the game as the window feeds them.
    InputSystem input;
    // These stay null until the callback given to Load has run.
    MovePlayerAndCamera* tool = nullptr;
    GameObject* point = nullptr;
    GameObject* cinema = nullptr;

    void SetUp() override {
        Load([this] {
            PlayerBody::Build(4);
            tool = &GameObject::Create("Kit Tools").AddComponent<MovePlayerAndCamera>();
            point = &GameObject::Create("Move Point");
            point->transform().SetPosition({6.0f, 0.0f, 6.0f});
            tool->movePos = &point->transform();
            cinema = &GameObject::Create("Cinema Camera");
            cinema->transform().SetPosition({-10.0f, 8.0f, -10.0f});
            tool->CinemaCameraObj = cinema;
            tool->moveCamYaw = 90.0f;
        });
    }

    void Tap(KeyCode key) {
        // The key stays down for one frame and up for the next, so a second Tap of the same key is
        // a new press.
        InputFeed::Key(key, true);
        world.RunFrames(1);
        InputFeed::Key(key, false);
        world.RunFrames(1);
    }
};

TEST_F(MovePlayerAndCameraTest, KeysDoNothingInTheLevelsFirstMomentThenInsertMovesThePlayerToThePoint) {
    const Vector3 start = player->transform().position();
    Tap(KeyCode::Insert);
    EXPECT_EQ(player->transform().position(), start) << "too soon after the load";
    world.RunFor(0.3);
    Tap(KeyCode::Insert);
    const Vector3 moved = player->transform().position();
    EXPECT_NEAR(moved.x, 6.0f, 0.05f);
    EXPECT_NEAR(moved.z, 6.0f, 0.05f);
    // The point lies at y 0, so the expected 1.0 is all lift.
    EXPECT_NEAR(moved.y, 1.0f, 0.1f) << "half the capsule above the point";
    EXPECT_NEAR(player->MouseLookComponent->rotationX, 0.0f, 1e-4f) << "the look starts afresh";
}

TEST_F(MovePlayerAndCameraTest, DeleteSwapsTheMainCameraToTheCinemaCameraAndBack) {
    world.RunFor(0.3);
    // Taken before the swap, since the checks below follow this same camera to (-10, 8, -10).
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    Tap(KeyCode::Delete);
    EXPECT_TRUE(tool->toggleState);
    EXPECT_FALSE(player->gameObject().activeSelf()) << "the rig is hidden";
    EXPECT_FALSE(main->GetComponent<CameraControl>()->enabled());
    EXPECT_LT(Vector3::Distance(main->transform().position(), cinema->transform().position()), 0.01f);
    Tap(KeyCode::Delete);
    EXPECT_FALSE(tool->toggleState);
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_TRUE(main->GetComponent<CameraControl>()->enabled());
}

}  // namespace
