/*
 * Counts the allocations of the view model's updates in several player states and requires zero in
 * each. Every state is written to the player, motor and pivot, given whole frames to settle, and
 * only then measured.
 */
#include <gtest/gtest.h>

#include "tests/platform/animation/AllocationCounter.h"
#include "tests/player/weapons/viewmodel/ViewModelTestWorld.h"

// The view model's frame runs every frame of play: it allocates nothing in any state.
namespace {

class ViewModelAllocationTest : public ViewModelTestWorld {};

TEST_F(ViewModelAllocationTest, TheViewModelsFrameAllocatesNothing) {
    struct State {
        const char* what;
        bool moving;
        bool sprint;
        bool zoomed;
        bool deadzoneLooking;
        bool leading;
    };
    const State states[] = {
        {"standing", false, false, false, false, false},
        {"walking", true, false, false, false, false},
        {"sprinting", true, true, false, false, false},
        {"aiming", false, false, true, false, false},
        {"free aim", false, false, false, true, false},
        {"leading the view", true, false, false, false, true},
    };
    LoadRig();
    // LoadRig zeroes this bob; an amplitude brings it back into the measured work.
    Weapon().viewNumbers.walkBobPosition = Vector3(1, 1, 1);
    for (const State& s : states) {
        SCOPED_TRACE(s.what);
        Walker().moving = s.moving;
        Walker().sprintActive = s.sprint;
        Walker().inputY = s.moving ? 1.0f : 0.0f;
        player->zoomed = s.zoomed;
        Pivot().deadzoneLooking = s.deadzoneLooking;
        Pivot().swayLeadingMode = s.leading;
        Input().lookX = 1.5f;
        // These uncounted frames keep one-off work at a change of state out of the measurement.
        world.RunFrames(30);
        AllocationCounter::Start();
        for (int i = 0; i < 60; ++i) {
            // Direct calls leave the rest of the world's frame out of the count.
            Sights().Update();
            sway->Update();
            Pivot().Update();
        }
        EXPECT_EQ(AllocationCounter::Stop(), 0u);
    }
}

}  // namespace
