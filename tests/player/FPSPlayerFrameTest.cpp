/*
 * Drives a whole player scene frame by frame and checks what the player component makes of it:
 * time scale, zoom, crosshair, hit marker and health. A test loads a level mode first, because the
 * player, weapon and HUD objects it reaches for belong to that scene. It then sets an input flag
 * or a component field, advances the world, and reads the result from the components.
 * Time::timeScale and Time::fixedDeltaTime are global, so code under test and test body write the
 * same values.
 */
#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "player/weapons/Ironsights.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

class FPSPlayerFrameTest : public PlayerTestWorld {
protected:
    // Holds the zoom button for `seconds`, then lets go for two frames.
    void HoldZoom(double seconds, bool& zoomedWhileHeld) {
        // The flag stays up across the whole run, so the component sees one unbroken press rather
        // than a series of taps.
        Input().zoomHold = true;
        world.RunFor(seconds);
        // Sampled before the release. The caller reads player->zoomed again afterwards, and the
        // pair of values tells a hold from a toggle.
        zoomedWhileHeld = player->zoomed;
        Input().zoomHold = false;
        world.RunFrames(2);
    }
    Image& Crosshair() { return *player->reticleObj->GetComponent<Image>(); }
    Image& HitMarker() { return *player->hitmarkerObj->GetComponent<Image>(); }
};

// Easing multiplies the scale by a fixed ratio each frame, so the frame count follows from a
// logarithm. At 60 fps ln 0.35 / ln 0.95 is 20.5, so 21 frames; at 30 fps ln 0.35 / ln 0.9 is just
// under 10, so 10 frames. The case limits allow one frame either side.
TEST_F(FPSPlayerFrameTest, BulletTimeEasesTheTimeScaleAndTheFixedStepFollowsAFrameBehind) {
    struct Case {
        double fps;
        float ratio;  // time scale kept per frame: 1 - 3 / fps
        int minFrames, maxFrames;
    };
    for (const Case& c : {Case{60, 0.95f, 20, 22}, Case{30, 0.9f, 9, 11}}) {
        SCOPED_TRACE(c.fps);
        Load(LevelSelectionNew::SNIPER);
        const double step = 1.0 / c.fps;
        const float initialStep = player->initialFixedTime;
        EXPECT_FLOAT_EQ(initialStep, 0.02f);
        // Raised for a single frame, because the same flag switches bullet time on here and off
        // further down.
        Input().bulletTimePress = true;
        world.RunFrames(1, step);
        Input().bulletTimePress = false;
        EXPECT_TRUE(player->bulletTimeActive);
        EXPECT_FLOAT_EQ(Walker().moveSpeedMult, 2.0f);
        int frames = 1;
        // The frame limit only ends the loop if the scale never arrives; the count check after it
        // then fails.
        while (Time::timeScale > player->bulletTimeSpeed && frames < 60) {
            const float before = Time::timeScale;
            world.RunFrames(1, step);
            ++frames;
            // The fixed step uses the scale from before this frame's easing. When the scale goes
            // from 0.95 to 0.9025, the step is 0.02 x 0.95 = 0.019.
            EXPECT_NEAR(Time::fixedDeltaTime, initialStep * before, 1e-7f);
            // The last step is cut off at the target and does not keep the ratio. At 60 fps
            // 0.95^20 is 0.3585 and the next product would be 0.3406, so the scale lands on 0.35
            // instead.
            if (Time::timeScale > player->bulletTimeSpeed) {
                EXPECT_NEAR(Time::timeScale / before, c.ratio, 1e-4f);
            }
        }
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        EXPECT_FLOAT_EQ(Time::timeScale, 0.35f);

        Input().bulletTimePress = true;
        world.RunFrames(1, step);
        Input().bulletTimePress = false;
        // The walking multiplier is back after one frame, while the time scale still has to ease
        // up.
        EXPECT_FLOAT_EQ(Walker().moveSpeedMult, 1.0f);
        // The way up multiplies by 1.05 or 1.1. At 30 fps, eleven steps from 0.35 give 0.9986, and
        // the next one sets 1. The count continues from the way down, so the limit of 200 covers
        // both directions.
        while (Time::timeScale < 1.0f && frames < 200) {
            const float before = Time::timeScale;
            world.RunFrames(1, step);
            ++frames;
            if (1.0f - before > 0.05f) {
                EXPECT_NEAR(Time::timeScale / before, 2.0f - c.ratio, 1e-4f);
            } else {
                EXPECT_EQ(Time::timeScale, 1.0f) << "set to exactly 1 once past 0.95";
            }
        }
        EXPECT_EQ(Time::timeScale, 1.0f);
    }
}

