/*
 * Runs the inventory for single frames and checks what one frame does: it pauses or resumes the
 * weapon loop with the time scale, and uses up a camera toggle. The reward card test runs no
 * frames and only calls the assign methods. Each test writes the owned guns before loading,
 * because the inventory takes its start from the store.
 */
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "player/camera/CameraControl.h"
#include "tests/player/weapons/inventory/InventoryTestWorld.h"

namespace {
class InventoryFrameTest : public InventoryTestWorld {};

TEST_F(InventoryFrameTest, StoppedTimePausesTheLoopingWeaponSoundAndRunningTimeResumesIt) {
    Own({0});
    LoadSettled(LevelSelectionNew::ASSAULT);
    ASSERT_GT(Inventory().aSources.size(), 1u);
    AudioSource& loop = *Inventory().aSources[1];
    // A looping clip cannot end by itself, so isPlaying turning false below can only come from the
    // pause.
    loop.SetClip(AudioClip::Create("loop", 44100, 1, 44100));
    loop.SetLoop(true);
    loop.Play();
    Time::timeScale = 0.0f;
    world.RunFrames(1);
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_TRUE(Inventory().audioPaused);
    Time::timeScale = 1.0f;
    world.RunFrames(1);
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_FALSE(Inventory().audioPaused);
}

TEST_F(InventoryFrameTest, ChoosingARewardCardHighlightsThatCardAlone) {
    Own({0});
    Load(LevelSelectionNew::ASSAULT);
    int buttonShown = 0;
    Inventory().hooks.showLevelStartRewardButton = [&] { ++buttonShown; };
    for (int k = 0; k < 3; ++k)
        Inventory().StartSelectedGun.emplace_back(&GameObject::Create("Highlight " + std::to_string(k)));
    // Card 2 goes first so that choosing card 0 has a highlight to turn off; the last reward
    // number is then 0 + 4 = 4.
    for (int card : {2, 0}) {
        SCOPED_TRACE(card);
        Inventory().AssignRewardGunNum(card + 4);
        Inventory().AssignSelectedGun(card);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Inventory().StartSelectedGun[k]->activeSelf(), k == card) << k;
    }
    EXPECT_EQ(buttonShown, 2);
    EXPECT_EQ(Inventory().GunNumber, 4);
}

TEST_F(InventoryFrameTest, ACameraToggleIsHandledOnceAndTheCameraAnglesSettle) {
    Own({0, 2});
    PlayerPrefs::SetInt("AssaultEquipped", 0);
    PlayerPrefs::SetInt("AssaultWeaponSwitch", 1);
    LoadSettled(LevelSelectionNew::ASSAULT);
    player->CameraControlComponent->CameraAnglesAnim = Vector3(3.0f, 1.0f, 0.0f);
    Inventory().cameraToggleState = true;
    world.RunFrames(1);
    EXPECT_FALSE(Inventory().cameraToggleState);
    EXPECT_EQ(player->CameraControlComponent->CameraAnglesAnim, Vector3::zero);
}

}  // namespace
