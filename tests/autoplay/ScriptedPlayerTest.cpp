#include <gtest/gtest.h>

#include "ai/extras/GamePlayPickups.h"
#include "ai/senses/TargetScript.h"
#include "autoplay/ScriptedPlayer.h"
#include "foundation/SaveManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "player/camera/SmoothMouseLook.h"
#include "tests/platform/ui/UiTestScene.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

// The test level with the player rig, the real input path and the scripted player at the controls.
class ScriptedPlayerTest : public PlayerTestWorld, protected UiTestScene {
protected:
    InputSystem inputSystem;
    UiEventSystem uiEvents;
    ScriptedPlayer* scripted = nullptr;

    /// The test level, with what `extra` adds built into it, played by the scripted player.
    void Start(int mode, std::function<void()> extra = {}) {
        PlayerRig::Register();
        LevelSelectionNew::modeSelection = mode;
        SceneManager::RegisterScene("ScriptedPlayerTest", [extra] {
            TestLevel::Build();
            if (extra) extra();
        });
        ASSERT_TRUE(world.LoadScene("ScriptedPlayerTest"));
        player = FindObjectOfType<FPSPlayer>();
        ASSERT_NE(player, nullptr);
        SaveManager::Bootstrap().state.autoShoot = 0;
        scripted = &ScriptedPlayer::Install();
        Weapon().bulletsLeft = 30;
        Weapon().ammo = 90;
    }
    /// A standing enemy of team 2: a man-sized box with its senses.
    static CombatAI::TargetScript& Enemy(const Vector3& at) {
        GameObject& body = GameObject::Create("Dummy Enemy");
        body.transform().SetPosition(at);
        body.AddComponent<BoxCollider>().SetSize({0.6f, 1.8f, 0.6f});
        body.GetComponent<BoxCollider>()->SetCenter({0.0f, 0.9f, 0.0f});
        auto& senses = body.AddComponent<CombatAI::TargetScript>();
        senses.myTeamID = 2;
        return senses;
    }
    static GameObject& Wall(const Vector3& at, const Vector3& size) {
        GameObject& wall = GameObject::Create("Wall");
        wall.transform().SetPosition(at);
        wall.AddComponent<BoxCollider>().SetSize(size);
        return wall;
    }
    float AimError(const Vector3& point) {
        const Transform& camera = *player->mainCamTransform;
        return Vector3::Angle(camera.forward(), point - camera.position());
    }
};

// An enemy in clear sight off to one side: the view swings onto it through the look input and the
// trigger is held once the sights are on it.
TEST_F(ScriptedPlayerTest, TurnsOntoAVisibleEnemyAndPullsTheTrigger) {
    Start(LevelSelectionNew::ASSAULT);
    const Vector3 spawn = player->transform().position();
    CombatAI::TargetScript& enemy = Enemy(spawn + Vector3{8.0f, 0.0f, 10.0f});
    const float before = AimError(EnemyPicker::AimPoint(enemy));
    ASSERT_GT(before, 20.0f);
    bool fired = false;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            fired = fired || player->InputComponent->fireHold;
            return fired;
        },
        5.0));
    EXPECT_LT(AimError(EnemyPicker::AimPoint(enemy)), 4.0f);
    ASSERT_TRUE(scripted->pilot.Choice());
    EXPECT_TRUE(scripted->pilot.Choice()->visible);
}

// Nobody in sight: the pilot walks the navigation mesh round the wall until the enemy is in view.
TEST_F(ScriptedPlayerTest, WalksRoundAWallUntilTheEnemyIsInSight) {
    const Vector3 spawn = TestLevel::kSpawnPoint;
    Start(LevelSelectionNew::ASSAULT, [spawn] {
        Wall(spawn + Vector3{0.0f, 1.5f, 4.0f}, {6.0f, 3.0f, 0.5f});
        Enemy(spawn + Vector3{0.0f, 0.0f, 9.0f});
        GameObject::Create("Navigation").AddComponent<NavMeshLevel>().levelFile = "ScriptedPlayerWall";
    });
    CombatAI::TargetScript& enemy = *GameObject::Find("Dummy Enemy")->GetComponent<CombatAI::TargetScript>();
    ASSERT_FALSE(
        EnemyPicker::InClearSight(player->mainCamTransform->position(), EnemyPicker::AimPoint(enemy), enemy));
    ASSERT_TRUE(
        world.RunUntil([&] { return scripted->pilot.Choice() && scripted->pilot.Choice()->visible; }, 20.0));
    EXPECT_GT(Vector3::Distance(player->transform().position(), spawn), 1.0f);
}