TEST_F(FPSPlayerFrameTest, APauseNeitherEasesNorRescalesTheFixedStep) {
    Load(LevelSelectionNew::SNIPER);
    PressBulletTime();
    world.RunFrames(5);
    // Five frames into the easing the step has already left its initial value, so a reset during
    // the pause would show as a change.
    const float step = Time::fixedDeltaTime;
    Time::timeScale = 0.0f;
    world.RunFrames(10);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(Time::fixedDeltaTime, step);
    // A time scale some other code left below 1 is drawn back while bullet time is off.
    PressBulletTime();
    Time::timeScale = 0.5f;
    ASSERT_TRUE(world.RunUntil([] { return Time::timeScale == 1.0f; }, 1.0));
}

TEST_F(FPSPlayerFrameTest, TimedBulletTimeLastsItsGameTimeAndStopsWithThePlayer) {
    Load(LevelSelectionNew::SNIPER);
    const float start = Time::time;
    // The call itself switches bullet time on; no frame has run when the next line checks it. The
    // handle is kept to see the routine finish.
    const Coroutine routine = player->StartBulletTime(1.0f);
    EXPECT_TRUE(player->bulletTimeActive);
    // The second is counted in game time, which runs slow meanwhile: at a scale of 0.35 it takes
    // about 2.9 real seconds, hence the generous limit.
    ASSERT_TRUE(world.RunUntil([&] { return !player->bulletTimeActive; }, 10.0));
    EXPECT_GT(Time::time - start, 1.0f);
    EXPECT_LT(Time::time - start, 1.3f) << "checked every 0.1 s of game time";
    EXPECT_FALSE(routine.IsRunning());

    PressBulletTime();
    EXPECT_FALSE(player->StartBulletTime(0.2f).IsRunning()) << "already on: the routine ends at once";
    // Longer than the refused 0.2 s even when slowed (1.0 x 0.35 = 0.35 s), so a timer that had
    // started anyway would have switched bullet time off by now.
    world.RunFor(1.0);
    EXPECT_TRUE(player->bulletTimeActive);
    PressBulletTime();

    const Coroutine stopped = player->StartBulletTime(5.0f);
    world.RunFor(0.5);
    // Only a tenth of the five seconds has passed, so the routine cannot have ended by itself.
    player->SetEnabled(false);
    EXPECT_FALSE(stopped.IsRunning()) << "disabling the player stops its timed bullet time";
}

TEST_F(FPSPlayerFrameTest, EachZoomModeAnswersTapsAndHoldsAsItSays) {
    Load(LevelSelectionNew::ASSAULT);
    // whileHeld and after are the expected zoom states just before the release and two frames
    // after it.
    struct Press {
        double seconds;
        bool whileHeld;
        bool after;
    };
    struct Case {
        Ironsights::zoomModeType mode;
        std::vector<Press> presses;
    };
    // Presses run in order, each from the state the last one left. With both, the first 0.3 s tap
    // latches the zoom, the second drops it, and a 1.0 s hold zooms only until the release.
    const Case cases[] = {
        {Ironsights::hold, {{0.3, true, false}, {1.0, true, false}}},
        {Ironsights::toggle, {{0.3, true, true}, {0.3, false, false}, {1.0, true, true}}},
        {Ironsights::both, {{0.3, true, true}, {0.3, false, false}, {1.0, true, false}}},
    };
    EXPECT_EQ(player->IronsightsComponent->zoomMode, Ironsights::both) << "the rig's default";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        player->IronsightsComponent->zoomMode = c.mode;
        // The toggle row ends zoomed in, so without this reset the next mode would start from the
        // wrong state.
        player->ChangeZoomState(false);
        world.RunFrames(2);
        for (const Press& p : c.presses) {
            bool whileHeld = false;
            HoldZoom(p.seconds, whileHeld);
            EXPECT_EQ(whileHeld, p.whileHeld) << p.seconds;
            EXPECT_EQ(player->zoomed, p.after) << p.seconds;
        }
    }
    // The motor owns its stance flags; held still, it keeps the crawl set here.
    Walker().SetEnabled(false);
    Walker().proneMove = true;
    // Starts as true so that the expected false has to come from HoldZoom.
    bool whileHeld = true;
    HoldZoom(0.3, whileHeld);
    EXPECT_FALSE(whileHeld) << "no zoom while crawling";
}

