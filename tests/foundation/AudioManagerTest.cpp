/*
 * Drives the audio manager against the null audio backend, which records each voice that is
 * started instead of sounding it. The fixture boots a scene that creates the manager; a test then
 * calls one of its methods and reads the backend's records and the state of the manager's audio
 * sources. Tests that count records clear them before the call they examine. Volumes have two
 * homes, the source itself and the player's saved choice in SaveManager, and several tests set
 * them apart to show which one is used. Timed behaviour is stepped through the world's clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using Operation = void (AudioManager::*)();
using Source = Ref<AudioSource> AudioManager::*;
using Clip = AudioClipRef AudioManager::*;
using ClipSet = std::vector<AudioClipRef> AudioManager::*;

// Holds a booted world and the manager made by its scene. The pointer is plain, so it is good only
// while that scene is loaded.
class AudioManagerTest : public ::testing::Test {
protected:
    TestWorld world;
    AudioManager* manager = nullptr;

    // The scene must be registered before it is booted, and the save state is set up first because
    // the manager works with the saved volume. Clearing the records last keeps sounds started
    // during the boot out of the tests.
    void SetUp() override {
        SceneManager::RegisterScene("Sound", [this] { manager = &AudioManager::Create(); });
        SaveManager::Bootstrap();
        world.Boot("Sound");
        AudioSystem::Null()->ClearRecords();
    }
    const std::vector<NullAudioBackend::Record>& Played() const { return AudioSystem::Null()->Started(); }
    // True only if exactly one voice was started, with this clip and on this source. The size is
    // tested first, so an empty list is never indexed.
    bool PlayedOn(const AudioClipRef& clip, const Ref<AudioSource>& source) const {
        return Played().size() == 1 && Played()[0].voice.clip == clip &&
               Played()[0].voice.sourceId == source->GetInstanceID();
    }
};

TEST_F(AudioManagerTest, EveryClipTheManagerNamesExistsAtItsListedLength) {
    // The scene has booted by now, so an error about a clip that could not be found would already
    // be in the log.
    EXPECT_FALSE(world.Logged(LogLevel::Error, "clip")) << "nothing missing from the clip list";
    for (const AudioClipRef* clip :
         {&manager->normalClick, &manager->lastenemybulletsound, &manager->mainmenuBackground,
          &manager->environmentAmbience, &manager->fire}) {
        ASSERT_TRUE(*clip);
        // Compares the loaded clip with the length in its list entry, to within a tenth of a
        // millisecond.
        EXPECT_NEAR((*clip)->length(), AudioClips::Find((*clip)->name())->recipe.length, 1e-4f);
    }
    AudioManager& audio = *manager;
    for (ClipSet set :
         {&AudioManager::outOfAmmo, &AudioManager::attack, &AudioManager::greatJob, &AudioManager::reload,
          &AudioManager::fireTakeCover, &AudioManager::operationSuccessful, &AudioManager::EnemyDeathSound}) {
        // At least two clips, so that picking from the set can give variety.
        EXPECT_GE((audio.*set).size(), 2u);
        for (const AudioClipRef& clip : audio.*set)
            EXPECT_TRUE(clip);
    }
    EXPECT_TRUE(manager->thunderAudioSource->clip());
    EXPECT_EQ(AudioManager::instance.get(), manager);
}

TEST_F(AudioManagerTest, InterfaceSoundsPlayOnlyWhileTheEffectsSourceIsOn) {
    // One row per method: the call, the clip it should start and the source it should start it on.
    // BackClickNew is the one that plays on backAudioSource, yet it obeys the effects source like
    // the others.
    struct Case {
        Operation operation;
        Clip clip;
        Source source;
    };
    using A = AudioManager;
    const Case cases[] = {
        {&A::NormalClick, &A::normalClick, &A::otherAudioSource},
        {&A::NormalClick2, &A::normalClick2, &A::otherAudioSource},
        {&A::BackButtonClick, &A::backButtonClip, &A::otherAudioSource},
        {&A::BackClickNew, &A::newBack, &A::backAudioSource},
        {&A::StoreButtonClick, &A::storeButtonClip, &A::otherAudioSource},
        {&A::PlayButtonClick, &A::playButtonClip, &A::otherAudioSource},
        {&A::LoginButtonClick, &A::whatsYourName, &A::otherAudioSource},
        {&A::ThankYouClick, &A::thankYou, &A::otherAudioSource},
        {&A::WelcomeBackClick, &A::welcomeBack, &A::otherAudioSource},
        {&A::YoureWelcomeClick, &A::youreWelcome, &A::otherAudioSource},
        {&A::TypeName, &A::nameTyping, &A::otherAudioSource},
        {&A::LevelClickSound, &A::levelclick, &A::otherAudioSource},
        {&A::ModeChangeSound, &A::modechange, &A::otherAudioSource},
        {&A::LevelSelectSound, &A::levelselect, &A::otherAudioSource},
        {&A::LoadOutSelectSound, &A::loadoutselect, &A::otherAudioSource},
        {&A::NextLevelSelectSound, &A::nextlevel, &A::otherAudioSource},
        {&A::GunsClickSound, &A::gunsclick, &A::otherAudioSource},
        {&A::SelectGunSound, &A::choosegunclick, &A::otherAudioSource},
    };
    AudioSource& effects = *manager->otherAudioSource;
    // Member functions are called through a local reference: GCC 12's undefined-behaviour checks
    // mis-handle a member-function-pointer call on a fixture field.
    AudioManager& audio = *manager;
    for (const Case& c : cases) {
        const auto label = (audio.*c.clip)->name();
        AudioSystem::Null()->ClearRecords();
        (audio.*c.operation)();
        EXPECT_TRUE(PlayedOn(audio.*c.clip, audio.*c.source)) << label;
        EXPECT_TRUE(Played()[0].voice.oneShot) << label;

        // Both ways of being off are tried, first an inactive object and then a disabled component
        // on an active object. One empty list afterwards answers for both calls.
        AudioSystem::Null()->ClearRecords();
        effects.gameObject().SetActive(false);
        (audio.*c.operation)();
        effects.gameObject().SetActive(true);
        effects.SetEnabled(false);
        (audio.*c.operation)();
        effects.SetEnabled(true);
        EXPECT_TRUE(Played().empty()) << label << " plays while the effects source is off";
    }
    // Playing on a source that is off would log this warning, so its absence shows that the
    // manager held the call back itself.
    EXPECT_FALSE(world.Logged(LogLevel::Warning, "disabled audio source")) << "gated, not refused";
    // The loop left the effects source on and the records empty, which PlayedOn needs for its
    // count of one.
    manager->ObjectiveOKSound();
    EXPECT_TRUE(PlayedOn(manager->objectiveok, manager->otherAudioSource));
}

TEST_F(AudioManagerTest, VoiceLinesSetTheVoiceVolumeAndPlayOneClip) {
    // A row fills in either the set or the single clip; the null member pointer tells the loop
    // which check to make.
    struct Case {
        Operation operation;
        ClipSet set;
        Clip clip;
        float volume;
    };
    using A = AudioManager;
    const Case cases[] = {
        {&A::PlayOutOfAmmo, &A::outOfAmmo, nullptr, 1.0f},
        {&A::PlayReload, &A::reload, nullptr, 1.0f},
        {&A::PlayAttack, &A::attack, nullptr, 1.0f},
        {&A::PlayFire, nullptr, &A::fire, 1.0f},
        {&A::PlayNadeTakeCover, nullptr, &A::nadeTakeCover, 1.0f},
        {&A::PlayFireTakeCover, &A::fireTakeCover, nullptr, 1.0f},
        {&A::PlayAwsome, nullptr, &A::awsome, 1.0f},
        {&A::PlayGreatJob, &A::greatJob, nullptr, 1.0f},
        {&A::PlayGameOver, nullptr, &A::gameOver, 1.0f},
        {&A::PlayNadeSoundForScene, nullptr, &A::nadeSound, 1.0f},
        {&A::PlayOperationSuccessful, &A::operationSuccessful, nullptr, 1.0f},
        {&A::PlayJumpSound, nullptr, &A::jumpSound, 1.0f},
        {&A::PlayDeathSoundSniper, nullptr, &A::deathSoundSniper, 0.5f},
        {&A::PlayLastEnemyDeathSound, &A::EnemyDeathSound, nullptr, 0.5f},
    };
    AudioManager& audio = *manager;  // see the interface sounds' test
    for (const Case& c : cases) {
        // 0.2 is neither of the expected volumes, 1.0 and 0.5, so a method that forgot to set the
        // volume would be caught.
        audio.backAudioSource->SetVolume(0.2f);
        AudioSystem::Null()->ClearRecords();
        (audio.*c.operation)();
        ASSERT_EQ(Played().size(), 1u);
        // Refers into the backend's list, so it must not be used once the records are cleared
        // again.
        const AudioClipRef& played = Played()[0].voice.clip;
        if (c.clip) {
            EXPECT_EQ(played, audio.*c.clip);
        } else {
            const auto& set = audio.*c.set;
            EXPECT_NE(std::find(set.begin(), set.end(), played), set.end()) << played->name();
        }
        EXPECT_EQ(Played()[0].voice.sourceId, manager->backAudioSource->GetInstanceID()) << played->name();
        EXPECT_FLOAT_EQ(manager->backAudioSource->volume(), c.volume) << played->name();
    }
}

TEST_F(AudioManagerTest, ClipSetsPickEveryEntryInTime) {
    std::vector<AudioClipRef> heard;
    // The pick is random, so enough rounds are needed for each clip to turn up. With an even
    // choice among four clips, one given clip would be missed in all 60 rounds about three times
    // in a hundred million.
    for (int i = 0; i < 60; ++i) {
        AudioSystem::Null()->ClearRecords();
        manager->PlayLastEnemyDeathSound();
        heard.push_back(Played()[0].voice.clip);
    }
    for (const AudioClipRef& clip : manager->EnemyDeathSound)
        EXPECT_NE(std::find(heard.begin(), heard.end(), clip), heard.end()) << clip->name();
}

TEST_F(AudioManagerTest, TheLastKillSoundQuietensEffectsOnlyWhileItPlays) {
    struct Case {
        float playerVolume;
        float whilePlaying;  // never louder than the player's own choice
    };
    const float length = manager->lastenemybulletsound->length();
    // The quiet level is the smaller of 0.15 and the player's volume: 0.6 drops to 0.15, while 0.1
    // stays at 0.1 and is not raised.
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.1f, 0.1f}, Case{0.15f, 0.15f}, Case{0.6f, 0.15f}}) {
        SCOPED_TRACE(c.playerVolume);
        // The saved choice and the source are set alike, as the volume has to return to this value
        // afterwards.
        SaveManager::Instance->state.soundFxVolume = c.playerVolume;
        manager->ChangeSoundFxVolume(c.playerVolume);
        manager->LastKillBulletSound();
        EXPECT_TRUE(manager->enemykillAudioSource->isPlaying());
        EXPECT_FLOAT_EQ(manager->otherAudioSource->volume(), c.whilePlaying);
        // Stops 0.1 s before the clip ends; the next step goes 0.1 s past the end.
        world.RunFor(length - 0.1);
        EXPECT_FLOAT_EQ(manager->otherAudioSource->volume(), c.whilePlaying);
        world.RunFor(0.2);
        EXPECT_FALSE(manager->enemykillAudioSource->isPlaying());
        EXPECT_FLOAT_EQ(manager->otherAudioSource->volume(), c.playerVolume)
            << "the player's choice comes back";
    }

    SaveManager::Instance->state.soundFxVolume = 0.6f;
    manager->LastKillBulletSound();
    world.RunFor(length * 0.5);
    manager->LastKillBulletSound();  // a second finish restarts the quiet stretch
    // Now 1.25 lengths after the first kill but only 0.75 after the second. If the first kill's
    // wait were still running, the volume would already be back at 0.6.
    world.RunFor(length * 0.75);
    EXPECT_FLOAT_EQ(manager->otherAudioSource->volume(), 0.15f);
    // 1.25 lengths after the second kill. The volume returns to 0.6 and not to 0.15, the level the
    // source had when that kill came.
    world.RunFor(length * 0.5);
    EXPECT_FLOAT_EQ(manager->otherAudioSource->volume(), 0.6f);
}

TEST_F(AudioManagerTest, TheMenuThemeIsNotRestartedButTheMenuTrackIs) {
    AudioSource& music = *manager->backgroundMusicSouce;
    manager->PlayMainMenuThemeSound();
    EXPECT_EQ(music.clip(), manager->mainmenuBackground);
    EXPECT_TRUE(music.loop());
    world.RunFor(1.0);
    manager->PlayMainMenuThemeSound();
    EXPECT_NEAR(music.time(), 1.0f, 1e-3f) << "the same track keeps playing";
    // A different track on the same source starts from its beginning.
    manager->PlaySelectionThemeSound();
    EXPECT_EQ(music.clip(), manager->selectionBackground);
    EXPECT_FLOAT_EQ(music.time(), 0.0f);
    manager->PlayMainMenu();
    // Half a second of play gives the second call something to rewind; without it a time of 0
    // would prove nothing.
    world.RunFor(0.5);
    manager->PlayMainMenu();
    EXPECT_EQ(music.clip(), manager->mainMenu);
    EXPECT_FLOAT_EQ(music.time(), 0.0f) << "this one always starts over";
    manager->StopBRBGM();
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioManagerTest, AmbienceStartsOnceAtItsVolume) {
    AudioSource& ambience = *manager->gameplayAmbienceMusicSouce;
    ambience.SetVolume(0.9f);
    manager->PlayEnvironmentAmbienceBGM();
    EXPECT_TRUE(ambience.isPlaying());
    EXPECT_FLOAT_EQ(ambience.volume(), 0.3f);
    world.RunFor(0.5);
    // Moved away from 0.3 again, so that a second call which set the volume would show.
    ambience.SetVolume(0.9f);
    manager->PlayEnvironmentAmbienceBGM();
    EXPECT_FLOAT_EQ(ambience.volume(), 0.9f) << "already playing: nothing changes";
    EXPECT_NEAR(ambience.time(), 0.5f, 1e-3f);
}

TEST_F(AudioManagerTest, VolumeControlsReachTheirSources) {
    manager->ChangeBackgroundVolume(0.4f);
    // One effects volume goes to two sources, otherAudioSource and backAudioSource, and thunder
    // keeps its own.
    manager->ChangeSoundFxVolume(0.25f);
    EXPECT_FLOAT_EQ(manager->backgroundMusicSouce->volume(), 0.4f);
    EXPECT_FLOAT_EQ(manager->otherAudioSource->volume(), 0.25f);
    EXPECT_FLOAT_EQ(manager->backAudioSource->volume(), 0.25f);
    EXPECT_FLOAT_EQ(manager->thunderAudioSource->volume(), 1.0f);
}

TEST_F(AudioManagerTest, AdsSilenceMusicAndEffectsUntilTheyEnd) {
    SaveManager::Instance->state.soundFxVolume = 0.4f;
    // The source is at the last kill's quiet level while the saved choice is 0.4. After the ads
    // the saved value must come back, not the level the source had when they began.
    manager->otherAudioSource->SetVolume(0.15f);
    manager->DisableSoundsForAds();
    EXPECT_FALSE(manager->backgroundMusicSouce->gameObject().activeSelf());
    EXPECT_FALSE(manager->otherAudioSource->gameObject().activeSelf());
    manager->NormalClick();
    EXPECT_TRUE(Played().empty());
    manager->EnableSoundsAfterAds();
    EXPECT_TRUE(manager->backgroundMusicSouce->gameObject().activeSelf());
    EXPECT_TRUE(manager->otherAudioSource->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(manager->otherAudioSource->volume(), 0.4f);
}

TEST_F(AudioManagerTest, ThunderStrikesAtFullVolumeAndFadesFourPercentAFrame) {
    AudioSource& thunder = *manager->thunderAudioSource;
    manager->PlayThunder();
    EXPECT_TRUE(thunder.isPlaying());
    EXPECT_FLOAT_EQ(thunder.volume(), 1.0f);
    // The pitch may vary from strike to strike, so only its range can be checked.
    EXPECT_GE(thunder.pitch(), 0.8f);
    EXPECT_LE(thunder.pitch(), 1.2f);
    world.RunFrames(10);
    EXPECT_FLOAT_EQ(thunder.volume(), 1.0f) << "no fade before the storm stops";
    // No frame passes between the two readings, so any difference would come from the second
    // strike.
    const float time = thunder.time();
    manager->PlayThunder();
    EXPECT_FLOAT_EQ(thunder.time(), time) << "a strike while one rumbles does not restart it";

    manager->StopThunder();
    // The flag means that the fade is running: StopThunder raises it and the next strike clears
    // it.
    EXPECT_TRUE(manager->isEnabled);
    for (int n : {1, 10, 60}) {
        // Each round starts from 0.8 again. The fade multiplies by 0.96 per frame, whatever the
        // frame's length: 0.768 after one frame, about 0.532 after ten and about 0.069 after
        // sixty, but never quite zero.
        thunder.SetVolume(0.8f);
        world.RunFrames(n);
        EXPECT_NEAR(thunder.volume(), 0.8f * std::pow(0.96f, float(n)), 1e-5f) << n << " frames";
        EXPECT_GT(thunder.volume(), 0.0f);
    }
    // A strike during the fade returns to full volume, and the five frames after it show that the
    // fade has really stopped.
    manager->PlayThunder();
    EXPECT_FALSE(manager->isEnabled);
    EXPECT_FLOAT_EQ(thunder.volume(), 1.0f);
    world.RunFrames(5);
    EXPECT_FLOAT_EQ(thunder.volume(), 1.0f);
}

TEST_F(AudioManagerTest, EachScenesManagerTakesOverTheInstance) {
    SceneManager::RegisterScene("Next", [] { AudioManager::Create(); });
    ASSERT_TRUE(world.LoadScene("Next"));
    ASSERT_TRUE(AudioManager::instance);
    // The old pointer is only compared, not followed, since its scene has been replaced.
    EXPECT_NE(AudioManager::instance.get(), manager);
    AudioManager::instance->NormalClick();
    // The count runs from the end of SetUp, so loading the second scene must not have started a
    // sound either.
    EXPECT_EQ(Played().size(), 1u);
}

}  // namespace
