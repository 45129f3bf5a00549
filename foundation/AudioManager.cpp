/*
 * Builds a scene's sound object from tables and gives the rest of the game one call per sound.
 * Create makes a source per kSources row and fills the clip fields, so the later operations only
 * choose a clip, a source and a volume. Click plays on otherAudioSource while that source is on;
 * Voice sets the volume of backAudioSource and then plays there. The volume of otherAudioSource is
 * shared by the settings, the last-kill dip and the return from an ad, and the last two take it
 * back from the settings record. Messages exposes part of the operations by name.
 */
#include "foundation/AudioManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "foundation/SaveManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/math/Random.h"

Ref<AudioManager> AudioManager::instance;

namespace {

// A ceiling, not a fixed level: an effects volume of 0.75 drops to 0.15, while one of 0.1 stays at
// 0.1.
constexpr float kAfterLastKillVolume = 0.15f;
constexpr float kAmbienceVolume = 0.3f;
// The share is taken from what is left, once per Update: from 1.0 the volume goes to 0.96, then
// 0.9216, and is near 0.09 after 60 frames. It nears zero but the source is not stopped.
constexpr float kThunderFade = 0.04f;

using ClipField = AudioClipRef AudioManager::*;
using ClipSet = std::vector<AudioClipRef> AudioManager::*;

// Each field's clip in the clip list goes by the field's own name.
constexpr std::pair<const char*, ClipField> kClips[] = {
    {"backButtonClip", &AudioManager::backButtonClip},
    {"storeButtonClip", &AudioManager::storeButtonClip},
    {"playButtonClip", &AudioManager::playButtonClip},
    {"whatsYourName", &AudioManager::whatsYourName},
    {"thankYou", &AudioManager::thankYou},
    {"welcomeBack", &AudioManager::welcomeBack},
    {"youreWelcome", &AudioManager::youreWelcome},
    {"normalClick", &AudioManager::normalClick},
    {"normalClick2", &AudioManager::normalClick2},
    {"newBack", &AudioManager::newBack},
    {"nameTyping", &AudioManager::nameTyping},
    {"fire", &AudioManager::fire},
    {"awsome", &AudioManager::awsome},
    {"nadeTakeCover", &AudioManager::nadeTakeCover},
    {"gameOver", &AudioManager::gameOver},
    {"nadeSound", &AudioManager::nadeSound},
    {"mainMenu", &AudioManager::mainMenu},
    {"jumpSound", &AudioManager::jumpSound},
    {"deathSoundSniper", &AudioManager::deathSoundSniper},
    {"lastenemybulletsound", &AudioManager::lastenemybulletsound},
    {"mainmenuBackground", &AudioManager::mainmenuBackground},
    {"selectionBackground", &AudioManager::selectionBackground},
    {"environmentAmbience", &AudioManager::environmentAmbience},
    {"levelclick", &AudioManager::levelclick},
    {"modechange", &AudioManager::modechange},
    {"levelselect", &AudioManager::levelselect},
    {"loadoutselect", &AudioManager::loadoutselect},
    {"nextlevel", &AudioManager::nextlevel},
    {"objectiveok", &AudioManager::objectiveok},
    {"gunsclick", &AudioManager::gunsclick},
    {"choosegunclick", &AudioManager::choosegunclick},
};
// A new set needs a row here as well as its field; without the row it stays empty and Voice plays
// nothing for it.
constexpr std::pair<const char*, ClipSet> kClipSets[] = {
    {"outOfAmmo", &AudioManager::outOfAmmo},
    {"attack", &AudioManager::attack},
    {"greatJob", &AudioManager::greatJob},
    {"reload", &AudioManager::reload},
    {"fireTakeCover", &AudioManager::fireTakeCover},
    {"operationSuccessful", &AudioManager::operationSuccessful},
    {"EnemyDeathSound", &AudioManager::EnemyDeathSound},
};

// The player's effects volume, or the new-record value in a scene without a settings record.
float EffectsVolume() {
    if (SaveManager* save = SaveManager::Instance.get()) return save->state.soundFxVolume;
    // A default-constructed record supplies the number, so this fallback follows the record's own
    // default instead of repeating it here.
    return SaveState{}.soundFxVolume;
}

// An empty reference counts as off, so callers may dereference the source right after a true
// result. A source whose object was switched off by DisableSoundsForAds also fails the test.
bool IsOn(const Ref<AudioSource>& source) {
    const AudioSource* alive = source.get();
    return alive && alive->isActiveAndEnabled();
}

// One row of kSources. The member pointer tells Create which field of the manager receives the
// source built from the row.
struct SourceSetup {
    const char* objectName;
    Ref<AudioSource> AudioManager::*field;
    float volume;
    bool loop;
    int priority;
};
// Authored settings; each scene's controller sets the music and effects volumes from the settings record
// when it starts, so these are the new record's values.
constexpr SourceSetup kSources[] = {
    {"BackgroundMusic", &AudioManager::backgroundMusicSouce, 0.15f, true, 0},
    {"GameplayAmbience", &AudioManager::gameplayAmbienceMusicSouce, kAmbienceVolume, true, 64},
    {"OtherAudio", &AudioManager::otherAudioSource, 0.75f, false, 128},
    {"Thunder", &AudioManager::thunderAudioSource, 1.0f, false, 100},
    {"EnemyKill", &AudioManager::enemykillAudioSource, 1.0f, false, 96},
    {"BackAudio", &AudioManager::backAudioSource, 0.75f, false, 110},
};

// The comma expression registers the reset during static initialization and then yields true,
// merely to give the constant a value. The reset empties `instance`, so code that uses it must be
// ready for an empty reference.
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("AudioManager", [] { AudioManager::instance = nullptr; }), true);

}  // namespace