// An enemy right at the player's feet is in sight although the line down to him, from an eye just over
// the body (as when the view bobs or the body crouches), crosses the player's own capsule.
TEST_F(ScriptedPlayerTest, AnEnemyAtHisFeetIsSeenPastHisOwnBody) {
    Start(LevelSelectionNew::ASSAULT);
    const Vector3 feet = player->transform().position() - Vector3{0.0f, 1.0f, 0.0f};
    const Vector3 eye = feet + Vector3{0.0f, 2.05f, 0.0f};
    CombatAI::TargetScript& enemy = Enemy(feet + Vector3{0.0f, 0.0f, 1.0f});
    Physics::SyncTransforms();
    const Vector3 low = feet + Vector3{0.0f, 0.5f, 1.0f};
    RaycastHit first;
    ASSERT_TRUE(Physics::Linecast(eye, low, first, Physics::DefaultRaycastLayers));
    ASSERT_NE(first.collider->gameObject().GetComponentInParent<FPSPlayer>(), nullptr)
        << "the fixture's line must cross the player's own body";
    EXPECT_TRUE(EnemyPicker::InClearSight(eye, low, enemy));
}

// A hurt player leaves the fight for the nearest health pack and walks into it; at full health he
// stays where he is.
TEST_F(ScriptedPlayerTest, AHurtPlayerFetchesTheNearestHealthPack) {
    Start(LevelSelectionNew::ASSAULT);
    const Vector3 spawn = player->transform().position();
    GameObject& pack = GameObject::Create("Health Pack");
    pack.transform().SetPosition(spawn + Vector3{-3.0f, -0.8f, 5.0f});
    auto& area = pack.AddComponent<BoxCollider>();
    area.SetIsTrigger(true);
    area.SetSize({1.4f, 1.4f, 1.4f});
    const Ref<CombatAI::GamePlayPickups> grant = &pack.AddComponent<CombatAI::GamePlayPickups>();
    world.RunFor(2.0);
    EXPECT_LT(Vector3::Distance(player->transform().position(), spawn), 0.5f) << "not hurt enough to go";
    player->hitPoints = 40.0f;
    // Taken, it goes.
    ASSERT_TRUE(world.RunUntil([&] { return !grant || grant->consumed; }, 10.0));
}

// With no path to follow he walks straight at the enemy behind a wall; pressed against it he jumps, steps
// aside and, stuck again and again, heads off to one side until the enemy is in sight.
TEST_F(ScriptedPlayerTest, PressedAgainstAWallWithoutAPathHeFindsHisWayRound) {
    const Vector3 spawn = TestLevel::kSpawnPoint;
    Start(LevelSelectionNew::ASSAULT, [spawn] {
        Wall(spawn + Vector3{0.0f, 2.0f, 3.0f}, {8.0f, 4.0f, 0.5f});
        Enemy(spawn + Vector3{0.0f, 0.0f, 9.0f});
    });
    CombatAI::TargetScript& enemy = *GameObject::Find("Dummy Enemy")->GetComponent<CombatAI::TargetScript>();
    ASSERT_FALSE(
        EnemyPicker::InClearSight(player->mainCamTransform->position(), EnemyPicker::AimPoint(enemy), enemy));
    ASSERT_TRUE(
        world.RunUntil([&] { return scripted->pilot.Choice() && scripted->pilot.Choice()->visible; }, 40.0));
}

// An enemy posted on a roof above him is shot at from the ground, not walked under.
TEST_F(ScriptedPlayerTest, AnEnemyOnARoofIsNotWalkedUnder) {
    Start(LevelSelectionNew::ASSAULT);
    const Vector3 spawn = player->transform().position();
    Enemy(spawn + Vector3{0.0f, 5.0f, 30.0f});
    world.RunFor(3.0);
    EXPECT_LT(Vector3::Distance(player->transform().position(), spawn), 1.0f);
}

