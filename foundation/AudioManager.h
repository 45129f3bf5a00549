#pragma once
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

/// The sound of a scene: six sources and the game's music, interface clicks, voice lines and cues, one
/// named operation per sound. Each scene that plays sounds carries one; other code reaches it through
/// `instance` or plays its own one-shots on `otherAudioSource`.
class AudioManager : public Behaviour {
public:
    /// The manager that woke last (each scene's overwrites it; not kept across loads).
    static Ref<AudioManager> instance;

    /// While true the thunder fades out, losing 4 % of its volume per frame.
    bool isEnabled = false;

    /// The scene's music track (volume: the music setting).
    Ref<AudioSource> backgroundMusicSouce;
    /// Gameplay ambience.
    Ref<AudioSource> gameplayAmbienceMusicSouce;
    /// Interface clicks and other code's one-shots (volume: the effects setting). Switching its object
    /// off mutes every interface sound.
    Ref<AudioSource> otherAudioSource;
    /// Storm thunder.
    Ref<AudioSource> thunderAudioSource;
    /// The last-kill bullet sound.
    Ref<AudioSource> enemykillAudioSource;
    /// Voice lines and gameplay cues.
    Ref<AudioSource> backAudioSource;

    AudioClipRef backButtonClip, storeButtonClip, playButtonClip, whatsYourName, thankYou, welcomeBack,
        youreWelcome, normalClick, normalClick2, newBack, nameTyping, fire, awsome, nadeTakeCover, gameOver,
        nadeSound, mainMenu, jumpSound, deathSoundSniper, lastenemybulletsound, mainmenuBackground,
        selectionBackground, environmentAmbience, levelclick, modechange, levelselect, loadoutselect,
        nextlevel, objectiveok, gunsclick, choosegunclick;
    /// Clip sets: one entry is picked at random per play.
    std::vector<AudioClipRef> outOfAmmo, attack, greatJob, reload, fireTakeCover, operationSuccessful,
        EnemyDeathSound;

    /// Builds a manager object with its six sources and the authored clips, in the scene being built.
    /// With `sceneMusic` the music source loops that clip from the scene's start.
    static AudioManager& Create(std::string_view sceneMusic = {});
    /// Fills every clip field from the game's clip list (clip sets from "<name>1", "<name>2", ...).
    void LoadAuthoredClips();

    void Awake() override;
    void Update() override;

    // Interface sounds: one-shots that play only while otherAudioSource is active and enabled.
    void NormalClick();
    void NormalClick2();
    void BackButtonClick();
    /// On backAudioSource, but gated on otherAudioSource like the rest.
    void BackClickNew();
    void StoreButtonClick();
    void PlayButtonClick();
    void LoginButtonClick();
    void ThankYouClick();
    void WelcomeBackClick();
    void YoureWelcomeClick();
    void TypeName();
    void LevelClickSound();
    void ModeChangeSound();
    void LevelSelectSound();
    void LoadOutSelectSound();
    void NextLevelSelectSound();
    void GunsClickSound();
    void SelectGunSound();
    /// Not gated.
    void ObjectiveOKSound();

    // Voice lines and cues on backAudioSource, each at a set volume.
    void PlayOutOfAmmo();
    void PlayReload();
    void PlayAttack();
    void PlayFire();
    void PlayNadeTakeCover();
    void PlayFireTakeCover();
    void PlayAwsome();
    void PlayGreatJob();
    void PlayGameOver();
    void PlayNadeSoundForScene();
    void PlayOperationSuccessful();
    void PlayJumpSound();
    void PlayDeathSoundSniper();
    void PlayLastEnemyDeathSound();

    /// The last-kill bullet sound; the effects source drops to 0.15 (or the player's lower effects
    /// volume) while it plays and returns to the player's effects volume when it ends.
    void LastKillBulletSound();
    /// The menu theme, looping, unless it already plays.
    void PlayMainMenuThemeSound();
    /// The selection theme unless it already plays.
    void PlaySelectionThemeSound();
    /// The menu track, from its start.
    void PlayMainMenu();
    /// The gameplay ambience at 0.3 unless it already plays.
    void PlayEnvironmentAmbienceBGM();
    void StopBRBGM();
    void ChangeBackgroundVolume(float value);
    /// Effects and voice volume.
    void ChangeSoundFxVolume(float value);
    /// Switches the music and effects objects off while a full-screen ad plays.
    void DisableSoundsForAds();
    /// The effects volume from the settings, then music and effects back on.
    void EnableSoundsAfterAds();
    /// A thunder strike at full volume and a pitch of 0.8 to 1.2; StopThunder starts its fade.
    void PlayThunder();
    void StopThunder();

    const MessageTable& Messages() const override;

private:
    void Click(const AudioClipRef& clip);
    void Voice(const AudioClipRef& clip, float volume);
    void Voice(const std::vector<AudioClipRef>& clips, float volume);
    Routine RestoreEffectsVolume();
};