// The loop has to come first, because the lines after it dereference the thunder and music fields
// that it fills. Without `sceneMusic` nothing starts by itself: every source is made with
// playOnAwake off.
AudioManager& AudioManager::Create(std::string_view sceneMusic) {
    GameObject& root = GameObject::Create("AudioManager");
    AudioManager& manager = root.AddComponent<AudioManager>();
    for (const SourceSetup& setup : kSources) {
        GameObject& object = GameObject::Create(setup.objectName);
        object.transform().SetParent(&root.transform(), false);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.SetVolume(setup.volume);
        source.SetLoop(setup.loop);
        source.priority = setup.priority;
        // The member access binds first, so this reads as manager.*(setup.field) and assigns the
        // field named by the row.
        manager.*setup.field = source;
    }
    manager.LoadAuthoredClips();
    // Thunder has no clip field of its own: its clip is set once here, and PlayThunder only
    // changes volume and pitch and starts the source.
    manager.thunderAudioSource->SetClip(AudioClips::Get("thunder"));
    if (!sceneMusic.empty()) {
        manager.backgroundMusicSouce->SetClip(AudioClips::Get(sceneMusic));
        // The scene is still being built, so the start is left to the source waking instead of
        // calling Play here.
        manager.backgroundMusicSouce->playOnAwake = true;
    }
    return manager;
}

void AudioManager::LoadAuthoredClips() {
    for (const auto& [name, field] : kClips)
        this->*field = AudioClips::Get(name);
    for (const auto& [name, field] : kClipSets) {
        std::vector<AudioClipRef>& set = this->*field;
        // Lets the method run again without doubling the entries, which would otherwise be
        // appended to the old ones.
        set.clear();
        // Numbering starts at 1 and must have no gaps: with reload1, reload2 and reload4 the set
        // holds two clips, because the search ends at the missing reload3.
        for (int n = 1; AudioClips::Find(std::string(name) + std::to_string(n)); ++n)
            set.push_back(AudioClips::Get(std::string(name) + std::to_string(n)));
        // An empty set is reported but loading goes on; Voice returns early for it.
        if (set.empty()) Debug::LogError(std::string("no clips for the sound set ") + name);
    }
}