TEST_F(FPSPlayerFrameTest, TheScopeSliderSetsTheZoomOutsideAssaultOnly) {
    for (const int mode : {LevelSelectionNew::SNIPER, LevelSelectionNew::ASSAULT}) {
        SCOPED_TRACE(mode);
        Load(mode);
        player->scope1->SetActive(true);
        // The slider is not linear from end to end: halfway between 12 and 5 would be 8.5, but the
        // middle gives 7.
        for (const auto& [slider, fov] :
             {std::pair{0.0f, 12.0f}, std::pair{0.5f, 7.0f}, std::pair{1.0f, 5.0f}}) {
            // A value none of the slider positions produces. It must survive in assault and be
            // overwritten in sniper mode, so it is set again for each position.
            Weapon().zoomFOV = 40.0f;
            player->zoomScroller->SetValue(slider);
            player->ChangeZoomState(true);
            world.RunFrames(1);
            EXPECT_FLOAT_EQ(Weapon().zoomFOV, mode == LevelSelectionNew::ASSAULT ? 40.0f : fov) << slider;
            // Zooming out makes the next pass a real change of state again.
            player->ChangeZoomState(false);
        }
    }
}

TEST_F(FPSPlayerFrameTest, TheBotMatchScopeFollowsTheZoom) {
    Load(LevelSelectionNew::FREEFORALL);
    GameObject& scope = *MultiPlayerManager::Instance->scopeOverlay;
    // No frame runs before the check, so the overlay has to be switched inside ChangeZoomState.
    player->ChangeZoomState(true);
    EXPECT_TRUE(scope.activeSelf());
    player->ChangeZoomState(false);
    EXPECT_FALSE(scope.activeSelf());
}

TEST_F(FPSPlayerFrameTest, TheCrosshairHidesWhileZoomedOrReloadingAndReturnsAfterAMoment) {
    Load(LevelSelectionNew::SNIPER);
    // The crosshair is not brought back until this preference is set, which the level start test
    // below covers on its own.
    PlayerPrefs::SetInt("Start_CutScene", 1);
    world.RunFrames(2);
    EXPECT_TRUE(Crosshair().enabled());
    EXPECT_FLOAT_EQ(Crosshair().color().a, 0.8f) << "drawn at the HUD's own alpha";

    player->ChangeZoomState(true);
    world.RunFrames(1);
    EXPECT_FALSE(Crosshair().enabled());
    player->ChangeZoomState(false);
    // 0.15 s and then 0.25 s in total bracket the 0.2 s delay.
    world.RunFor(0.15);
    EXPECT_FALSE(Crosshair().enabled()) << "not before 0.2 s out of the zoom";
    world.RunFor(0.1);
    EXPECT_TRUE(Crosshair().enabled());

    Weapon().showZoomedCrosshair = true;
    player->ChangeZoomState(true);
    world.RunFrames(2);
    EXPECT_TRUE(Crosshair().enabled()) << "a weapon that keeps its crosshair while zoomed";
    player->ChangeZoomState(false);
    Weapon().showZoomedCrosshair = false;

    player->IronsightsComponent->reloading = true;
    Weapon().bulletsToReload = 0;
    // Sets up a one second reload that starts now. The reloading flag is cleared early below, and
    // the crosshair must still wait for the time to run out: hidden at about 0.5 s, back at about
    // 1.1 s.
    Weapon().reloadLastStartTime = Time::time;
    Weapon().reloadLastTime = 1.0f;
    world.RunFrames(1);
    EXPECT_FALSE(Crosshair().enabled());
    player->IronsightsComponent->reloading = false;
    world.RunFor(0.5);
    EXPECT_FALSE(Crosshair().enabled()) << "back only when the reload is over";
    world.RunFor(0.6);
    EXPECT_TRUE(Crosshair().enabled());

    Weapon().unarmed = true;
    player->ChangeZoomState(true);
    world.RunFrames(2);
    EXPECT_TRUE(Crosshair().enabled()) << "empty hands keep the crosshair";
}

