// The player's part in the bot matches: death reports, the battle-royale zone and the pickup button.
#include <exception>

#include "ai/HealthScript.h"
#include "botmatch/KillFeed.h"
#include "botmatch/MultiPlayerManager.h"
#include "botmatch/PlayZone.h"
#include "campaign/GameManager.h"
#include "foundation/GameManagerStatic.h"
#include "menu/LevelSelectionNew.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/weapons/WeaponPickup.h"

namespace {
constexpr float kZoneTick = 1.2f;
constexpr float kZoneMaxLoss = 15.5f;
constexpr float kReportLock = 4.0f;

// The pickup button group of the scene's manager and its "pickup stood on" field; none in the modes
// without a pickup button.
// A manager already gone (the scene is being unloaded round the pickup) has no button either.
GameObject* PickupButtonOf(Ref<GameObject>*& held) {
    // A null held on return tells the callers that there is nothing to do, while a null group with
    // held set still lets them record the pickup.
    if (LevelSelectionNew::IsBotMatchMode()) {
        MultiPlayerManager* match = MultiPlayerManager::Instance.get();
        if (!match) return nullptr;
        held = &match->PickupGun;
        return match->MultiplayerPickupBtn.get();
    }
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::ASSAULT) {
        GameManager* level = GameManager::Instance.get();
        if (!level) return nullptr;
        held = &level->PickupGun;
        return level->AssaultPickupBtn.get();
    }
    return nullptr;
}

WeaponPickup* PickupOf(GameObject& object) {
    if (auto* own = object.GetComponent<WeaponPickup>()) return own;
    return object.GetComponentInParent<WeaponPickup>();
}
}  // namespace

Routine FPSPlayer::WaitReceiveDamage() {
    co_await WaitForSeconds(kReportLock);
    receiveDamage = true;
}

// Hands the manager the counters as they stand, so a caller that counts a death must raise death
// first.
void FPSPlayer::FallInMatch(MultiPlayerManager& manager) {
    Instantiate(ragdollTemplate, myTransform->position(), myTransform->rotation());
    isReSpawning = true;
    manager.OnPlayerKilled(teamID, playerName, score, kill, death);
}

// Shuts receiveDamage, which the damage entries and ZoneTick test before they report a match
// death, so that one fall is not reported twice. WaitReceiveDamage opens it again after
// kReportLock seconds.
void FPSPlayer::CloseReports() {
    receiveDamage = false;
    StartCoroutine("WaitReceiveDamage", WaitReceiveDamage());
}

void FPSPlayer::ShowKill(MultiPlayerManager& manager, const KillFeed& feed) {
    manager.SetKillFeed(feed);
    manager.SetKillCam(feed);
    CloseReports();
}

// A null HS means no bot gets the credit, but the player's own death still counts. Otherwise the
// bot's counts are raised before the ranking is updated: 3 kills and 6 points are sent as 4 and 8.
void FPSPlayer::ReportBotKill(CombatAI::HealthScript* HS) {
    MultiPlayerManager& manager = *MultiPlayerManager::Instance;
    if (HS) {
        HS->kills += 1;
        HS->score += 2;
        manager.UpdateCurrenTop(HS->teamID, HS->statIndex, HS->nameEnemies, HS->score, HS->kills, HS->death);
    }
    CloseReports();
    death += 1;
    FallInMatch(manager);
}

// kills is the bot's count before this kill, so a passed 3 is stored and sent as 4.
void FPSPlayer::ReportBotBulletDeath(CombatAI::HealthScript& healthScript, int teamIDs, int statIndex,
                                     const std::string& nameEnemies, int kills, int deaths, int scores,
                                     int gunID) {
    MultiPlayerManager& manager = *MultiPlayerManager::Instance;
    death += 1;
    FallInMatch(manager);
    manager.team2Kills += 1;
    // Must be stored before the ranking call, which reads the count from healthScript and not from
    // the arguments.
    healthScript.kills = kills + 1;
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::MULTIPLAYER)
        manager.UpdateStatsWindow(teamIDs, statIndex, nameEnemies, kills + 1, deaths, scores);
    else
        manager.UpdateCurrenTop(healthScript.teamID, healthScript.statIndex, healthScript.nameEnemies,
                                healthScript.score, healthScript.kills, healthScript.death);
    KillFeed feed;
    feed.Killer = nameEnemies;
    feed.Killed = playerName;
    feed.health = healthScript.health;
    feed.GunID = gunID;
    ShowKill(manager, feed);
}

