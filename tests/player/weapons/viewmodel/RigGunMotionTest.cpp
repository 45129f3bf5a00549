#include "player/weapons/Ironsights.h"
#include "tests/player/PlayerTestWorld.h"

// The gun in hand on the whole rig, motor, look and weapon running: it bobs while walking, swings into
// its sprint pose while sprinting and comes to the eye while aiming.
namespace {

class RigGunMotionTest : public PlayerTestWorld {
protected:
    struct Track {
        Vector3 low{1e9f, 1e9f, 1e9f};
        Vector3 high{-1e9f, -1e9f, -1e9f};
        Vector3 last;
        float Travel() const { return (high - low).magnitude(); }
    };
    // Where the gun sits under its pivot over `seconds` of play.
    Track Follow(double seconds) {
        Track track;
        const double end = Time::timeAsDouble + seconds;
        while (Time::timeAsDouble < end) {
            world.RunFrames(1);
            const Vector3 at = Weapon().transform().localPosition();
            track.low = Vector3::Min(track.low, at);
            track.high = Vector3::Max(track.high, at);
            track.last = at;
        }
        return track;
    }
    void Hold(float forward, bool sprint, bool aim) {
        ::InputControl& input = Input();
        input.moveY = forward;
        input.sprintHold = sprint;
        input.zoomHold = aim;
    }
};

TEST_F(RigGunMotionTest, TheGunBobsWhileWalkingSwingsAsideSprintingAndComesToTheEyeAiming) {
    Load(LevelSelectionNew::ASSAULT);
    world.RunFor(2.5);
    Hold(0.0f, false, false);
    const Track standing = Follow(1.0);
    Hold(1.0f, false, false);
    Follow(0.5);
    const Track walking = Follow(1.5);
    Hold(1.0f, true, false);
    Follow(0.5);
    ASSERT_TRUE(Walker().sprintActive);
    const Track sprinting = Follow(1.0);
    Hold(0.0f, false, false);
    Follow(1.5);
    const Track rested = Follow(0.5);
    Hold(0.0f, false, true);
    Follow(1.0);
    ASSERT_TRUE(player->zoomed);
    const Track aiming = Follow(0.5);
    const WeaponViewNumbers& view = Weapon().viewNumbers;
    EXPECT_GT(walking.Travel(), 5.0f * standing.Travel()) << "walking bobs the gun, standing barely sways it";
    EXPECT_GT(sprinting.last.x - rested.last.x, 0.5f * view.sprintPosition.x) << "sprinting swings it aside";
    EXPECT_LT((rested.last - view.unzoomPosition).magnitude(), 0.005f) << "at rest it sits in its own pose";
    EXPECT_LT((aiming.last - view.zoomPosition).magnitude(), 0.005f) << "aiming brings it to the eye";
}

}  // namespace
