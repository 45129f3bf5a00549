/*
 * Guards the link between the input names the game asks for and the bindings file that defines
 * them. One test loads the default file directly and looks up each listed name, checking that its
 * entry has a source of the right kind. The other runs the player level in six modes with live
 * input and watches the log for names that were not found, while also measuring how far a mouse
 * move turns the view. A name added to the game needs an entry in the file, and belongs in the
 * lists here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "tests/player/PlayerInputTestWorld.h"

namespace {

// Scans in file order and returns the first match, or null when the name is absent. The pointer
// refers into the caller's bindings, so it is valid only while that object lives and its button
// list is unchanged.
const ButtonBinding* FindButton(const InputBindings& bindings, std::string_view name) {
    for (const ButtonBinding& button : bindings.buttons)
        if (button.name == name) return &button;
    return nullptr;
}

// The same scan over the axes, with the same limit on how long the pointer may be kept.
const AxisBinding* FindAxis(const InputBindings& bindings, std::string_view name) {
    for (const AxisBinding& axis : bindings.axes)
        if (axis.name == name) return &axis;
    return nullptr;
}

// Every control the player reads has a key or mouse button at a desk; the older names stay.
TEST(PlayerBindingsTest, TheAuthoredFileBindsEveryControlAtADesk) {
    InputBindings bindings;
    std::string error;
    ASSERT_TRUE(InputBindings::Load(InputSystem::DefaultBindingsPath(), bindings, error)) << error;
    for (const char* name : {"Left",
                             "Right",
                             "Forward",
                             "Back",
                             "Sprint",
                             "Fire",
                             "Zoom",
                             "Reload",
                             "Fire Mode",
                             "Jump",
                             "Crouch",
                             "Prone",
                             "Lean Left",
                             "Lean Right",
                             "Use",
                             "Toggle Camera",
                             "Throw Grenade",
                             "Melee Attack",
                             "Toggle Flashlight",
                             "Holster Weapon",
                             "Drop Weapon",
                             "Bullet Time",
                             "Toggle Deadzone Aiming",
                             "Help",
                             "Main Menu",
                             "Pause",
                             "Select Next Weapon",
                             "Select Previous Weapon",
                             "Select Next Grenade",
                             "Select Weapon 1",
                             "Select Weapon 2",
                             "Select Weapon 3",
                             "Select Weapon 4",
                             "Select Weapon 5",
                             "Select Weapon 6",
                             "Select Weapon 7",
                             "Select Weapon 8",
                             "Select Weapon 9",
                             "Select Weapon 0"}) {
        SCOPED_TRACE(name);
        const ButtonBinding* button = FindButton(bindings, name);
        ASSERT_NE(button, nullptr);
        // An entry can exist and still have no keys, so finding the name alone would not show that
        // the control works at a desk.
        EXPECT_FALSE(button->keys.empty());
    }
    for (const char* name : {"Joystick Move X", "Joystick Move Y", "Joystick Look X", "Joystick Look Y",
                             "Xbox R Trigger", "Xbox L Trigger"}) {
        SCOPED_TRACE(name);
        const AxisBinding* axis = FindAxis(bindings, name);
        ASSERT_NE(axis, nullptr);
        // GamepadAxis::Count marks an axis with no pad axis assigned.
        EXPECT_NE(axis->gamepadAxis, GamepadAxis::Count) << "a pad drives it";
    }
    for (const char* name : {"Mouse X", "Mouse Y", "Mouse Scroll Wheel", "Mouse ScrollWheel"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(FindAxis(bindings, name), nullptr);
        EXPECT_NE(FindAxis(bindings, name)->mouse, AxisBinding::MouseSource::None);
    }
    // The pad's directional controls are checked through their list of positive pad inputs rather
    // than through gamepadAxis, unlike the sticks and triggers above.
    for (const char* name : {"Xbox Dpad X", "Xbox Dpad Y"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(FindAxis(bindings, name), nullptr);
        EXPECT_FALSE(FindAxis(bindings, name)->gamepadPositive.empty());
    }
    // For these names only the presence of an entry is required, not what drives it.
    for (const char* name : {"Fire1", "Fire2", "SwitchWeapon", "Submit", "Cancel"})
        EXPECT_NE(FindButton(bindings, name), nullptr) << name;
}

class PlayerDeskTest : public PlayerInputTestWorld {};

// In every mode a frame of input and the on-screen controls find all their names.
TEST_F(PlayerDeskTest, EveryModeReadsOnlyBoundNamesAndTheMouseTurnsTheView) {
    for (int mode : {LevelSelectionNew::ASSAULT, LevelSelectionNew::SNIPER, LevelSelectionNew::MULTIPLAYER,
                     LevelSelectionNew::FREEFORALL, LevelSelectionNew::BR, LevelSelectionNew::COVERSTRIKE}) {
        SCOPED_TRACE(mode);
        // Cleared before the load, so an error logged in one mode cannot fail the next and errors
        // during loading still count.
        world.ClearLog();
        LoadWithInput(mode);
        Look().sensitivityAmt = 2.0f;
        // This first move gives the pointer a known position, and the yaw is read only after it.
        // The second move then adds exactly 130 - 100 = 30 pixels, whatever the view did before.
        InputFeed::MouseMove({100, 100});
        world.RunFrames(1);
        const float yaw = Look().rotationX;
        InputFeed::MouseMove({130, 100});
        world.RunFrames(1);
        EXPECT_FLOAT_EQ(Look().rotationX - yaw, 6.0f) << "30 pixels x 0.1 x 2";
        EXPECT_FALSE(world.Logged(LogLevel::Error, "not in the bindings"));
    }
}

}  // namespace