void FPSPlayer::ReportZoneDeath() {
    MultiPlayerManager& manager = *MultiPlayerManager::Instance;
    // The zone is nobody's kill: no death is added and the feed names no killer.
    FallInMatch(manager);
    manager.team2Kills += 1;
    KillFeed feed;
    feed.Killed = playerName;
    ShowKill(manager, feed);
}

// Waits before the first check, so the player has one full interval after the start. The loop has
// no end of its own and runs until the coroutine is stopped.
Routine FPSPlayer::BRZoneDamage() {
    for (;;) {
        co_await WaitForSeconds(kZoneTick);
        ZoneTick();
    }
}

void FPSPlayer::ZoneTick() {
    try {
        const Vector3 at = myTransform->position();
        temp = at.x - PlayZone::kCentreX;
        temp1 = at.z - PlayZone::kCentreZ;
        temp3 = PlayZone::ZoneRadius * 0.01f;
        // Comparing squares spares a square root, and the edge counts as inside. With ZoneRadius
        // 5000 the limit is 50, so a player 30 and 40 off the centre gives 2500 <= 2500 and is not
        // hurt.
        if (temp * temp + temp1 * temp1 <= temp3 * temp3) return;
        // Dead is below 1, as everywhere else; a player already dead outside is not reported again.
        const bool wasAlive = hitPoints >= 1.0f;
        // The loss grows with the share of the start radius already gone: none at full size, 7.75
        // at half, 15.5 at zero.
        hitPoints += -kZoneMaxLoss * (PlayZone::kStartRadius - PlayZone::ZoneRadius) / PlayZone::kStartRadius;
        timeLastDamaged = Time::time;
        if (!blockState) PainFlash();
        MultiPlayerManager::Instance->UpdateText();
        if (wasAlive && hitPoints < 1.0f && receiveDamage) ReportZoneDeath();
    } catch (const std::exception&) {
        // No match manager: the zone still hurts, nothing is reported.
    }
}

// Picks the child of the button group that shows the weapon's icon: 8 gives 2, 12 gives 3, 20
// gives 4, and an unlisted number such as 7 falls to 1.
int FPSPlayer::PickupIconIndex(int weaponNumber) {
    switch (weaponNumber) {
        case 0:
        case 1:
            return 0;
        case 5:
        case 8:
            return 2;
        case 2:
        case 3:
        case 4:
        case 11:
        case 12:
            return 3;
        default:
            return weaponNumber >= 19 && weaponNumber <= 24 ? 4 : 1;
    }
}

// Called again and again while the player stands in the trigger, so ShowPickupButton has to give
// the same result when repeated.
void FPSPlayer::OnTriggerStay(Collider& other) {
    GameObject& pickup = other.gameObject();
    if (pickup.CompareTag("Usable")) ShowPickupButton(pickup);
}

void FPSPlayer::OnTriggerExit(Collider& other) {
    GameObject& pickup = other.gameObject();
    if (pickup.CompareTag("Usable")) HidePickupButton(pickup);
}

void FPSPlayer::ShowPickupButton(GameObject& pickup) {
    GameManagerStatic::Instance().gunPickup = true;
    Ref<GameObject>* held = nullptr;
    GameObject* group = PickupButtonOf(held);
    if (!held) return;
    if (group) group->SetActive(true);
    WeaponPickup* weapon = PickupOf(pickup);
    if (weapon) weapon->SetEnabled(true);
    *held = &pickup;
    if (!group || !weapon) return;
    const int icon = PickupIconIndex(weapon->weaponNumber);
    // A group with fewer icons shows none instead of failing: with 4 children, index 4 is skipped.
    if (icon < group->transform().childCount())
        group->transform().GetChild(icon)->gameObject().SetActive(true);
}

void FPSPlayer::HidePickupButton(GameObject& pickup) {
    GameManagerStatic::Instance().gunPickup = false;
    Ref<GameObject>* held = nullptr;
    GameObject* group = PickupButtonOf(held);
    if (!held) return;
    if (group) {
        group->SetActive(false);
        // The icon shown is not remembered, so all of them are switched off; otherwise the next
        // weapon's icon could appear beside the old one.
        for (int i = 0; i < group->transform().childCount(); ++i)
            group->transform().GetChild(i)->gameObject().SetActive(false);
    }
    if (WeaponPickup* weapon = PickupOf(pickup)) weapon->SetEnabled(false);
    *held = nullptr;
}
