/*
 * Sets up the scene of the last shot when the figure wakes: it freezes the parent's body, faces
 * the enemy, shows the gun in hand and, in Assault and Sniper, turns the main camera off and sends
 * a bullet. Awake fixes the order, since SendBullet reads the end point taken from the level and
 * the muzzle that HoldGun chose. Slots, gun indices and skins pass through range checks, so a
 * missing entry leads to a fallback instead of a bad access.
 */
#include "player/camera/bulletcam/BulletEffectWrapper.h"

#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Templates.h"
#include "platform/store/PlayerPrefs.h"
#include "player/FPSPlayer.h"
#include "player/camera/bulletcam/BulletCamHooks.h"
#include "player/camera/bulletcam/BulletFollow.h"
#include "player/weapons/PlayerWeapons.h"

namespace {
constexpr int kHiddenCameraChild = 5;
constexpr int kSkinChild = 2;
// Where the bullet leaves when the gun in hand has no model here: the figure's shoulder.
const Vector3 kShoulder{0.0f, 1.45f, 0.0f};

// Any missing link gives slot 0, which GunIndex turns into -1, so no gun is shown.
int SlotInHand(const GameManager* level) {
    const FPSPlayer* player = level ? level->fpsPlayer.get() : nullptr;
    const PlayerWeapons* inventory = player ? player->PlayerWeaponsComponent.get() : nullptr;
    return inventory ? inventory->currentWeapon : 0;
}

// True only for an index in range whose entry is also set; -1 fails the first test.
template <class T>
bool Has(const std::vector<T>& entries, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < entries.size() && entries[std::size_t(index)];
}
}  // namespace

// Slots count from 1 and guns from 0: slot 3 with 25 guns gives 2, slot 26 gives -1.
int BulletEffectWrapper::GunIndex(int slot, std::size_t count) {
    const int gun = slot - 1;
    return gun >= 0 && static_cast<std::size_t>(gun) < count ? gun : -1;
}

int BulletEffectWrapper::SkinIndex(int stored, std::size_t count) {
    return stored >= 0 && static_cast<std::size_t>(stored) < count ? stored : -1;
}

void BulletEffectWrapper::Awake() {
    if (Transform* parent = transform().parent())
        if (auto* body = parent->gameObject().GetComponent<Rigidbody>())
            body->SetConstraints(RigidbodyConstraints::FreezeAll);
    const GameManager* level = GameManager::Instance.get();
    if (level) endMarker = level->lastBulletPoint;
    if (Transform* enemy = BulletFollow::enemyObject.get()) {
        Vector3 root = enemy->root().position();
        // With the target at the figure's own height, LookAt turns it without tilting.
        root.y = transform().position().y;
        transform().LookAt(root);
    }
    HoldGun(SlotInHand(level));
    const int mode = LevelSelectionNew::modeSelection;
    if (mode == LevelSelectionNew::ASSAULT || mode == LevelSelectionNew::SNIPER) {
        if (Camera* main = level ? level->mainCamera.get() : nullptr) {
            main->SetEnabled(false);
            if (main->transform().childCount() > kHiddenCameraChild)
                main->transform().GetChild(kHiddenCameraChild)->gameObject().SetActive(false);
        }
        SendBullet();
    }
    if (BulletCamHooks::hideEnemyMarkers) BulletCamHooks::hideEnemyMarkers();
    if (level && level->gamePlayPanel) level->gamePlayPanel->SetActive(false);
}

void BulletEffectWrapper::HoldGun(int slot) {
    const int gun = GunIndex(slot, Guns.size());
    if (Has(Guns, gun)) Guns[std::size_t(gun)]->SetActive(true);
    // Without a marker this is cleared, and SendBullet starts from the shoulder.
    startMarker = Has(startPoint, gun) ? startPoint[std::size_t(gun)] : Ref<Transform>();
}

void BulletEffectWrapper::SendBullet() {
    if (bullet.empty()) return;
    const Transform* marker = startMarker.get();
    const Vector3 from = marker ? marker->position() : transform().TransformPoint(kShoulder);
    Ref<Transform> muzzle = startMarker;
    const Vector3 to = endMarker;
    // The callback hands over copies of the muzzle reference and the end point, which
    // BulletFollow::Start reads.
    GameObject* sent =
        Instantiate(bullet, from, Quaternion::identity, nullptr, [muzzle, to](GameObject& root) {
            if (auto* follow = root.GetComponent<BulletFollow>()) {
                follow->startMarker = muzzle;
                follow->endMarker = to;
            }
        });
    if (!sent) return;
    sentBullet = sent;
    const int skin = SkinIndex(PlayerPrefs::GetInt("equippedBullet"), BulletTextures.size());
    if (skin < 0 || sent->transform().childCount() <= kSkinChild) return;
    // Child 2 is the tip in the bullet that LastBulletRig builds.
    if (auto* renderer = sent->transform().GetChild(kSkinChild)->gameObject().GetComponent<Renderer>())
        if (renderer->sharedMaterial())
            renderer->sharedMaterial()->mainTexture = BulletTextures[std::size_t(skin)];
}
