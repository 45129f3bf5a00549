/*
 * Checks what a bot match does when the player is hurt, dies or stands on a weapon pickup. The
 * fixture replaces the level's match manager with one that writes down each report before passing
 * it on, so tests can compare the order of reports and the kill count at each of them. Damage
 * comes from a bot's blast, a bot's bullet or the shrinking zone. A death closes receiveDamage for
 * about four seconds of game time, and several tests depend on that lock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/HealthScript.h"
#include "botmatch/PlayZone.h"
#include "foundation/GameManagerStatic.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PlayerPrefs.h"
#include "player/weapons/WeaponPickup.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

// The match manager with every report the player makes written down in order.
class RecordingManager : public MultiPlayerManager {
public:
    // Holds one line per report. Each override writes its line before it calls the base class, so
    // team2Kills shows the count before the base has done its own work.
    std::vector<std::string> calls;
    void OnPlayerKilled(int teamNumber, const std::string& nameTarget, int score, int kill,
                        int death) override {
        calls.push_back("OnPlayerKilled " + std::to_string(death) + " team2Kills " +
                        std::to_string(team2Kills));
        MultiPlayerManager::OnPlayerKilled(teamNumber, nameTarget, score, kill, death);
    }
    void UpdateCurrenTop(int teamNumber, int teamIndex, const std::string& name, int score, int kill,
                         int death) override {
        calls.push_back("UpdateCurrenTop " + name + " " + std::to_string(score) + " " + std::to_string(kill) +
                        " team2Kills " + std::to_string(team2Kills));
        MultiPlayerManager::UpdateCurrenTop(teamNumber, teamIndex, name, score, kill, death);
    }
    void UpdateStatsWindow(int teamID, int indexID, const std::string& name, int kill, int death,
                           int score) override {
        calls.push_back("UpdateStatsWindow " + name + " " + std::to_string(kill) + " team2Kills " +
                        std::to_string(team2Kills));
        MultiPlayerManager::UpdateStatsWindow(teamID, indexID, name, kill, death, score);
    }
    // A feed without a killer leaves a line that ends in a space, which the zone test expects
    // literally.
    void SetKillFeed(const KillFeed& feed) override {
        calls.push_back("SetKillFeed " + feed.Killer);
        MultiPlayerManager::SetKillFeed(feed);
    }
    void SetKillCam(const KillFeed& feed) override {
        calls.push_back("SetKillCam " + feed.Killer);
        MultiPlayerManager::SetKillCam(feed);
    }
};

class FPSPlayerBotMatchTest : public PlayerTestWorld {
protected:
    RecordingManager* manager = nullptr;
    CombatAI::HealthScript* bot = nullptr;

    // Loads a level of the given mode, swaps in the recorder and creates a bot with known numbers,
    // so expected strings such as "Viper 11 5" can be worked out by hand.
    void LoadMatch(int mode) {
        Load(mode);
        MultiPlayerManager& built = *MultiPlayerManager::Instance;
        // The place is emptied before the recorder is created, so the level's manager no longer
        // holds it when the new component is added.
        MultiPlayerManager::Instance = nullptr;
        manager = &GameObject::Create("Recorder").AddComponent<RecordingManager>();
        manager->fpsPlayer = player;
        // The recorder sits on a bare object, so the player and the screen parts it needs are
        // handed over from the level's manager.
        manager->scopeOverlay = built.scopeOverlay;
        manager->MultiplayerPickupBtn = built.MultiplayerPickupBtn;
        manager->matchStarted = true;
        bot = &GameObject::Create("Bot").AddComponent<CombatAI::HealthScript>();
        // Team 2 and index 3 are why the team match test later looks at team2Stats[3].
        bot->teamID = 2;
        bot->statIndex = 3;
        bot->nameEnemies = "Viper";
        bot->kills = 4;
        bot->score = 9;
        bot->health = 62.0f;
        FPSPlayer::teamID = 1;
        FPSPlayer::playerName = "You";
        // Keep the body where the test puts it.
        player->GetComponent<Rigidbody>()->SetIsKinematic(true);
    }
    // Looks for the object by its clone name, so it tells whether a ragdoll exists in the scene at
    // this moment.
    bool RagdollLies() const { return GameObject::Find("Player Ragdoll(Clone)") != nullptr; }
    // Fires a bullet that carries the bot's numbers as they stand before the hit. The team is
    // passed separately, so a test can claim the player's own team without changing the bot.
    void BotBullet(float damage, int team) {
        player->ApplyDamage(damage, bot, team, bot->statIndex, bot->nameEnemies, bot->kills, bot->death,
                            bot->score, bot->gunID, nullptr, false);
    }
};

TEST_F(FPSPlayerBotMatchTest, AKillByASoldierIsCreditedThenReportedOnceWithinFourSeconds) {
    LoadMatch(LevelSelectionNew::FREEFORALL);
    // The credit comes before the reports: kills go from 4 to 5 and score from 9 to 11, and the
    // first recorded line already shows both.
    player->ApplyDamage(150.0f, nullptr, false, bot);
    const float diedAt = Time::time;
    EXPECT_EQ(bot->kills, 5);
    EXPECT_EQ(bot->score, 11);
    EXPECT_EQ(FPSPlayer::death, 1);
    EXPECT_TRUE(player->isReSpawning);
    EXPECT_TRUE(RagdollLies());
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"UpdateCurrenTop Viper 11 5 team2Kills 0",
                                                        "OnPlayerKilled 1 team2Kills 0"}));
    EXPECT_EQ(manager->topFive[0].name, "Viper");
    EXPECT_TRUE(player->bulletTimeActive) << "a death in FFA gives a second of bullet time";

    // The health is put back by hand to make a second death possible while the lock is still
    // closed.
    player->hitPoints = 10.0f;
    player->ApplyDamage(50.0f, nullptr, false, bot);
    EXPECT_EQ(FPSPlayer::death, 1) << "a second death inside the lock is not reported";
    // Four seconds of game time, which the death's bullet time stretches.
    ASSERT_TRUE(world.RunUntil([&] { return player->receiveDamage; }, 10.0));
    EXPECT_NEAR(Time::time - diedAt, 4.0f, 0.02f);
    player->hitPoints = 10.0f;
    // With the lock open again a death counts even without a killer.
    player->ApplyDamage(50.0f, nullptr, false, nullptr);
    EXPECT_EQ(FPSPlayer::death, 2);
}

TEST_F(FPSPlayerBotMatchTest, ABotBulletDeathInTeamMatchReportsInOrderWithTheStatisticsWindow) {
    LoadMatch(LevelSelectionNew::MULTIPLAYER);
    BotBullet(80.0f, FPSPlayer::teamID);
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f) << "a team-mate's bullet changes nothing";
    // Team 2 differs from the player's team 1, so this bullet goes through and 150 is more than
    // the 100 points left.
    BotBullet(150.0f, 2);
    // The kill count rises from 0 to 1 between the first two lines, so the statistics window is
    // already given the new total.
    EXPECT_EQ(manager->calls, (std::vector<std::string>{
                                  "OnPlayerKilled 1 team2Kills 0",
                                  "UpdateStatsWindow Viper 5 team2Kills 1",
                                  "SetKillFeed Viper",
                                  "SetKillCam Viper",
                              }));
    EXPECT_EQ(bot->kills, 5);
    EXPECT_EQ(manager->team2Stats[3].kills, 5);
    ASSERT_EQ(manager->killFeed.size(), 1u);
    EXPECT_EQ(manager->killFeed.front().Killed, "You");
    EXPECT_FLOAT_EQ(manager->killCam.health, 62.0f);
    EXPECT_EQ(manager->killCam.GunID, 1);
    EXPECT_FALSE(player->receiveDamage);
    // No frame has run since the bullet, so the new health is set within the same damage call.
    EXPECT_FLOAT_EQ(player->hitPoints, 200.0f) << "the team match brings the player back at 200";
}

TEST_F(FPSPlayerBotMatchTest, InFreeForAllTheSameNumbersHurtAndTheTopFiveTakesTheBot) {
    LoadMatch(LevelSelectionNew::FREEFORALL);
    // Bot and player share a team number here. In the team match that blocked the bullet; in free
    // for all it must not.
    bot->teamID = FPSPlayer::teamID;
    BotBullet(40.0f, FPSPlayer::teamID);
    EXPECT_FLOAT_EQ(player->hitPoints, 60.0f);
    BotBullet(80.0f, FPSPlayer::teamID);
    ASSERT_EQ(manager->calls.size(), 4u);
    // The bullet's entry adds the kill, 4 to 5, but passes the score of 9 on as it was given. The
    // blast in the first test raised it to 11.
    EXPECT_EQ(manager->calls[1], "UpdateCurrenTop Viper 9 5 team2Kills 1");
    EXPECT_EQ(FPSPlayer::death, 1);
}

TEST_F(FPSPlayerBotMatchTest, TheZoneHurtsOutsideItsCircleByHowFarItHasClosed) {
    LoadMatch(LevelSelectionNew::BR);
    // 300 m east of the zone's centre: outside even the first 250 m circle.
    player->transform().SetPosition({PlayZone::kCentreX + 300.0f, 1.0f, PlayZone::kCentreZ});
    world.RunFor(0.6);  // half a tick, so each run below holds exactly one
    struct Case {
        float radius;
        float lossPerTick;
    };
    // The loss grows evenly with the closing, 0.62 for every 1000 below 25000: at 12500 that is
    // 12.5 * 0.62 = 7.75, and at 2500 it is 22.5 * 0.62 = 13.95. The last case widens the circle
    // again to show that only the present radius counts.
    for (const Case& c : {Case{25000, 0}, Case{12500, 7.75f}, Case{2500, 13.95f}, Case{19500, 3.41f}}) {
        SCOPED_TRACE(c.radius);
        PlayZone::ZoneRadius = c.radius;
        // Refilled for each case so that losses do not add up.
        player->hitPoints = 100.0f;
        // Ticks come every 1.2 s of game time.
        world.RunFor(1.2);
        EXPECT_NEAR(player->hitPoints, 100.0f - c.lossPerTick, 1e-3f);
    }
    PlayZone::ZoneRadius = 12500;
    player->hitPoints = 100.0f;
    player->transform().SetPosition({PlayZone::kCentreX + 100.0f, 1.0f, PlayZone::kCentreZ});
    world.RunFor(1.2);
    EXPECT_FLOAT_EQ(player->hitPoints, 100.0f) << "inside the 125 m circle";
}

TEST_F(FPSPlayerBotMatchTest, AZoneDeathIsReportedOnceWithNoKillerAndNoDeathCounted) {
    LoadMatch(LevelSelectionNew::BR);
    player->transform().SetPosition({PlayZone::kCentreX + 200.0f, 1.0f, PlayZone::kCentreZ});
    PlayZone::ZoneRadius = 2500;
    world.RunFor(0.6);
    // One tick at radius 2500 takes 13.95, leaving 14.5 - 13.95 = 0.55, which is above 0 but
    // counts as dead.
    player->hitPoints = 14.5f;
    world.RunFor(1.2);
    EXPECT_NEAR(player->hitPoints, 0.55f, 1e-3f) << "dead below 1 although above 0";
    // The killer's name is empty and the death count stays 0, yet the other team's kill count
    // still goes up to 1 after the first report.
    EXPECT_EQ(manager->calls,
              (std::vector<std::string>{"OnPlayerKilled 0 team2Kills 0", "SetKillFeed ", "SetKillCam "}));
    EXPECT_EQ(manager->team2Kills, 1);
    EXPECT_EQ(FPSPlayer::death, 0);
    EXPECT_TRUE(RagdollLies());
    // Still outside and dead: the lock reopens after 4 s, and nothing is reported again.
    world.RunFor(8.0);
    EXPECT_TRUE(player->receiveDamage);
    EXPECT_EQ(manager->calls.size(), 3u);
    EXPECT_EQ(manager->team2Kills, 1);
}

TEST(PickupIconTest, EachGunShowsItsCategoryIcon) {
    // Pairs of weapon number and icon. Icon 1 is also the answer for -1, so a negative number is
    // accepted as input.
    const std::pair<int, int> cases[] = {{0, 0},  {1, 0},  {5, 2},  {8, 2},  {2, 3},  {3, 3},
                                         {4, 3},  {11, 3}, {12, 3}, {19, 4}, {24, 4}, {6, 1},
                                         {13, 1}, {18, 1}, {25, 1}, {-1, 1}};
    for (const auto& [weapon, icon] : cases)
        EXPECT_EQ(FPSPlayer::PickupIconIndex(weapon), icon) << weapon;
}

class FPSPlayerPickupTest : public PlayerTestWorld {};

TEST_F(FPSPlayerPickupTest, StandingOnAPickupShowsItsButtonUntilThePlayerLeaves) {
    // Both modes run the same steps on a newly loaded level, but button and held gun belong to a
    // different manager in each.
    for (const int mode : {LevelSelectionNew::ASSAULT, LevelSelectionNew::MULTIPLAYER}) {
        SCOPED_TRACE(mode);
        Load(mode);
        GameObject& pickup = *GameObject::Find("Rifle Pickup");
        GameObject& button = mode == LevelSelectionNew::ASSAULT
                                 ? *GameManager::Instance->AssaultPickupBtn
                                 : *MultiPlayerManager::Instance->MultiplayerPickupBtn;
        // Pinned so that the body does not fall or get pushed off the pickup while the frames run.
        player->GetComponent<Rigidbody>()->SetIsKinematic(true);
        player->transform().SetPosition(pickup.transform().position());
        world.RunFrames(3);
        EXPECT_TRUE(GameManagerStatic::Instance().gunPickup);
        EXPECT_TRUE(button.activeSelf());
        // The icon number is also the index of the button's child, so exactly that child has to be
        // visible.
        EXPECT_TRUE(button.transform().GetChild(2)->gameObject().activeSelf()) << "gun 5 shows icon 2";
        EXPECT_FALSE(button.transform().GetChild(1)->gameObject().activeSelf());
        EXPECT_TRUE(pickup.GetComponent<WeaponPickup>()->enabled());
        const Ref<GameObject> held = mode == LevelSelectionNew::ASSAULT
                                         ? GameManager::Instance->PickupGun
                                         : MultiPlayerManager::Instance->PickupGun;
        EXPECT_EQ(held.get(), &pickup);

        // Six metres away the player no longer touches the pickup, and everything switched on
        // above must go off again, including the pickup's own component.
        player->transform().SetPosition(pickup.transform().position() + Vector3(6, 0, 0));
        world.RunFrames(3);
        EXPECT_FALSE(GameManagerStatic::Instance().gunPickup);
        EXPECT_FALSE(button.activeSelf());
        EXPECT_FALSE(button.transform().GetChild(2)->gameObject().activeSelf());
        EXPECT_FALSE(pickup.GetComponent<WeaponPickup>()->enabled());
    }
}

}  // namespace
