/*
 * Checks carrying and throwing a loose box, and the help text that a key shows and hides. The load
 * callback adds the tool under test to the scene and passes its pointer out. The tests then feed
 * input, either by setting the player's control flags or by sending key events, and let frames run
 * so the tools can react.
 */
#include <string>

#include "kit/tools/DragRigidbody.h"
#include "kit/tools/HelpText.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "player/InputControl.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "tests/kit/KitTestWorld.h"

namespace {

class DeskToolsTest : public KitTestWorld {
protected:
    InputControl& Controls() { return *player->InputComponent; }
};

TEST_F(DeskToolsTest, HoldingUseOnALooseBoxPicksItUpFireThrowsItAndItsDragComesBack) {
    Rigidbody* box = nullptr;
    DragRigidbody* drag = nullptr;
    Load([&box, &drag] {
        GameObject& crate = GameObject::Create("Loose Crate");
        crate.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        crate.AddComponent<BoxCollider>();
        box = &crate.AddComponent<Rigidbody>();
        box->SetDrag(0.1f);
        // The player is already in the scene here, because the level is built before this callback
        // runs.
        if (auto* hero = FindObjectOfType<FPSPlayer>()) {
            drag = &hero->gameObject().AddComponent<DragRigidbody>();
            drag->layersToDrag = 1 << 0;
        }
    });
    ASSERT_NE(drag, nullptr);
    // Right ahead of the eyes, within reach.
    const Transform& eye = *player->mainCamTransform;
    box->transform().SetPosition(eye.position() + eye.forward() * 1.5f);
    // Without gravity the box stays in front of the eyes during the waits.
    box->SetUseGravity(false);
    world.RunFor(0.5);
    Controls().useHold = true;
    world.RunFor(0.5);
    EXPECT_TRUE(drag->dragState);
    EXPECT_FLOAT_EQ(box->drag(), drag->drag);
    EXPECT_TRUE(player->FPSWalkerComponent->holdingObject);
    Controls().firePress = true;
    world.RunFrames(1);
    Controls().firePress = false;
    world.RunFrames(2);
    EXPECT_FALSE(drag->dragState);
    EXPECT_FLOAT_EQ(box->drag(), 0.1f);
    EXPECT_GT(box->velocity().magnitude(), 1.0f) << "thrown";
    EXPECT_FALSE(player->FPSWalkerComponent->holdingObject);
    EXPECT_TRUE(player->pressButtonUpState) << "use must come up before the next pick-up";
    // The use flag is still held down, so this second would show a box picked up again without a
    // release.
    world.RunFor(1.0);
    EXPECT_FALSE(drag->dragState);
}

TEST_F(DeskToolsTest, TheHelpHintGivesWayToTheControlsListThatF1ShowsAndHides) {
    InputSystem keys;
    HelpText* help = nullptr;
    Load([&help] {
        GameObject& label = GameObject::Create("HelpText");
        label.AddComponent<Text>();
        help = &label.AddComponent<HelpText>();
        help->fadeTime = 1.0f;
    });
    // The pointer is captured by value, so this has to come after the load that sets it.
    const auto shown = [help] { return help->uiTextComponent->text(); };
    world.RunFrames(1);
    EXPECT_EQ(shown(), HelpText::kHint);
    // Press and release get a frame each, so that two taps in a row count as two separate presses.
    const auto tap = [this](KeyCode key) {
        InputFeed::Key(key, true);
        world.RunFrames(1);
        InputFeed::Key(key, false);
        world.RunFrames(1);
    };
    // The first tap only sends the hint away; it takes the second to show the list and the third
    // to hide it.
    tap(KeyCode::F1);
    world.RunFor(2.5);
    EXPECT_EQ(shown(), "") << "the hint faded";
    tap(KeyCode::F1);
    EXPECT_EQ(shown().rfind("Mouse 1 : fire weapon\n", 0), 0u);
    EXPECT_NE(shown().find("Tab : Pause\n"), std::string::npos);
    tap(KeyCode::F1);
    EXPECT_EQ(shown(), "");
}

}  // namespace
