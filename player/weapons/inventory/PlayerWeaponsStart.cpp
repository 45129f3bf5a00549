// Which guns the player owns when a level starts, and the slot he starts with, by mode.
#include <string>

#include "botmatch/MultiPlayerManager.h"
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/store/PlayerPrefs.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/inventory/WeaponSlots.h"

namespace {
void SetActiveIfAny(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& object : objects)
        SetActiveIfAny(object, active);
}

bool InMode(int mode) {
    return LevelSelectionNew::modeSelection == mode;
}
}  // namespace

int PlayerWeapons::ChooseStartSlot() {
    if (InMode(LevelSelectionNew::SNIPER)) return ChooseSniperStart();
    if (InMode(LevelSelectionNew::FREEFORALL) || InMode(LevelSelectionNew::BR)) {
        // Guns are found in the match: only the first weapon and the grenade come along.
        PlayerPrefs::SetInt("selectedWeaponIndex", firstWeapon);
        InitGrenade();
        if (WeaponBehavior* first = WeaponAt(firstWeapon)) first->haveWeapon = true;
        return firstWeapon;
    }
    return ChooseAssaultStart();
}

// A player who owns two or more guns and has never used the switch button starts with the gun one below
// the equipped one, so the first switch shows him the button.
int PlayerWeapons::ChooseAssaultStart() {
    InitWeapons();
    const int equipped = PlayerPrefs::GetInt("AssaultEquipped");
    const bool teach = PlayerPrefs::GetInt("AssaultWeaponSwitch") != 1 && count >= 2 && equipped >= 1;
    const int selected = teach ? equipped - 1 : equipped;
    const int slot = WeaponSlots::OfGun(selected);
    if (Owns(slot)) {
        PlayerPrefs::SetInt("selectedWeaponIndex", selected);
        return slot;
    }
    // An equipped key of none (-99) or out of range is not owned: the first weapon, and the store keeps
    // a gun that exists.
    if (WeaponBehavior* first = WeaponAt(firstWeapon)) first->haveWeapon = true;
    PlayerPrefs::SetInt("selectedWeaponIndex",
                        WeaponSlots::IsGun(selected) ? selected : WeaponSlots::GunOf(firstWeapon));
    return firstWeapon;
}

// With no owned rifle at the equipped key the player starts with an owned rifle, else the first weapon.
int PlayerWeapons::ChooseSniperStart() {
    InitWeapons();
    const int equipped = PlayerPrefs::GetInt("SniperEquipped");
    const bool teach = PlayerPrefs::GetInt("SniperWeaponSwitch") != 1 && count >= 2 &&
                       equipped >= WeaponSlots::kFirstSniperSlot;
    int slot = WeaponSlots::OfGun(teach ? equipped - 1 : equipped);
    if (!Owns(slot) || !WeaponSlots::IsSniperSlot(slot)) {
        slot = -1;
        for (int s = WeaponSlots::kFirstSniperSlot; s <= WeaponSlots::kLastSniperSlot && slot < 0; ++s)
            if (Owns(s)) slot = s;
    }
    if (slot < 0) {
        slot = firstWeapon;
        if (WeaponBehavior* first = WeaponAt(firstWeapon)) first->haveWeapon = true;
    }
    PlayerPrefs::SetInt("selectedWeaponIndex", WeaponSlots::GunOf(slot));
    return slot;
}

void PlayerWeapons::OwnGuns(int firstGun, int lastGun) {
    for (int gun = firstGun; gun <= lastGun; ++gun) {
        if (PlayerPrefs::GetInt("weapon" + std::to_string(gun)) != 1) continue;
        WeaponBehavior* weapon = WeaponAt(WeaponSlots::OfGun(gun));
        if (!weapon) continue;
        ++count;
        weapon->haveWeapon = true;
        weapon->ammo = weapon->maxAmmo;
    }
}

void PlayerWeapons::InitWeapons() {
    RefreshGrenadeCount();
    if (InMode(LevelSelectionNew::ASSAULT) || InMode(LevelSelectionNew::COVERSTRIKE)) {
        OwnGuns(0, WeaponSlots::kAssaultGuns - 1);
        if (count >= 2) ShowAssaultTutorial();
    } else if (InMode(LevelSelectionNew::SNIPER)) {
        OwnGuns(WeaponSlots::kAssaultGuns, WeaponSlots::kGuns - 1);
        if (count >= 2) ShowSniperTutorial();
    } else {
        // The team match: every owned gun the rig holds, without counting them.
        for (int gun = 0; gun + 1 < static_cast<int>(weaponBehaviors.size()) - 1; ++gun) {
            if (PlayerPrefs::GetInt("weapon" + std::to_string(gun)) != 1) continue;
            if (WeaponBehavior* weapon = WeaponAt(gun + 1)) {
                weapon->haveWeapon = true;
                weapon->ammo = weapon->maxAmmo;
            }
        }
    }
}

void PlayerWeapons::ShowAssaultTutorial() {
    SetActiveIfAny(tutorial.assaultWeaponSwitchButton, true);
    SetActiveIfAny(tutorial.coverStrikeWeaponSwitchButton, true);
    if (PlayerPrefs::GetInt("AssaultWeaponSwitch") == 1) {
        SetAllActive(tutorial.assaultWeaponSwitchObjects, false);
        SetAllActive(tutorial.coverWeaponSwitchObjects, false);
        return;
    }
    if (PlayerPrefs::GetInt("currentLevel") != 1) SetAllActive(tutorial.assaultWeaponSwitchObjects, true);
    SetAllActive(tutorial.coverWeaponSwitchObjects, true);
}

void PlayerWeapons::ShowSniperTutorial() {
    SetActiveIfAny(tutorial.sniperWeaponSwitchButton, true);
    const bool teach =
        PlayerPrefs::GetInt("SniperWeaponSwitch") != 1 && PlayerPrefs::GetInt("sniperLevelUnlocked-1") == 1;
    SetAllActive(tutorial.sniperWeaponSwitchObjects, teach);
}

void PlayerWeapons::HideTutorial(const std::vector<Ref<GameObject>>& objects) {
    for (const Ref<GameObject>& object : objects)
        if (object && object->activeSelf()) object->SetActive(false);
}

void PlayerWeapons::RefreshGrenadeCount() {
    WeaponBehavior* grenade = GrenadeWeaponBehaviorComponent.get();
    const int grenades = PlayerPrefs::GetInt("Grenade");
    if (grenade && grenades > 0) {
        grenade->maxAmmo = grenades;
        grenade->ammo = grenades;
    }
    UpdateHudText();
}

void PlayerWeapons::InitGrenade() {
    if (WeaponBehavior* grenade = GrenadeWeaponBehaviorComponent.get()) grenade->haveWeapon = true;
    RefreshGrenadeCount();
}

void PlayerWeapons::UpdateHudText() const {
    if (GameManager::Instance && GameManager::Instance->fpsPlayer)
        GameManager::Instance->UpdateText();
    else if (MultiPlayerManager::Instance && MultiPlayerManager::Instance->fpsPlayer)
        MultiPlayerManager::Instance->UpdateText();
}
