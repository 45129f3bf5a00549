#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Texture;
class Transform;

/// The player's figure shown while the last bullet flies: it holds the gun in hand (one model per gun
/// index) and sends the bullet, in the chosen bullet skin, from that gun's muzzle to the struck point.
/// Its set-up runs once per level, the first time the figure is shown.
class BulletEffectWrapper : public Behaviour {
public:
    /// The muzzle chosen for this shot, and the point the shot struck.
    Ref<Transform> startMarker;
    Vector3 endMarker;
    /// The bullet's template.
    std::string bullet;
    /// One gun model and one muzzle marker per gun index (0 to 24); one texture per bullet skin.
    std::vector<Ref<GameObject>> Guns;
    std::vector<Ref<Transform>> startPoint;
    std::vector<std::shared_ptr<Texture>> BulletTextures;
    /// The bullet it sent.
    Ref<GameObject> sentBullet;

    void Awake() override;

    /// The gun index of an inventory slot (slot 0 holds no gun) when `count` entries exist; -1 when there
    /// is no entry for it.
    static int GunIndex(int slot, std::size_t count);
    /// The stored bullet skin when `count` skins exist; -1 when there is none for it.
    static int SkinIndex(int stored, std::size_t count);

private:
    void HoldGun(int slot);
    void SendBullet();
};
