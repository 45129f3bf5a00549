// What dead enemies leave (guns, health, grenades), the pickups of health and grenades, the Assault
// pickup button, and the adrenaline shot.
#include <exception>

#include "campaign/GameManager.h"
#include "campaign/hud/HudActions.h"
#include "foundation/GameManagerStatic.h"
#include "menu/MenuKeys.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Templates.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponPickup.h"

using HudActions::Show;

namespace {
constexpr float kHealAbove = 0.23f;
constexpr float kNadeAbove = 0.18f;
constexpr float kShotHealth = 25.0f;
constexpr int kPickupIcons = 5;

// An empty template name means nothing is configured to drop and gives null, so callers must test
// the result before using it.
GameObject* Drop(const std::string& name, const Vector3& position, const Quaternion& rotation) {
    if (name.empty()) return nullptr;
    return Instantiate(name, position, rotation);
}

// The one path by which this code changes health, so hit points, fill bar (0..1), minimum-health
// objective and text stay in step. It dereferences fpsPlayer, so callers check that first. The
// objective value drops the fraction: 62.7 is stored as 62.
void SetHealth(GameManager& manager, float health) {
    FPSPlayer& player = *manager.fpsPlayer;
    player.hitPoints = health;
    if (manager.playerHealthFillImage) manager.playerHealthFillImage->SetFillAmount(health / 100.0f);
    manager.objectiveStats[GameManager::isMinHealth] = static_cast<int>(health);
    manager.UpdateText();
}
}  // namespace

void GameManager::InstantiatePickAble(int number, const Transform& Pos) {
    if (number < 0 || number >= static_cast<int>(hud.PickAbleWeapons.size())) return;
    GameObject* clone =
        Drop(hud.PickAbleWeapons[static_cast<std::size_t>(number)], Pos.position(), Pos.rotation());
    // Stored before the null test, so a drop that makes nothing clears the previous gun from
    // hud.g.
    hud.g = clone;
    if (!clone) return;
    if (auto* body = clone->GetComponent<Rigidbody>()) {
        // One random value serves all three axes: the direction is fixed along the world diagonal
        // and only the strength varies.
        const float push = Random::Range(1.0f, 3.0f);
        body->AddForce(Vector3(push, push, push), ForceMode::Impulse);
    }
}

void GameManager::InstantiatePickAbleHeal(const Transform& Pos) {
    Drop(hud.pickAbleHeal, Pos.position() + Vector3(0.0f, kHealAbove, 0.0f), Pos.rotation());
}

void GameManager::InstantiatePickAbleNade(const Transform& Pos) {
    Drop(hud.pickAbleNade, Pos.position() + Vector3(0.0f, kNadeAbove, 0.0f), Pos.rotation());
}

// The stored count is raised first and then copied into the grenade weapon, so the store stays the
// source of the number. It rises even when no weapons or player exist yet.
void GameManager::PickedNade() {
    HudActions::AddToKey(MenuKeys::Grenade, 1);
    const int grenades = PlayerPrefs::GetInt(MenuKeys::Grenade);
    if (PlayerWeapons* weapons = PlayerWeapons::instance.get())
        if (WeaponBehavior* grenade = weapons->WeaponAt(weapons->grenadeWeapon)) {
            grenade->maxAmmo = grenades;
            grenade->ammo = grenades;
        }
    if (fpsPlayer) UpdateText();
}

void GameManager::HealthPickUp() {
    if (!fpsPlayer) return;
    // With 90 hit points the sum of 115 is cut to 100; with 60 it gives 85.
    SetHealth(*this, std::clamp(fpsPlayer->hitPoints + kShotHealth, 0.0f, 100.0f));
}

void GameManager::PickupNewGun() {
    try {
        if (PickupGun)
            if (auto* pickup = PickupGun->GetComponent<WeaponPickup>()) pickup->PickUpItem();
        // Reached even when PickupGun is empty or carries no WeaponPickup, so the prompt goes away
        // whether or not a gun was taken.
        GameManagerStatic::Instance().gunPickup = false;
        Show(AssaultPickupBtn, false);
        if (AssaultPickupBtn)
            for (int i = 0; i < kPickupIcons && i < AssaultPickupBtn->transform().childCount(); ++i)
                AssaultPickupBtn->transform().GetChild(i)->gameObject().SetActive(false);
    } catch (const std::exception&) {
        // A pickup gone between the press and the frame leaves nothing to take.
    }
}

// Spends one stored injection for 25 health. The checks come before the spending: an empty stock
// only raises the alert, and a missing player or exactly full health returns with the stock
// untouched.
void GameManager::_MedicKitButton() {
    HudActions::Click();
    if (PlayerPrefs::GetInt(MenuKeys::Injection) <= 0) {
        Show(hud.alertTextAdrenaline, true);
        return;
    }
    if (!fpsPlayer || fpsPlayer->hitPoints == 100.0f) return;
    HudActions::AddToKey(MenuKeys::Injection, -1);
    Show(adrenalineTutorialPanel, false);
    // Runs on each successful use, not only from the tutorial panel, so an injection sets time to
    // normal speed whatever it was before.
    Time::timeScale = 1.0f;
    SetHealth(*this, std::min(fpsPlayer->hitPoints + kShotHealth, 100.0f));
}
