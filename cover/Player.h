#pragma once
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class FPSPlayer;
class NavMeshAgent;

namespace CoverStrike {

/// What the cover player asks of the rig's third-person body: face a point, and play the walk (0, 1) or
/// stand still (0, 0). Empty members do nothing (a rig without a body).
struct PlayerBodyHooks {
    std::function<void(const Vector3& point)> faceToward;
    std::function<void(float x, float y)> setMovement;
};

/// The cover mode's player: carried from one cover position to the next by a navigation agent, one per
/// wave; at a cover he crouches behind it and stands up to fire. Sits beside the rig's FPSPlayer.
class Player : public Behaviour {
public:
    static Ref<Player> Instance;

    float movementSpeed = 5.0f;
    PlayerBodyHooks _playerCharacter;
    /// The cover HUD's on-screen controls, hidden while walking.
    Ref<GameObject> controls;
    Ref<GameObject> killCamera;
    Ref<GameObject> reloadingCircle;
    Ref<Transform> playerSpawnPoint;
    /// The active cover positions found at the last wave start.
    std::vector<Ref<GameObject>> waveStartPoints;
    /// The level's waves, one object each, in the order of their names.
    std::vector<Ref<GameObject>> waveObjects;
    Ref<NavMeshAgent> _navMeshAgent;
    Ref<FPSPlayer> _fpsPlayer;
    /// Scratch list of candidate covers.
    std::vector<Ref<GameObject>> covers;
    /// The cover position walked to or stood at.
    Ref<Transform> target;
    int waveObjectcurrentIndex = 0;
    int waveStartPointcurrentIndex = 0;
    /// True while the rig walks to `target`.
    bool canMove = false;
    /// True: crouched behind the cover; false: standing up to fire.
    bool canCrouch = true;
    bool isReloading = false;
    /// The point the view turns toward while walking (the wave's enemies).
    Ref<Transform> enemyTarget;
    float speed = 0.5f;
    float lerpFactor = 0.005f;
    float lerpAmount = 0.0f;

    /// Moves the rig on to the next wave: its wave object alone active, its spawner on, the next cover.
    void StartNextWave();
    /// The nearest active cover farther than 1 m, or nullptr.
    Transform* GetNearestCover();
    /// A random active cover farther than 2.5 m; nullptr (and nothing changed) when there is none.
    Transform* GetRandomCover();
    /// Walks to a random other cover (stays put when there is none).
    void ChangeCover();
    void HidePanel();
    void ShowPanel();
    void EnableKillCam();
    void EnableReloadingCircle();
    void DisableReloadingCircle();
    /// The weapon's reload road: true as a reload starts (crouched, circle on, panel off), false as it ends.
    void SetReloading(bool reloading);

    void Awake() override;
    void Start() override;
    void Update() override;
    /// After the agent's move of the frame.
    void LateUpdate() override;
    void OnDestroy() override;
    const MessageTable& Messages() const override;

private:
    void PlaceAtSpawn();
    void Walk();
    void Arrive();
    void TurnViewToEnemies();
    void PullInputState();
    void PushInputState();
    /// Keeps the rig's body on the agent while it walks (the agent moves the feet, the body is centred).
    void FollowAgent();
    void SetBodyCarried(bool carried);
};

}  // namespace CoverStrike