void AudioManager::Awake() {
    instance = this;
}

// The flag starts false, so a new manager leaves the thunder volume alone until StopThunder is
// called.
void AudioManager::Update() {
    if (!isEnabled) return;
    if (AudioSource* thunder = thunderAudioSource.get())
        thunder->SetVolume(thunder->volume() + (0.0f - thunder->volume()) * kThunderFade);
}

// Sets no volume of its own, so a click is as loud as otherAudioSource is at that moment,
// including during the last-kill dip.
void AudioManager::Click(const AudioClipRef& clip) {
    if (IsOn(otherAudioSource)) otherAudioSource->PlayOneShot(clip);
}

void AudioManager::NormalClick() {
    Click(normalClick);
}
void AudioManager::NormalClick2() {
    Click(normalClick2);
}
void AudioManager::BackButtonClick() {
    Click(backButtonClip);
}
void AudioManager::StoreButtonClick() {
    Click(storeButtonClip);
}
void AudioManager::PlayButtonClick() {
    Click(playButtonClip);
}
void AudioManager::LoginButtonClick() {
    Click(whatsYourName);
}
void AudioManager::ThankYouClick() {
    Click(thankYou);
}
void AudioManager::WelcomeBackClick() {
    Click(welcomeBack);
}
void AudioManager::YoureWelcomeClick() {
    Click(youreWelcome);
}
void AudioManager::TypeName() {
    Click(nameTyping);
}
void AudioManager::LevelClickSound() {
    Click(levelclick);
}
void AudioManager::ModeChangeSound() {
    Click(modechange);
}
void AudioManager::LevelSelectSound() {
    Click(levelselect);
}
void AudioManager::LoadOutSelectSound() {
    Click(loadoutselect);
}
void AudioManager::NextLevelSelectSound() {
    Click(nextlevel);
}
void AudioManager::GunsClickSound() {
    Click(gunsclick);
}
void AudioManager::SelectGunSound() {
    Click(choosegunclick);
}

// Needs both sources: the first decides whether interface sounds are on, the second plays. Its
// loudness is whatever the last Voice or ChangeSoundFxVolume call left on backAudioSource.
void AudioManager::BackClickNew() {
    if (IsOn(otherAudioSource) && backAudioSource) backAudioSource->PlayOneShot(newBack);
}

void AudioManager::ObjectiveOKSound() {
    if (otherAudioSource) otherAudioSource->PlayOneShot(objectiveok);
}

// The volume is written to the source itself, not passed along with the clip, so it stays in force
// after the line ends, until the next Voice or ChangeSoundFxVolume call.
void AudioManager::Voice(const AudioClipRef& clip, float volume) {
    AudioSource* voice = backAudioSource.get();
    if (!voice) return;
    voice->SetVolume(volume);
    voice->PlayOneShot(clip);
}

void AudioManager::Voice(const std::vector<AudioClipRef>& clips, float volume) {
    // Must come before the pick, since an empty set has no valid index.
    if (clips.empty()) return;
    // The upper bound has to be exclusive for the index to stay in range: three clips give 0, 1 or
    // 2.
    Voice(clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())))], volume);
}

