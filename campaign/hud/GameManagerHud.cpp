// The fight's HUD: health, gadgets, kills, bullets, fire controls, the sniper scope, alerts, tutorials,
// the cover call, the panel switch and the timed layouts' clock.
#include <cstdio>
#include <string>

#include "campaign/GameManager.h"
#include "campaign/hud/HudActions.h"
#include "campaign/hud/HudHooks.h"
#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "menu/PlayerLevel.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Toggle.h"
#include "player/FPSPlayer.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"

using HudActions::Show;

namespace {
constexpr int kSniperRifleIndex = 20;
// Seconds before the cover call may sound again.
constexpr float kCoverCallPause = 4.1f;

struct TimedLayout {
    int layout;
    int seconds;
};
// Each layout appears once, so InitializeTime starts at most one clock.
constexpr TimedLayout kTimedLayouts[] = {{18, 80}, {21, 90}, {24, 110}, {26, 240}, {27, 360}};

// Writes a number into a label only when it changed: the bullet counter changes with every shot.
void SetCount(const Ref<Text>& text, int value) {
    if (!text) return;
    // Room for the longest int, 11 characters with its sign, and the terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    if (text->text() != buffer) text->SetText(buffer);
}

// Covers the half-open range from..to, so 0, 2 means entries 0 and 1. It reads each object's own
// switch, not its parents', and unset entries do not count.
bool AnyActive(const std::array<Ref<GameObject>, 6>& sniper, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k)
        if (sniper[k] && sniper[k]->activeSelf()) return true;
    return false;
}

// Not the opposite of AnyActive: in a mixed range both are true, and in a range of unset entries
// both are false.
bool AnyInactive(const std::array<Ref<GameObject>, 6>& sniper, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k)
        if (sniper[k] && !sniper[k]->activeSelf()) return true;
    return false;
}

void ShowRange(const std::array<Ref<GameObject>, 6>& sniper, std::size_t from, std::size_t to, bool shown) {
    for (std::size_t k = from; k < to; ++k)
        Show(sniper[k], shown);
}

bool GrenadeInHand() {
    const PlayerWeapons* weapons = PlayerWeapons::instance.get();
    return weapons && weapons->currentWeapon == weapons->grenadeWeapon;
}

// The inventory's flag, else its own test (which moves to a gun with bullets when there is one).
bool NoBulletsLeft() {
    PlayerWeapons* weapons = PlayerWeapons::instance.get();
    // The flag is tested first because CheckAllEmpty can change the weapon; it runs only when the
    // flag is off.
    return weapons && (weapons->haveNoBullets || weapons->CheckAllEmpty());
}
}  // namespace

void GameManager::UpdateText() {
    // The labels below are optional, but fpsPlayer must be set before any call.
    const FPSPlayer& player = *fpsPlayer;
    // Health is on a scale of 100: 45.9 fills 0.459 of the bar, and the label cuts it to 45%.
    if (playerHealthFillImage) playerHealthFillImage->SetFillAmount(player.hitPoints / 100.0f);
    if (playerHealthText) playerHealthText->SetText(std::to_string(static_cast<int>(player.hitPoints)) + "%");
    // Read from the store on each call, so a changed count appears at the next UpdateText.
    const int grenades = PlayerPrefs::GetInt(MenuKeys::Grenade);
    const int shots = PlayerPrefs::GetInt(MenuKeys::Injection);
    SetCount(grenadeText, grenades);
    SetCount(hud.remainingGrenadeText1, grenades);
    SetCount(adrenalineText, shots);
    SetCount(hud.remainingMedicKitText1, shots);
    if (killsText) killsText->SetText(std::to_string(enemyKilled) + "/" + std::to_string(totalEnemies));
}

void GameManager::UpdateBullets(int total, int leftinClip) {
    hudBulletsTotal = total;
    hudBulletsInClip = leftinClip;
    if (hud.bulletsCount) {
        char buffer[32];
        // The total comes first: 90 in total with 12 in the clip reads 90/12.
        std::snprintf(buffer, sizeof buffer, "%d/%d", total, leftinClip);
        if (hud.bulletsCount->text() != buffer) hud.bulletsCount->SetText(buffer);
    }
    AudioManager* sound = AudioManager::instance.get();
    const int mode = LevelSelectionNew::modeSelection;
    // Equality, not "at most", keeps the call to a single count: in Assault it comes at 5 left in
    // the clip and is silent at 4. It needs bullets outside the clip's count, and modes other than
    // these two get no call.
    const bool reloadCall = total > 0 && ((mode == LevelSelectionNew::ASSAULT && leftinClip == 5) ||
                                          (mode == LevelSelectionNew::SNIPER && leftinClip == 1));
    if (reloadCall && sound) sound->PlayReload();
    // A grenade in hand may report 0/0 without meaning that the guns are empty.
    if (total != 0 || leftinClip != 0 || GrenadeInHand()) return;
    if (sound) sound->PlayOutOfAmmo();
    // The sound above plays for the empty gun at once; the image appears only if no other gun has
    // bullets. The test itself may switch guns, so keep it after the grenade check.
    if (NoBulletsLeft()) Show(hud.outOfBulletsImage, true);
}

