/*
 * Builds the kill camera's object tree in code and wires its parts together. The camera, the gun
 * and the controlling component all start disabled, and the returned component holds references to
 * the other two.
 */
#include "player/camera/killcam/KillCameraRig.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "player/camera/killcam/FakeFire.h"
#include "player/camera/killcam/KillCamera.h"

namespace {
// Drawn after the player's cameras, so it is the view while it runs.
constexpr float kOverPlayerDepth = 10.0f;
// In the rig's own space: right of, below and ahead of the lens, so it turns with the camera.
const Vector3 kMuzzleOffset{0.35f, -0.25f, 0.4f};
}  // namespace

KillCamera& KillCameraRig::Build(const Vector3& at) {
    GameObject& rig = GameObject::Create(kName);
    rig.transform().SetPosition(at);
    auto& lens = rig.AddComponent<Camera>();
    lens.depth = kOverPlayerDepth;
    lens.SetEnabled(false);
    GameObject& muzzle = GameObject::Create("Fake Muzzle");
    muzzle.transform().SetParent(&rig.transform(), false);
    muzzle.transform().SetLocalPosition(kMuzzleOffset);
    auto& fire = muzzle.AddComponent<FakeFire>();
    fire.SetEnabled(false);
    auto& camera = rig.AddComponent<KillCamera>();
    camera.SetEnabled(false);
    camera.killCamera = &lens;
    camera._fakeFire = &fire;
    return camera;
}
