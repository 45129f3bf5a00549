#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ai/HealthScript.h"
#include "ai/animation/AnimationScript.h"
#include "ai/core/BaseScript.h"
#include "ai/guns/GunHooks.h"
#include "ai/guns/GunScript.h"
#include "ai/senses/TargetScript.h"
#include "botmatch/MultiPlayerManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "player/FPSPlayer.h"
#include "scenes/PlayerRig.h"
#include "scenes/SquadTestLevel.h"
#include "tests/support/TestWorld.h"

namespace {

using CombatAI::BaseScript;
using CombatAI::HealthScript;

/// What the fight left behind: each soldier's death calls, by team, and the bodies of the fallen.
struct FightLog {
    std::map<int, int> deathCalls;
    std::map<int, int> soldiers;
    std::vector<Ref<Transform>> fallenHeads;
};

/// Hears the soldier's death call ("OnAIDeath", sent by its core as it dies) and writes it down.
class DeathListener : public Behaviour {
public:
    FightLog* log = nullptr;
    int team = 0;
    Ref<Transform> head;
    void OnAIDeath() {
        log->deathCalls[team] += 1;
        log->fallenHeads.push_back(head);
    }
    const MessageTable& Messages() const override {
        static const MessageTable table(Behaviour::Messages(),
                                        {MessageEntry::Of("OnAIDeath", &DeathListener::OnAIDeath)});
        return table;
    }
};

int Living(int team) {
    int alive = 0;
    for (HealthScript* health : FindObjectsOfType<HealthScript>())
        if (health->teamID == team && !health->dead) ++alive;
    return alive;
}

// Left to themselves, the two squads of the squad test level find each other and shoot it out until one
// is dead; every death goes the health road: the death call, the team's kill, the dropped gun.
TEST(SquadFightTest, TheTwoSquadsFightUntilOneIsDeadAndEveryDeathIsCounted) {
    TestWorld world;
    PlayerRig::Register();
    SquadTestLevel::Register();
    LevelSelectionNew::modeSelection = LevelSelectionNew::MULTIPLAYER;
    // The grenades are unlocked, so the fight has them too.
    PlayerPrefs::SetInt("levelUnlocked-3", 1);
    ASSERT_TRUE(world.LoadScene(SquadTestLevel::kScene));
    world.RunFrames(2);
    // The player looks on: the fight is the squads'.
    FPSPlayer* player = FindObjectOfType<FPSPlayer>();
    ASSERT_NE(player, nullptr);
    player->invulnerable = true;
    MultiPlayerManager* match = MultiPlayerManager::Instance.get();
    ASSERT_NE(match, nullptr);

    FightLog log;
    for (BaseScript* agent : FindObjectsOfType<BaseScript>()) {
        const int team = agent->gameObject().GetComponent<CombatAI::TargetScript>()->myTeamID;
        log.soldiers[team] += 1;
        auto& listener = agent->gameObject().AddComponent<DeathListener>();
        listener.log = &log;
        listener.team = team;
        listener.head = agent->animationScript->myAIBodyTransform->Find("Hips/Spine/Head");
        EXPECT_NE(agent->gameObject().GetComponent<CombatAI::GunScript>(), nullptr)
            << "every soldier is armed";
    }
    const int far = SquadTestLevel::kFarSquadTeam;
    const int east = SquadTestLevel::kEastSquadTeam;
    ASSERT_EQ(log.soldiers[far], SquadTestLevel::kSquadSize);
    ASSERT_EQ(log.soldiers[east], SquadTestLevel::kSquadSize);

    int hits = 0;
    const auto hurt = CombatAI::GunHooks::damageHitBox;
    CombatAI::GunHooks::damageHitBox = [&hits, hurt](const RaycastHit& hit, float damage,
                                                     const CombatAI::ShooterRecord& shooter,
                                                     CombatAI::GunHooks::HitBoxDamage kind) {
        ++hits;
        hurt(hit, damage, shooter, kind);
    };

    ASSERT_TRUE(world.RunUntil([&] { return Living(far) == 0 || Living(east) == 0; }, 600.0))
        << "still standing: " << Living(far) << " of the far squad, " << Living(east) << " of the east squad";
    world.RunFor(3.0);

    const int farDead = SquadTestLevel::kSquadSize - Living(far);
    const int eastDead = SquadTestLevel::kSquadSize - Living(east);
    EXPECT_GT(hits, farDead + eastDead) << "bullets did the killing, a hit box at a time";
    EXPECT_EQ(log.deathCalls[far], farDead);
    EXPECT_EQ(log.deathCalls[east], eastDead);
    // A soldier's kill counts for its own team; the player fired no shot.
    EXPECT_EQ(match->team1Kills, farDead);
    EXPECT_EQ(match->team2Kills, eastDead);
    EXPECT_EQ(FPSPlayer::kill, 0);
    EXPECT_EQ(match->pickupsDropped, farDead + eastDead) << "each of the fallen dropped its gun";
    EXPECT_EQ(static_cast<int>(match->killFeed.size()),
              std::min(farDead + eastDead, MultiPlayerManager::kKillFeedLines));
    // The fallen lie where they fell (a body lasts a minute, so the first may be gone).
    int lying = 0;
    for (const Ref<Transform>& head : log.fallenHeads)
        if (head) {
            EXPECT_LT(head->position().y, 1.0f) << "the body fell";
            ++lying;
        }
    EXPECT_GT(lying, 0);
    // The survivors' own records hold their kills.
    int survivorsKills = 0;
    for (HealthScript* health : FindObjectsOfType<HealthScript>())
        if (!health->dead) survivorsKills += health->kills;
    EXPECT_LE(survivorsKills, farDead + eastDead);
    EXPECT_GT(survivorsKills, 0);
}

}  // namespace