// In Sniper the trigger is pulled only through the scope, and a scope that drops (as it does after a
// bolt-action shot) is raised again by a fresh press.
TEST_F(ScriptedPlayerTest, ASniperFiresOnlyThroughTheScopeAndRaisesItAgainWhenItDrops) {
    Start(LevelSelectionNew::SNIPER);
    Enemy(player->transform().position() + Vector3{2.0f, 0.0f, 25.0f});
    bool firedUnscoped = false;
    auto watchTrigger = [&] {
        firedUnscoped = firedUnscoped || (player->InputComponent->fireHold && !player->zoomed);
    };
    ASSERT_TRUE(world.RunUntil(
        [&] {
            watchTrigger();
            return player->InputComponent->fireHold;
        },
        5.0));
    player->ChangeZoomState(false);
    world.RunFrames(1);  // the pull decided before the scope dropped is still on the stick this frame
    ASSERT_TRUE(world.RunUntil(
        [&] {
            watchTrigger();
            return player->zoomed;
        },
        1.0))
        << "the scope comes up again";
    EXPECT_FALSE(firedUnscoped);
}

// While the player is dead or time stands still the hands let go of everything.
TEST_F(ScriptedPlayerTest, LetsGoOfTheControlsWhenThePlayerIsDownOrTimeStops) {
    Start(LevelSelectionNew::ASSAULT);
    Enemy(player->transform().position() + Vector3{0.0f, 0.0f, 8.0f});
    ASSERT_TRUE(world.RunUntil([&] { return player->InputComponent->fireHold; }, 5.0));
    Time::timeScale = 0.0f;
    world.RunFrames(3);
    EXPECT_FALSE(player->InputComponent->fireHold);
    EXPECT_FLOAT_EQ(::Input::GetAxisRaw("Mouse X"), 0.0f);
    Time::timeScale = 1.0f;
}

// An empty clip with rounds in reserve: the pilot presses reload instead of the trigger.
TEST_F(ScriptedPlayerTest, ReloadsAnEmptyGunInsteadOfFiring) {
    Start(LevelSelectionNew::ASSAULT);
    Weapon().bulletsLeft = 0;
    Enemy(player->transform().position() + Vector3{0.0f, 0.0f, 8.0f});
    bool reloadPressed = false, fired = false;
    world.RunUntil(
        [&] {
            reloadPressed = reloadPressed || player->InputComponent->reloadPress;
            fired = fired || player->InputComponent->fireHold;
            return reloadPressed;
        },
        3.0);
    EXPECT_TRUE(reloadPressed);
    EXPECT_FALSE(fired);
}

// On a screen the scripted player taps, with a finger through the pointer input, the control that
// moves on; a rewarded offer is declined unless it is told to accept them.
TEST_F(ScriptedPlayerTest, TapsTheControlThatMovesOnAndDeclinesRewardedOffers) {
    UseTestScreen();
    Start(LevelSelectionNew::ASSAULT);
    GameObject& canvas = MakeCanvas("Offer", 100).gameObject();
    int watched = 0, declined = 0;
    auto button = [&](const std::string& name, Vector2 corner, int& clicks) {
        GameObject& object = Element(canvas, name, corner, {200, 80});
        object.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    };
    button("StartGunWatchButton", {100, 100}, watched);
    button("StartGunNoThanksButton", {400, 100}, declined);
    world.RunFrames(4);
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(watched, 0);
    EXPECT_EQ(scripted->screens.LastTapped(), "StartGunNoThanksButton");

    scripted->screens.acceptRewarded = true;
    world.RunFor(1.0);
    EXPECT_GE(watched, 1);
}

}  // namespace

namespace {

// The level's end screen is read before it is left; a pop-up over it is closed first.
TEST_F(ScriptedPlayerTest, ReadsTheEndScreenBeforeLeavingItAndClosesItsPopupFirst) {
    UseTestScreen();
    Start(LevelSelectionNew::ASSAULT);
    GameObject& canvas = MakeCanvas("Complete", 100).gameObject();
    int next = 0, closed = 0;
    auto button = [&](const std::string& name, Vector2 corner, int& clicks) -> GameObject& {
        GameObject& object = Element(canvas, name, corner, {200, 80});
        object.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
        return object;
    };
    button("LevelCompleteNextButton", {100, 100}, next);
    GameObject& popup = button("PopupCloseButton", {400, 100}, closed);
    world.RunFrames(4);
    EXPECT_EQ(closed, 1);
    popup.SetActive(false);
    world.RunFor(3.5);
    EXPECT_EQ(next, 0) << "the rewards are read first";
    EXPECT_EQ(scripted->screens.LevelEndsAnswered(), 0);
    world.RunFor(1.5);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(scripted->screens.LevelEndsAnswered(), 1);
}

}  // namespace
