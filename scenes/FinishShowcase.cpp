/*
 * Registers two scenes that differ in a single flag. Each builds the world objects level and adds
 * a director, which places four soldiers, sets off the barrel after 1.5 seconds and, 2.5 seconds
 * later, stages a head hit on the far soldier. No shot is traced: the hit is filled in by hand and
 * passed to the kill camera or the bullet follow, as the flag says.
 */
#include "scenes/FinishShowcase.h"

#include <functional>
#include <vector>

#include "ai/HealthScript.h"
#include "ai/health/HitBox.h"
#include "campaign/GameManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/time/Routine.h"
#include "player/FPSPlayer.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/destructibles/ExplosiveObject.h"
#include "player/weapons/hits/HitHooks.h"
#include "player/weapons/hits/LastEnemyFinish.h"
#include "scenes/DestructibleProps.h"
#include "scenes/SoldierTemplates.h"
#include "scenes/WorldDestructibles.h"
#include "scenes/WorldObjectsLevel.h"

namespace {
// Offsets from the barrel, each about 2.2 to 2.3 units away on the ground.
const Vector3 kAroundBarrel[] = {{2.2f, 0.0f, 0.3f}, {0.3f, 0.0f, 2.3f}, {1.4f, 0.0f, -1.8f}};
const Vector3 kFarSoldier{8.0f, 0.0f, 18.0f};
constexpr float kBlastAt = 1.5f;
// Counted from the blast, so the finish comes 4 seconds after the start.
constexpr float kFinishAfter = 2.5f;

class ShowDirector : public Behaviour {
public:
    bool bulletCamera = false;

    void Start() override {
        for (const Vector3& offset : kAroundBarrel)
            Instantiate(SoldierTemplates::kCampaignSoldier, WorldDestructibles::kBarrel + offset,
                        Quaternion::Euler(0.0f, 200.0f, 0.0f));
        far = Instantiate(SoldierTemplates::kCampaignSoldier, kFarSoldier,
                          Quaternion::Euler(0.0f, 205.0f, 0.0f));
        // The three round the barrel plus the far one; keep this in step with the soldiers placed
        // above.
        if (GameManager* level = GameManager::Instance.get()) level->totalEnemies = 4;
        StartCoroutine("Show", Show());
    }

    void OnDestroy() override {
        // The hook is a global that outlives this scene. It is put back only if it was replaced;
        // otherwise an empty function would overwrite it.
        if (swapped) HitHooks::showLastBullet = kept;
    }

private:
    Routine Show() {
        co_await WaitForSeconds(kBlastAt);
        if (GameObject* barrel = GameObject::Find(DestructibleProps::kBarrelName))
            if (auto* explosive = barrel->GetComponent<ExplosiveObject>())
                explosive->ApplyDamage(explosive->hitPoints);
        co_await WaitForSeconds(kFinishAfter);
        Finish();
    }

    // The far soldier's head, struck by the player's gun in hand.
    void Finish() {
        const GameManager* level = GameManager::Instance.get();
        FPSPlayer* player = level ? level->fpsPlayer.get() : nullptr;
        WeaponBehavior* weapon = player ? player->WeaponBehaviorComponent.get() : nullptr;
        if (!far || !weapon) return;
        // The body walks on its own once the soldier starts: its parts are known by their health.
        const auto* health = far->GetComponent<CombatAI::HealthScript>();
        CombatAI::HitBox* head = nullptr;
        // Searches the whole scene and takes the part of this soldier with the highest multiplier:
        // of 1, 4 and 2 it takes the 4. On a tie the first one found stays.
        for (CombatAI::HitBox* part : FindObjectsOfType<CombatAI::HitBox>())
            if (part->myScript.get() == health && (!head || part->damageMultiplyer > head->damageMultiplyer))
                head = part;
        if (!head) return;
        RaycastHit hit;
        hit.collider = head->GetComponent<Collider>();
        hit.point = head->transform().position();
        // Points from the head back to the weapon, as if the struck surface faced the shooter.
        hit.normal = (weapon->transform().position() - hit.point).normalized();
        hit.distance = Vector3::Distance(weapon->transform().position(), hit.point);
        weapon->damageAmt = static_cast<float>(weapon->damage);  // as the hit routing sets it
        if (!bulletCamera) {
            StartKillCamera(*weapon, hit, *head);
            return;
        }
        // Saved before the swap so that OnDestroy can restore it.
        kept = HitHooks::showLastBullet;
        swapped = true;
        // Looks the manager up on each call and captures nothing, so the hook holds no pointer to
        // this director or to a manager.
        HitHooks::showLastBullet = [](const Vector3& point) {
            if (GameManager* manager = GameManager::Instance.get()) manager->ShowLastBullet(point);
        };
        StartBulletFollow(*weapon, hit, *head);
    }

    Ref<GameObject> far;
    std::function<void(const Vector3&)> kept;
    bool swapped = false;
};

void BuildShow(bool bulletCamera) {
    // The templates have to be registered before the director's Start instantiates them.
    SoldierTemplates::Register();
    WorldObjectsLevel::Build();
    // The flag is set after the component is added, which is early enough because it is first read
    // in Finish, seconds later.
    GameObject::Create("Show Director").AddComponent<ShowDirector>().bulletCamera = bulletCamera;
}
}  // namespace

void FinishShowcase::Register() {
    SceneManager::RegisterScene(kKillCameraScene, [] { BuildShow(false); });
    SceneManager::RegisterScene(kBulletCameraScene, [] { BuildShow(true); });
}