void GameManager::ToggleFireButtons() {
    // Without a SaveManager, firing is by hand.
    const bool automatic = SaveManager::Instance && SaveManager::Instance->state.autoShoot == 1;
    WeaponBehavior::isAutoFire = automatic;
    // Set without notifying, so the toggle's change listeners do not run in answer to this update.
    if (hud.autoShoot) hud.autoShoot->SetIsOnWithoutNotify(automatic);
    // Automatic fire shoots by itself at what the crosshair covers; a sniper rifle still fires by hand.
    const bool fireButtons =
        !automatic || PlayerPrefs::GetInt(MenuKeys::SelectedWeaponIndex) >= kSniperRifleIndex;
    // With automatic fire, weapon index 19 hides all four buttons and 20 keeps them; without it
    // they show for every weapon.
    for (const Ref<GameObject>* button :
         {&hud.leftFireButton, &hud.rightFireButton, &hud.leftFireButton1, &hud.rightFireButton1})
        Show(*button, fireButtons);
    Show(hud.zoomButton, automatic);
}

void GameManager::ShowScope() {
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::SNIPER) return;
    Show(hud.miniMap, false);
    // Entries 0 and 1 belong to the first scope image, 2 to 5 to the second. A group's objects are
    // hidden as its image comes up; if both groups have active objects, the second block runs last
    // and its image wins.
    if (AnyActive(hud.sniper, 0, 2)) {
        Show(hud.scopeImage_1, true);
        Show(hud.scopeImage_2, false);
        ShowRange(hud.sniper, 0, 2, false);
    }
    if (AnyActive(hud.sniper, 2, 6)) {
        Show(hud.scopeImage_1, false);
        Show(hud.scopeImage_2, true);
        ShowRange(hud.sniper, 2, 6, false);
    }
}

void GameManager::HideScope() {
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::SNIPER) return;
    Show(hud.miniMap, true);
    // The mirror of ShowScope: one switched-off entry is enough to bring its whole group back and
    // clear both images. With everything already on, only the mini map is touched.
    if (AnyInactive(hud.sniper, 0, 2)) {
        Show(hud.scopeImage_1, false);
        Show(hud.scopeImage_2, false);
        ShowRange(hud.sniper, 0, 2, true);
    }
    if (AnyInactive(hud.sniper, 2, 6)) {
        Show(hud.scopeImage_1, false);
        Show(hud.scopeImage_2, false);
        ShowRange(hud.sniper, 2, 6, true);
    }
}

void GameManager::ShowAlert(bool isMedicKitButton) {
    Show(isMedicKitButton ? hud.alertTextAdrenaline : hud.alertTextNade, true);
}

void GameManager::OpenBulletTutorial() {
    // Stored in the preferences, so the record of the opening outlives this scene.
    PlayerPrefs::SetInt("OpenBulletTutorial", 1);
    Show(hud.bulletTutorialPanel, true);
}

void GameManager::CloseBulletTutorial() {
    Show(hud.bulletTutorialPanel, false);
}

void GameManager::PlayCoverSound() {
    // This method does not test the flag itself; callers have to check it before asking for the
    // call.
    allowCoverSound = false;
    if (AudioManager* sound = AudioManager::instance.get()) sound->PlayFireTakeCover();
    // Reopens the gate by method name, so renaming AllowDelayedSound means changing this string
    // too.
    Invoke("AllowDelayedSound", kCoverCallPause);
}

void GameManager::AllowDelayedSound() {
    allowCoverSound = true;
}

void GameManager::EnableHudIcons() {
    // RevivePlayer reaches this through a delayed Invoke by name; an unset hook leaves the markers
    // alone.
    if (HudHooks::setMarkerHud) HudHooks::setMarkerHud(true);
}

void GameManager::DisableHudIcons() {
    if (HudHooks::setMarkerHud) HudHooks::setMarkerHud(false);
}

void GameManager::ShowPanel(const Ref<GameObject>& panelToShow) {
    Show(HudActions::ModeCanvas(*this), false);
    for (const Ref<GameObject>* panel :
         {&hud.settingPanel, &hud.levelPausePanel, &levelFailPanel, &levelCompleteLabel, &levelCompletePanel,
          &hud.levelUpPanel, &hud.rewardPanel, &loadingPanel})
        Show(*panel, false);
    // Shown last, so a panel that is also in the list above still ends up visible.
    Show(panelToShow, true);
}

void GameManager::InitializeTime() {
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::ASSAULT) return;
    for (const TimedLayout& timed : kTimedLayouts) {
        if (timed.layout != levelIndex) continue;
        totalTime = timed.seconds;
        if (hud.remainingTimeText) hud.remainingTimeText->gameObject().SetActive(true);
        // The first tick comes a second after the start: layout 18 shows 80 after one second and
        // 79 after two.
        InvokeRepeating("StartTime", 1.0f, 1.0f);
    }
}

void GameManager::StartTime() {
    if (hud.remainingTimeText) hud.remainingTimeText->SetText("TIME LEFT: " + std::to_string(totalTime));
    // Lowered after the label is written, so totalTime is one less than the number on screen.
    --totalTime;
}

void GameManager::ShowLevelUp() {
    // With no panel the method returns before clearing the flag, so the level-up stays pending.
    if (!hud.levelUpPanel || !PlayerLevel::isLevelUp) return;
    // Cleared before showing, so one level-up opens the panel once.
    PlayerLevel::isLevelUp = false;
    Show(hud.levelUpPanel, true);
}

void GameManager::DelayedFinishVoice() {
    if (AudioManager* sound = AudioManager::instance.get()) sound->PlayAwsome();
}

void GameManager::TimeScaleToOne() {
    Time::timeScale = 1.0f;
}