void AudioManager::PlayOutOfAmmo() {
    Voice(outOfAmmo, 1.0f);
}
void AudioManager::PlayReload() {
    Voice(reload, 1.0f);
}
void AudioManager::PlayAttack() {
    Voice(attack, 1.0f);
}
void AudioManager::PlayFire() {
    Voice(fire, 1.0f);
}
void AudioManager::PlayNadeTakeCover() {
    Voice(nadeTakeCover, 1.0f);
}
void AudioManager::PlayFireTakeCover() {
    Voice(fireTakeCover, 1.0f);
}
void AudioManager::PlayAwsome() {
    Voice(awsome, 1.0f);
}
void AudioManager::PlayGreatJob() {
    Voice(greatJob, 1.0f);
}
void AudioManager::PlayGameOver() {
    Voice(gameOver, 1.0f);
}
void AudioManager::PlayNadeSoundForScene() {
    Voice(nadeSound, 1.0f);
}
void AudioManager::PlayOperationSuccessful() {
    Voice(operationSuccessful, 1.0f);
}
void AudioManager::PlayJumpSound() {
    Voice(jumpSound, 1.0f);
}
// This cue and the next play at 0.5 where the lines above use 1.0. The next one passes a set, so
// it also goes through the random pick.
void AudioManager::PlayDeathSoundSniper() {
    Voice(deathSoundSniper, 0.5f);
}
void AudioManager::PlayLastEnemyDeathSound() {
    Voice(EnemyDeathSound, 0.5f);
}

// The bullet has to start before the coroutine does: the coroutine waits only while that source is
// playing, so in the opposite order it could restore the volume at once.
void AudioManager::LastKillBulletSound() {
    if (enemykillAudioSource) enemykillAudioSource->PlayOneShot(lastenemybulletsound);
    // Quieter effects, never louder than the player set them: a player who muted effects hears none.
    if (otherAudioSource) otherAudioSource->SetVolume(std::min(kAfterLastKillVolume, EffectsVolume()));
    // Drops a restore still waiting from an earlier call, so that kills in quick succession leave
    // one pending.
    StopCoroutine("RestoreEffectsVolume");
    StartCoroutine("RestoreEffectsVolume", RestoreEffectsVolume());
}

Routine AudioManager::RestoreEffectsVolume() {
    // The bullet sound is heard over quiet effects only while it lasts; a player who turned the effects
    // down (or off) gets that volume back, not the quiet level.
    co_await WaitWhile([this] { return enemykillAudioSource && enemykillAudioSource->isPlaying(); });
    // Read after the wait rather than remembered from before it, so a setting changed while the
    // bullet sounded is the one applied. Without a kill source the wait ends immediately and the
    // volume comes straight back.
    if (otherAudioSource) otherAudioSource->SetVolume(EffectsVolume());
}

void AudioManager::PlayMainMenuThemeSound() {
    AudioSource* music = backgroundMusicSouce.get();
    // Comparing clips keeps repeated calls from restarting the track at its beginning.
    if (!music || music->clip() == mainmenuBackground) return;
    music->SetClip(mainmenuBackground);
    music->Play();
    music->SetLoop(true);
}

void AudioManager::PlaySelectionThemeSound() {
    AudioSource* music = backgroundMusicSouce.get();
    if (!music || music->clip() == selectionBackground) return;
    music->SetClip(selectionBackground);
    music->Play();
}

void AudioManager::PlayMainMenu() {
    if (AudioSource* music = backgroundMusicSouce.get()) {
        music->SetClip(mainMenu);
        music->Play();
    }
}

void AudioManager::PlayEnvironmentAmbienceBGM() {
    AudioSource* ambience = gameplayAmbienceMusicSouce.get();
    if (!ambience || ambience->clip() == environmentAmbience) return;
    ambience->SetClip(environmentAmbience);
    ambience->Play();
    ambience->SetVolume(kAmbienceVolume);
}

void AudioManager::StopBRBGM() {
    if (backgroundMusicSouce) backgroundMusicSouce->Stop();
}

void AudioManager::ChangeBackgroundVolume(float value) {
    if (backgroundMusicSouce) backgroundMusicSouce->SetVolume(value);
}

// Changes the sources and not the settings record. RestoreEffectsVolume and EnableSoundsAfterAds
// set otherAudioSource from that record, so a value that is not also stored there lasts only until
// one of them runs.
void AudioManager::ChangeSoundFxVolume(float value) {
    if (otherAudioSource) otherAudioSource->SetVolume(value);
    if (backAudioSource) backAudioSource->SetVolume(value);
}