TEST_F(FPSPlayerFrameTest, TheCrosshairWaitsForTheLevelStart) {
    Load(LevelSelectionNew::SNIPER);
    world.RunFrames(1);  // the zoom button's first release frame has passed
    player->ChangeZoomState(true);
    world.RunFrames(1);
    player->ChangeZoomState(false);
    // Far beyond the 0.2 s delay after a zoom, so only the level start can still be holding the
    // crosshair back. One frame is then enough once the preference is set.
    world.RunFor(1.0);
    EXPECT_FALSE(Crosshair().enabled());
    PlayerPrefs::SetInt("Start_CutScene", 1);
    world.RunFrames(1);
    EXPECT_TRUE(Crosshair().enabled());
}

TEST_F(FPSPlayerFrameTest, TheHitMarkerShowsForGunHitsOnlyAndForAMoment) {
    Load(LevelSelectionNew::SNIPER);
    world.RunFrames(1);
    EXPECT_FALSE(HitMarker().enabled());
    player->UpdateHitTime();
    world.RunFrames(1);
    EXPECT_TRUE(HitMarker().enabled());
    // The marker is still up about 0.25 s after the hit and gone by about 0.35 s.
    world.RunFor(0.25);
    EXPECT_TRUE(HitMarker().enabled());
    world.RunFor(0.1);
    EXPECT_FALSE(HitMarker().enabled());

    // A swing delay above zero is what makes this hit count as melee; the same call showed the
    // marker a moment ago.
    Weapon().meleeSwingDelay = 0.4f;
    player->UpdateHitTime();
    world.RunFrames(2);
    EXPECT_FALSE(HitMarker().enabled()) << "no marker for melee hits";
}

TEST_F(FPSPlayerFrameTest, TheCrosshairFollowsTheWeaponUnlessTheHandsAreEmpty) {
    Load(LevelSelectionNew::SNIPER);
    player->raycastCrosshair = true;
    // The weapon looks along its parent's aim: turned right of the camera.
    Transform& weaponParent = *Weapon().transform().parent();
    // An offset of 0.2 to 1 is about 11 degrees to the right, with no pitch, so only the
    // horizontal anchor should move.
    weaponParent.SetRotation(Quaternion::LookRotation(Vector3(0.2f, 0.0f, 1.0f).normalized(), Vector3::up));
    world.RunFrames(2);
    const RectTransform& rect = *player->reticleObj->GetComponent<RectTransform>();
    EXPECT_GT(rect.anchorMin.x, 0.55f) << "the ray meets the far wall right of the centre";
    EXPECT_NEAR(rect.anchorMin.y, 0.5f, 0.01f);
    // Equal anchors pin the crosshair to one point of its parent instead of stretching it.
    EXPECT_EQ(rect.anchorMin, rect.anchorMax);
    Weapon().unarmed = true;
    world.RunFrames(1);
    EXPECT_EQ(rect.anchorMin, Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(HitMarker().color().a, 0.7f);
}

TEST_F(FPSPlayerFrameTest, HealthComesBackAfterTheDelayUpToTheRegenerationCap) {
    Load(LevelSelectionNew::SNIPER);
    player->regenerateHealth = true;
    player->hitPoints = 50.0f;
    player->timeLastDamaged = Time::time;
    // Just short of the seven second delay. From 50 points at 25 a second the cap is two seconds
    // away, so healing ends near 9 s and the next run, up to 9.15 s, includes it.
    world.RunFor(6.95);
    EXPECT_FLOAT_EQ(player->hitPoints, 50.0f);
    world.RunFor(2.2);
    EXPECT_GE(player->hitPoints, 100.0f);
    EXPECT_LE(player->hitPoints, 100.0f + 25.0f / 60.0f + 1e-3f) << "the last step may pass the cap";
    // One frame heals 25 / 60 = 0.42 points and the sum is not cut back, so the value may rest
    // slightly above 100. It must then stay there, and the HUD still shows 100%.
    const float healed = player->hitPoints;
    world.RunFor(1.0);
    EXPECT_FLOAT_EQ(player->hitPoints, healed);
    EXPECT_EQ(GameManager::Instance->playerHealthText->text(), "100%");
}

}  // namespace
