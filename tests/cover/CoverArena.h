#pragma once
#include <functional>
#include <string>

#include "cover/CS_Enemy.h"
#include "cover/CoverRig.h"
#include "cover/CoverTemplates.h"
#include "cover/Player.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/store/PlayerPrefs.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "scenes/PlayerRig.h"
#include "tests/support/TestWorld.h"

/// A flat field with a navigation mesh and the cover mode's player rig standing at its cover at the origin
/// (no waves: the tests bring their own enemies), on cover level 7 at the seeded difficulty.
struct CoverArena {
    TestWorld world;
    CoverStrike::Player* cover = nullptr;
    FPSPlayer* body = nullptr;

    CoverArena() {
        PlayerPrefs::SetInt("CoverStrikeCurrentLevel", 7);
        PlayerPrefs::SetFloat("Difficulty", 7.0f);
        LevelSelectionNew::modeSelection = LevelSelectionNew::COVERSTRIKE;
        PlayerRig::Register();
        CoverTemplates::Register();
        SceneManager::RegisterScene("Cover Arena", [] {
            GameObject& floor = GameObject::Create("Floor");
            floor.transform().SetPosition(Vector3(0, -0.5f, 0));
            floor.AddComponent<BoxCollider>().SetSize(Vector3(80, 1, 80));
            GameObject::Create("Spawn").tag = "PlayerSpawnPoint";
            GameObject::Create("Navigation").AddComponent<NavMeshLevel>().levelFile = "cover-arena";
            if (GameObject* rig = Instantiate(PlayerRig::kTemplate, Vector3::zero, Quaternion::identity))
                CoverRig::AddTo(*rig);
        });
        EXPECT_TRUE(world.LoadScene("Cover Arena"));
        world.RunFrames(2);
        cover = CoverStrike::Player::Instance.get();
        EXPECT_TRUE(cover);
        if (!cover) return;
        body = cover->_fpsPlayer.get();
        Stand(false);
    }

    /// The player walking between covers (true) or standing at his cover.
    void Stand(bool walking) { cover->canMove = walking; }
    /// Crouched behind the cover (true) or up to fire; the input holds the player's choice.
    void Crouch(bool crouched) { body->InputComponent->coverCanCrouch = crouched; }

    /// An enemy of `templateName` at `at` facing the player, already at its destination; `tune` sets it up
    /// before it wakes.
    CoverStrike::CS_Enemy& Enemy(const Vector3& at,
                                 const std::function<void(CoverStrike::CS_Enemy&)>& tune = {},
                                 const char* templateName = CoverTemplates::kRifleman) {
        GameObject& goal = GameObject::Create("Post");
        goal.transform().SetPosition(at);
        Ref<Transform> post(&goal.transform());
        GameObject* enemy =
            Instantiate(templateName, at, Quaternion::LookRotation(-at), nullptr, [&](GameObject& root) {
                auto* e = root.GetComponent<CoverStrike::CS_Enemy>();
                e->destinationPoint = post;
                if (tune) tune(*e);
            });
        Physics::SyncTransforms();
        return *enemy->GetComponent<CoverStrike::CS_Enemy>();
    }

    /// Runs until the enemy stands firing (it may duck into its slot first).
    bool UntilFiring(const CoverStrike::CS_Enemy& enemy, double timeout = 10.0) {
        return world.RunUntil(
            [&] {
                return enemy._AIState == CoverStrike::CS_Enemy::AIState::standingFire &&
                       enemy.destinationReached;
            },
            timeout);
    }
};