// Switching the objects off leaves their volumes untouched and makes IsOn fail, so Click and
// BackClickNew do nothing meanwhile. The other four sources stay active.
void AudioManager::DisableSoundsForAds() {
    if (backgroundMusicSouce) backgroundMusicSouce->gameObject().SetActive(false);
    if (otherAudioSource) otherAudioSource->gameObject().SetActive(false);
}

void AudioManager::EnableSoundsAfterAds() {
    // Set before the object comes back on, so no effect is heard at an outdated level, such as one
    // left by the last-kill dip.
    if (otherAudioSource) otherAudioSource->SetVolume(EffectsVolume());
    if (backgroundMusicSouce) backgroundMusicSouce->gameObject().SetActive(true);
    if (otherAudioSource) otherAudioSource->gameObject().SetActive(true);
}

// Clearing the flag first keeps Update from fading the new strike. If thunder is still sounding,
// it is raised to full volume and given a new pitch rather than started again.
void AudioManager::PlayThunder() {
    isEnabled = false;
    AudioSource* thunder = thunderAudioSource.get();
    if (!thunder) return;
    thunder->SetVolume(1.0f);
    thunder->SetPitch(Random::Range(0.8f, 1.2f));
    if (!thunder->isPlaying()) thunder->Play();
}

// Only sets the flag: Update does the fading, and the source keeps running while its volume
// shrinks.
void AudioManager::StopThunder() {
    isEnabled = true;
}

// Maps names to methods for calls made by name, on top of the entries of Behaviour. A method
// missing here, such as PlayReload, is not reachable through these entries, and a renamed method
// keeps its old message name until the string is changed too.
const MessageTable& AudioManager::Messages() const {
    using A = AudioManager;
    // Built on the first call and shared by all managers, which works because the entries hold
    // member pointers and no particular object.
    static const MessageTable table(
        Behaviour::Messages(),
        {
            MessageEntry::Of("NormalClick", &A::NormalClick),
            MessageEntry::Of("NormalClick2", &A::NormalClick2),
            MessageEntry::Of("BackButtonClick", &A::BackButtonClick),
            MessageEntry::Of("BackClickNew", &A::BackClickNew),
            MessageEntry::Of("StoreButtonClick", &A::StoreButtonClick),
            MessageEntry::Of("PlayButtonClick", &A::PlayButtonClick),
            MessageEntry::Of("LoginButtonClick", &A::LoginButtonClick),
            MessageEntry::Of("ThankYouClick", &A::ThankYouClick),
            MessageEntry::Of("WelcomeBackClick", &A::WelcomeBackClick),
            MessageEntry::Of("YoureWelcomeClick", &A::YoureWelcomeClick),
            MessageEntry::Of("TypeName", &A::TypeName),
            MessageEntry::Of("LevelClickSound", &A::LevelClickSound),
            MessageEntry::Of("ModeChangeSound", &A::ModeChangeSound),
            MessageEntry::Of("LevelSelectSound", &A::LevelSelectSound),
            MessageEntry::Of("LoadOutSelectSound", &A::LoadOutSelectSound),
            MessageEntry::Of("NextLevelSelectSound", &A::NextLevelSelectSound),
            MessageEntry::Of("GunsClickSound", &A::GunsClickSound),
            MessageEntry::Of("SelectGunSound", &A::SelectGunSound),
            MessageEntry::Of("ObjectiveOKSound", &A::ObjectiveOKSound),
            MessageEntry::Of("PlayMainMenuThemeSound", &A::PlayMainMenuThemeSound),
            MessageEntry::Of("PlaySelectionThemeSound", &A::PlaySelectionThemeSound),
            MessageEntry::Of("PlayMainMenu", &A::PlayMainMenu),
            MessageEntry::Of("PlayEnvironmentAmbienceBGM", &A::PlayEnvironmentAmbienceBGM),
            MessageEntry::Of("PlayThunder", &A::PlayThunder),
            MessageEntry::Of("StopThunder", &A::StopThunder),
        });
    return table;
}
