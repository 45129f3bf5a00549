#include "cover/Player.h"

#include <algorithm>
#include <cmath>

#include "cover/AgentDestination.h"
#include "cover/CS_Spawner.h"
#include "foundation/SaveManager.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/WeaponBehavior.h"

namespace CoverStrike {

Ref<Player> Player::Instance;

namespace {
// The look's vertical limits at a cover.
constexpr float kLookLimit = 30.0f;
// Covers this near the rig are where it stands, not where it could go.
constexpr float kNearestFloor = 1.0f;
constexpr float kRandomFloor = 2.5f;

// The active objects of a tag in the order of their names, so a level's waves and covers keep the order
// they were authored in ("Wave 01", "Wave 02"...).
void FindByName(std::string_view tag, std::vector<Ref<GameObject>>& out) {
    out.clear();
    std::vector<GameObject*> found = GameObject::FindGameObjectsWithTag(tag);
    std::stable_sort(found.begin(), found.end(),
                     [](const GameObject* a, const GameObject* b) { return a->name < b->name; });
    for (GameObject* object : found)
        out.emplace_back(object);
}

// The index after `index` in a list of `count`, back to 0 at the end.
int Next(int index, std::size_t count) {
    const int next = index + 1;
    return count == 0 || next >= static_cast<int>(count) ? 0 : next;
}
}  // namespace

void Player::Awake() {
    if (Instance && Instance.get() != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void Player::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

const MessageTable& Player::Messages() const {
    static const MessageTable table(
        Behaviour::Messages(),
        {MessageEntry::Of("StartNextWave", &Player::StartNextWave),
         MessageEntry::Of("ChangeCover", &Player::ChangeCover),
         MessageEntry::Of("HidePanel", &Player::HidePanel), MessageEntry::Of("ShowPanel", &Player::ShowPanel),
         MessageEntry::Of("EnableKillCam", &Player::EnableKillCam),
         MessageEntry::Of("EnableReloadingCircle", &Player::EnableReloadingCircle),
         MessageEntry::Of("DisableReloadingCircle", &Player::DisableReloadingCircle)});
    return table;
}

void Player::Start() {
    waveObjectcurrentIndex = 0;
    waveStartPointcurrentIndex = 0;
    if (GameObject* spawn = GameObject::FindWithTag("PlayerSpawnPoint"))
        playerSpawnPoint = &spawn->transform();
    _fpsPlayer = GetComponent<FPSPlayer>();
    _navMeshAgent = GetComponent<NavMeshAgent>();
    PlaceAtSpawn();
    if (_navMeshAgent) {
        _navMeshAgent->speed = movementSpeed;
        // The agent walks the feet; the rig's body follows it centred above them (FollowAgent).
        _navMeshAgent->updatePosition = false;
        _navMeshAgent->updateRotation = false;
        _navMeshAgent->SetEnabled(true);
    }
    // The gun's own stand-up-and-fire cycle follows the auto-shoot setting, as the input does.
    if (const SaveManager* save = SaveManager::Instance.get())
        WeaponBehavior::isAutoFire = save->state.autoShoot == 1;
    FindByName("Wave", waveObjects);
    StartNextWave();
}

void Player::PlaceAtSpawn() {
    if (!playerSpawnPoint) return;
    const Vector3 feet = playerSpawnPoint->position();
    const auto* capsule = GetComponent<CapsuleCollider>();
    transform().SetPosition(feet + Vector3::up * (capsule ? capsule->height() * 0.5f : 0.0f));
    if (auto* body = GetComponent<Rigidbody>()) body->SetVelocity(Vector3::zero);
    SmoothMouseLook* look = _fpsPlayer ? _fpsPlayer->MouseLookComponent.get() : nullptr;
    if (!look) return;
    look->transform().SetRotation(playerSpawnPoint->rotation());
    look->rotationX = playerSpawnPoint->rotation().eulerAngles().y;
    look->rotationY = 0.0f;
    look->minimumY = -kLookLimit;
    look->maximumY = kLookLimit;
}

void Player::StartNextWave() {
    canMove = true;
    if (_navMeshAgent) _navMeshAgent->SetEnabled(true);
    SetBodyCarried(true);
    for (const Ref<GameObject>& wave : waveObjects)
        if (wave) wave->SetActive(false);
    GameObject* wave = waveObjectcurrentIndex < static_cast<int>(waveObjects.size())
                           ? waveObjects[static_cast<std::size_t>(waveObjectcurrentIndex)].get()
                           : nullptr;
    if (wave) wave->SetActive(true);
    FindByName("Cover", waveStartPoints);
    // A level with fewer covers than waves walks to them in turn rather than reading past the list.
    if (!waveStartPoints.empty()) {
        waveStartPointcurrentIndex %= static_cast<int>(waveStartPoints.size());
        if (GameObject* cover = waveStartPoints[static_cast<std::size_t>(waveStartPointcurrentIndex)].get())
            target = &cover->transform();
    }
    if (CS_Spawner* spawner = wave ? wave->GetComponent<CS_Spawner>() : nullptr) {
        spawner->SetEnabled(true);
        if (!spawner->_destTransforms.empty() && spawner->_destTransforms.front())
            enemyTarget = spawner->_destTransforms.front()->parent();
    }
    waveObjectcurrentIndex = Next(waveObjectcurrentIndex, waveObjects.size());
    waveStartPointcurrentIndex = Next(waveStartPointcurrentIndex, waveStartPoints.size());
}

Transform* Player::GetNearestCover() {
    canMove = true;
    FindByName("Cover", covers);
    const Vector3 here = transform().position();
    std::erase_if(covers, [&](const Ref<GameObject>& c) {
        return !c || Vector3::Distance(c->transform().position(), here) <= kNearestFloor;
    });
    Transform* nearest = nullptr;
    float best = 0.0f;
    for (const Ref<GameObject>& cover : covers) {
        const float d = Vector3::Distance(cover->transform().position(), here);
        if (!nearest || d < best) {
            nearest = &cover->transform();
            best = d;
        }
    }
    return nearest;
}

Transform* Player::GetRandomCover() {
    FindByName("Cover", covers);
    const Vector3 here = transform().position();
    std::erase_if(covers, [&](const Ref<GameObject>& c) {
        return !c || Vector3::Distance(c->transform().position(), here) <= kRandomFloor;
    });
    // No cover to go to: the player stays where he is, still able to fight from it.
    if (covers.empty()) return nullptr;
    canMove = true;
    if (_navMeshAgent) _navMeshAgent->SetEnabled(true);
    SetBodyCarried(true);
    return &covers[static_cast<std::size_t>(Random::Range(0, static_cast<int>(covers.size())))]->transform();
}

void Player::ChangeCover() {
    if (Transform* cover = GetRandomCover()) target = cover;
}

void Player::HidePanel() {
    if (controls) controls->SetActive(false);
}

void Player::ShowPanel() {
    if (controls) controls->SetActive(true);
}

void Player::EnableKillCam() {
    if (killCamera) killCamera->SetActive(true);
}

void Player::EnableReloadingCircle() {
    if (reloadingCircle) reloadingCircle->SetActive(true);
}

void Player::DisableReloadingCircle() {
    if (reloadingCircle) reloadingCircle->SetActive(false);
}

void Player::SetReloading(bool reloading) {
    isReloading = reloading;
    if (reloading) {
        canCrouch = true;
        EnableReloadingCircle();
        HidePanel();
    } else {
        ShowPanel();
        DisableReloadingCircle();
    }
    PushInputState();
}

void Player::Update() {
    PullInputState();
    if (target) {
        const bool walking = canMove && _navMeshAgent && _navMeshAgent->enabled();
        if (walking) {
            Walk();
        } else if (_fpsPlayer && _fpsPlayer->FPSWalkerComponent) {
            _fpsPlayer->FPSWalkerComponent->crouched = canCrouch;
        }
        if (_navMeshAgent && _navMeshAgent->enabled()) {
            const float left = _navMeshAgent->remainingDistance();
            if (std::isfinite(left) && left <= _navMeshAgent->stoppingDistance &&
                !_navMeshAgent->pathPending())
                Arrive();
        }
    }
    PushInputState();
}

// The rig keeps its eyes on the enemies' side as it goes, firmer with every walk of the level.
void Player::Walk() {
    if (_playerCharacter.faceToward) _playerCharacter.faceToward(target->position());
    lerpAmount += speed * lerpFactor;
    TurnViewToEnemies();
    HidePanel();
    canCrouch = false;
    HeadFor(*_navMeshAgent, target->position());
    if (_playerCharacter.setMovement) _playerCharacter.setMovement(0.0f, 1.0f);
}

void Player::TurnViewToEnemies() {
    SmoothMouseLook* look = _fpsPlayer ? _fpsPlayer->MouseLookComponent.get() : nullptr;
    const Transform* camera = _fpsPlayer && _fpsPlayer->CameraControlComponent
                                  ? &_fpsPlayer->CameraControlComponent->transform()
                                  : nullptr;
    if (!look || !camera || !enemyTarget) return;
    const Vector3 to = enemyTarget->position() - camera->position();
    if (to.x == 0.0f && to.z == 0.0f) return;
    float yaw = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
    if (yaw < 0.0f) yaw += 360.0f;
    // The look's angles are relative to its base rotation.
    const float wanted = yaw - look->originalRotation.eulerAngles().y;
    look->rotationX = Mathf::LerpAngle(look->rotationX, wanted, Mathf::Clamp01(lerpAmount));
    look->rotationY = 0.0f;
}

void Player::Arrive() {
    ShowPanel();
    canMove = false;
    _navMeshAgent->SetEnabled(false);
    SetBodyCarried(false);
    if (_playerCharacter.setMovement) _playerCharacter.setMovement(0.0f, 0.0f);
}

// The agent walks the feet over the mesh; the body rides on it as a kinematic capsule, so the motor's
// physics neither fights the walk nor lets the rig slide once it stands at a cover.
void Player::SetBodyCarried(bool carried) {
    auto* body = GetComponent<Rigidbody>();
    if (!body) return;
    body->SetVelocity(Vector3::zero);
    body->SetIsKinematic(carried);
}

void Player::LateUpdate() {
    FollowAgent();
}

void Player::FollowAgent() {
    if (!_navMeshAgent || !_navMeshAgent->enabled() || !_navMeshAgent->isOnNavMesh()) return;
    const auto* capsule = GetComponent<CapsuleCollider>();
    const float half = capsule ? capsule->height() * 0.5f : 0.0f;
    transform().SetPosition(_navMeshAgent->nextPosition() + Vector3::up * half);
}

// The input code and the weapon's auto-fire write the crouch through the input's copy; the player owns
// the other two.
void Player::PullInputState() {
    const InputControl* input = _fpsPlayer ? _fpsPlayer->InputComponent.get() : nullptr;
    if (input) canCrouch = input->coverCanCrouch;
}

void Player::PushInputState() {
    InputControl* input = _fpsPlayer ? _fpsPlayer->InputComponent.get() : nullptr;
    if (!input) return;
    input->coverCanMove = canMove;
    input->coverReloading = isReloading;
    input->coverCanCrouch = canCrouch;
}

}  // namespace CoverStrike
