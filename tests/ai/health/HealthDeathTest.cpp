/*
 * Kills agents in each game mode and checks what follows: messages to the body, dropped guns and
 * packs, campaign counts, kill feed and score tables. HealthDeathTest points the AIHooks at a log,
 * and BotMatchDeathTest adds a recording match with known player statistics. A test chooses the
 * mode with Play or Start, sets the gun the hook will report, creates an agent and damages it past
 * its health. Several tests go on hitting the dead agent, since a death must be booked once
 * however many bullets arrive.
 */
#include <string>
#include <vector>

#include "botmatch/PlayZone.h"
#include "foundation/AudioManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"
#include "tests/ai/health/HealthFixture.h"

namespace {

using CombatAI::AgentGun;
using CombatAI::AIHooks;
using CombatAI::HealthScript;
using CombatAI::HitBox;
using namespace health_test;
using Calls = std::vector<std::string>;

// What the campaign's level manager is told of deaths.
struct CampaignLog {
    int killed = 0;
    int failed = 0;
    std::vector<int> gunsDropped;
    int gunsHidden = 0;
    // Health and grenade packs share this counter, so a test sees how often something is dropped
    // but not which kind.
    int packs = 0;
    std::vector<int> objectives;
};

class HealthDeathTest : public HealthWorld {
protected:
    CampaignLog log;
    // The answer of the agentGun hook for any agent. The hook reads it when called, so tests may
    // change it up to the moment of the kill. A first value of -1 stands for an unarmed agent.
    AgentGun gun{3, false, nullptr};

    void SetUp() override {
        // The hooks capture the fixture and not the log's contents, so a test can assign a new
        // CampaignLog between cases and go on recording.
        AIHooks::onEnemyKilled = [this] { ++log.killed; };
        AIHooks::forceLevelFail = [this] { ++log.failed; };
        AIHooks::dropGun = [this](int g, Transform*) { log.gunsDropped.push_back(g); };
        AIHooks::hideAgentGun = [this](HealthScript&) { ++log.gunsHidden; };
        AIHooks::dropHealth = [this](Transform&) { ++log.packs; };
        AIHooks::dropGrenade = [this](Transform&) { ++log.packs; };
        AIHooks::countObjective = [this](int slot) { log.objectives.push_back(slot); };
        AIHooks::agentGun = [this](const HealthScript&) { return gun; };
        FPSPlayer::playerName = "Player";
    }
};

TEST_F(HealthDeathTest, ACampaignSoldierTellsItsBodyBeforeItLeavesAndIsCountedOnce) {
    Play(LevelSelectionNew::ASSAULT);
    Campaign();
    HealthScript& soldier = Agent({.withCore = true, .health = 30.0f});
    HitBox& head = Part(soldier, "Head", 2.0f);
    GameObject& limb = head.gameObject();
    auto& ragdoll = limb.AddComponent<Rigidbody>();
    // Starts as a living body does, with the ragdoll held still and the extra collider off, so
    // that the checks after the death can see both switched.
    ragdoll.SetIsKinematic(true);
    auto& loose = limb.AddComponent<BoxCollider>();
    loose.SetEnabled(false);
    soldier.rigidbodies = {&ragdoll};
    soldier.collidersToEnable = {&loose};
    soldier.animator = &soldier.transform().Find("Body")->gameObject().AddComponent<Animator>();
    soldier.gameObject().tag = "Enemy";

    RaycastHit hit;
    hit.collider = limb.GetComponent<BoxCollider>();
    hit.point = limb.transform().position();
    // Two pellets of 25 already exceed the 30 health, so the later ones strike a soldier who is
    // dead. They must add neither a kill nor a second message.
    for (int pellet = 0; pellet < 4; ++pellet)
        head.Damage(25.0f, hit);

    EXPECT_TRUE(soldier.dead);
    EXPECT_EQ(log.killed, 1);
    const DeathListener& heard = Listener(soldier);
    ASSERT_EQ(heard.heard, Calls{"OnAIDeath"});
    // The message must arrive while the soldier is still active, so it has to be sent before the
    // object is switched off. Both are over by the time Damage returns.
    EXPECT_TRUE(heard.activeWhenHeard[0]);
    EXPECT_FALSE(soldier.gameObject().activeSelf());
    EXPECT_EQ(soldier.gameObject().tag, "Untagged");
    EXPECT_EQ(limb.tag, "Untagged");
    EXPECT_FALSE(ragdoll.isKinematic());
    EXPECT_TRUE(loose.enabled());
    EXPECT_FALSE(soldier.animator->enabled());
    EXPECT_FALSE(soldier.enabled());
    // The hit box is removed at the end of a frame and not at once, hence the extra frame before
    // looking for it.
    world.RunFrames(1);
    EXPECT_EQ(limb.GetComponent<HitBox>(), nullptr) << "the dead are no target";
}

TEST_F(HealthDeathTest, WithoutAnAnimatorOrWithADeathAnimationTheBodyIsToldToPlayIt) {
    Play(LevelSelectionNew::MULTIPLAYER);
    Match();
    for (bool deathAnimation : {false, true}) {
        HealthScript& bot = Agent({.name = "Bot"});
        bot.useDeathAnimation = deathAnimation;
        // The first pass has no animator and the second has one together with the flag. Both must
        // lead to the same message, and in the second the animator has to stay on to play the
        // death.
        if (deathAnimation) bot.animator = &Child(bot.gameObject(), "Body").AddComponent<Animator>();
        bot.Damage(200.0f);
        EXPECT_EQ(Listener(bot).heard, Calls{"PlayDeathAnimation"}) << deathAnimation;
        if (bot.animator) {
            EXPECT_TRUE(bot.animator->enabled());
        }
    }
}

// One death and what the campaign should hear of it. The field what labels a failure, while name
// is given to the agent and can change the outcome.
struct ModeCase {
    const char* what;
    int mode;
    const char* name;
    AgentGun gun;
    std::vector<int> campaignDrops;
    std::vector<int> objectives;
    int failed;
    int killed;
};

TEST_F(HealthDeathTest, WhatFollowsADeathDependsOnTheMode) {
    const int sniperKill = GameManager::isSniperKill;
    // Neighbouring rows differ in few values. The two sniper rows differ only in the agent's name,
    // and the ally's death fails the level instead of counting as a kill. In assault, guns 3 and
    // 18 are dropped, gun 19 is not, and -1 has nothing to drop.
    const ModeCase cases[] = {
        {"assault rifleman", LevelSelectionNew::ASSAULT, "Soldier", {3, false, nullptr}, {3}, {}, 0, 1},
        {"assault sniper",
         LevelSelectionNew::ASSAULT,
         "Soldier",
         {18, true, nullptr},
         {18},
         {sniperKill},
         0,
         1},
        {"assault gun kept", LevelSelectionNew::ASSAULT, "Soldier", {19, false, nullptr}, {}, {}, 0, 1},
        {"assault unarmed", LevelSelectionNew::ASSAULT, "Soldier", {-1, false, nullptr}, {}, {}, 0, 1},
        {"sniper enemy", LevelSelectionNew::SNIPER, "Soldier", {3, false, nullptr}, {}, {}, 0, 1},
        {"sniper ally", LevelSelectionNew::SNIPER, "Ally Spotter", {3, false, nullptr}, {}, {}, 1, 0},
        {"cover strike", LevelSelectionNew::COVERSTRIKE, "Soldier", {3, false, nullptr}, {}, {}, 0, 1},
    };
    for (const ModeCase& c : cases) {
        Play(c.mode);
        // Cleared for each row, since the counts are compared as totals.
        log = CampaignLog{};
        gun = c.gun;
        HealthScript& agent = Agent({.name = c.name});
        agent.Damage(150.0f);
        EXPECT_TRUE(agent.dead) << c.what;
        EXPECT_FALSE(agent.enabled()) << c.what;
        EXPECT_EQ(log.gunsDropped, c.campaignDrops) << c.what;
        // The gun in the hand is hidden once for each gun dropped, so a dropped gun is not seen
        // twice and a kept one stays visible.
        EXPECT_EQ(log.gunsHidden, int(c.campaignDrops.size())) << c.what;
        EXPECT_EQ(log.objectives, c.objectives) << c.what;
        EXPECT_EQ(log.failed, c.failed) << c.what;
        EXPECT_EQ(log.killed, c.killed) << c.what;
    }
}

TEST_F(HealthDeathTest, CampaignSoldiersCryOutAsTheyDie) {
    const AudioClipRef cry = AudioClip::Create("death cry", 441, 1, 44100);
    struct CryCase {
        int mode;
        bool heard;
    };
    const CryCase cases[] = {{LevelSelectionNew::ASSAULT, true},
                             {LevelSelectionNew::SNIPER, true},
                             {LevelSelectionNew::COVERSTRIKE, false},
                             {LevelSelectionNew::FREEFORALL, false}};
    for (const CryCase& c : cases) {
        Play(c.mode);
        if (c.mode == LevelSelectionNew::FREEFORALL) Match();
        // A list with a single clip leaves nothing to chance, so the test knows which sound to
        // look for.
        GameObject::Create("AudioManager").AddComponent<AudioManager>().EnemyDeathSound = {cry};
        HealthScript& agent = Agent();
        agent.gameObject().AddComponent<AudioSource>();
        // Forgets sounds started by earlier rows, which would otherwise be counted again.
        AudioSystem::Null()->ClearRecords();
        agent.Damage(150.0f);
        world.RunFrames(1);
        int cries = 0;
        for (const auto& record : AudioSystem::Null()->Started()) {
            // Other sounds may start in the same frame and are passed over.
            if (record.voice.clip != cry) continue;
            ++cries;
            EXPECT_FLOAT_EQ(record.voice.volume, 0.6f) << c.mode;
        }
        EXPECT_EQ(cries, c.heard ? 1 : 0) << c.mode;
    }
}

TEST_F(HealthDeathTest, ABotsGunIsLeftWhereItFell) {
    Play(LevelSelectionNew::FREEFORALL);
    RecordingMatch& match = Match();
    gun = {7, false, nullptr};
    HealthScript& bot = Agent({.name = "Bot"});
    bot.Damage(150.0f);
    EXPECT_EQ(match.pickupsDropped, 1);
    // The number at the end is the gun the bot carried, so the pick-up is the same weapon.
    EXPECT_EQ(match.calls.back(), "InstantiatePickAble 7");
    EXPECT_EQ(log.gunsHidden, 1);
    EXPECT_EQ(log.killed, 0) << "a bot match counts no campaign kills";
}

TEST_F(HealthDeathTest, AssaultDropsComeMoreOftenOnLaterLevels) {
    Play(LevelSelectionNew::ASSAULT);
    // Unarmed soldiers drop no gun, which leaves the packs as the drops of interest.
    gun = {-1, false, nullptr};
    struct DropCase {
        int level;
        float chance;
    };
    // The expected chances fit 0.1 + 0.2 × (level − 1), held at 0.9: level 3 gives 0.5, level 5
    // gives 0.9, and level 9 gives no more.
    for (const DropCase c : {DropCase{1, 0.1f}, DropCase{3, 0.5f}, DropCase{5, 0.9f}, DropCase{9, 0.9f}}) {
        AIHooks::campaignLevel = [c] { return c.level; };
        log.packs = 0;
        constexpr int kDeaths = 400;
        for (int i = 0; i < kDeaths; ++i)
            Agent().Damage(150.0f);
        // The share over 400 deaths varies by about 0.025 at a chance of 0.5, so 0.07 allows for
        // nearly three such deviations.
        EXPECT_NEAR(float(log.packs) / kDeaths, c.chance, 0.07f) << "level " << c.level;
    }
}

class BotMatchDeathTest : public HealthDeathTest {
protected:
    RecordingMatch* match = nullptr;
    // Begins a match with known numbers. The gun is set to -1 so that no pick-up call mixes with
    // the booked calls. The player's kills, deaths and score are static and outlive a match, so
    // they are reset to 4, 1 and 8 each time.
    void Start(int mode) {
        Play(mode);
        match = &Match();
        match->matchStarted = true;
        gun = {-1, false, nullptr};
        FPSPlayer::kill = 4;
        FPSPlayer::death = 1;
        FPSPlayer::score = 8;
    }
    // Creates a bot in row 3 of its team's table with 2 deaths, so a death booked once shows as 3.
    HealthScript& Bot(const std::string& name, int team, int kills, int score) {
        HealthScript& bot = Agent({.name = name, .team = team});
        bot.statIndex = 3;
        bot.kills = kills;
        bot.death = 2;
        bot.score = score;
        return bot;
    }
};

TEST_F(BotMatchDeathTest, ThePlayersKillIsBookedOnceInOrderInTheTeamMatch) {
    Start(LevelSelectionNew::MULTIPLAYER);
    PlayerPrefs::SetInt("selectedWeaponIndex", 7);
    HealthScript& bot = Bot("Hawk", 2, 5, 10);
    HitBox& head = Part(bot, "Head", 2.0f);
    // Two pellets of 60 are enough for 100 health, so the last one finds the bot dead and must not
    // be booked.
    for (int pellet = 0; pellet < 3; ++pellet)
        head.Damage(60.0f, RaycastHit{});
    // The recorded text reads team/row, name, then kills/deaths/score. The victim's deaths go from
    // 2 to 3. The player goes from 4 kills and 8 points to 5 and 10, as a kill is worth 2 points.
    // The order matters too: feed first, then the victim, then the killer's row.
    EXPECT_EQ(match->calls,
              (Calls{"SetKillFeed", "OnEnemyKilled 2/3 Hawk 5/3/10", "UpdateStatsWindow 1/0 Player 5/1/10"}));
    EXPECT_EQ(match->team1Kills, 1);
    EXPECT_EQ(FPSPlayer::kill, 5);
    EXPECT_EQ(FPSPlayer::score, 10);
    ASSERT_EQ(match->killFeed.size(), 1u);
    EXPECT_EQ(match->killFeed[0].Killer, "Player");
    EXPECT_EQ(match->killFeed[0].Killed, "Hawk");
    EXPECT_EQ(match->killFeed[0].GunID, 2) << "a sniper rifle in the feed";
}

TEST_F(BotMatchDeathTest, AFreeForAllKillGoesToTheTopFiveAndTheRoyaleCounter) {
    for (int mode : {LevelSelectionNew::FREEFORALL, LevelSelectionNew::BR}) {
        // Starting again for each mode resets the player's numbers, which is why both modes expect
        // 5/1/10.
        Start(mode);
        auto& counter = GameObject::Create("BR Kills").AddComponent<Text>();
        match->BRKillsText = &counter;
        int markerDelays = 0;
        AIHooks::markerForceDelay = [&] { ++markerDelays; };
        Bot("Crow", 2, 0, 0).Damage(150.0f);  // a blast of the player's
        EXPECT_EQ(match->calls.back(), "UpdateCurrenTop 0/0 Player 5/1/10") << mode;
        EXPECT_EQ(match->killFeed[0].GunID, 1) << mode;
        EXPECT_EQ(markerDelays, 1) << mode;
        // The counter shows the player's new total of kills in the royale and stays blank in the
        // free-for-all.
        EXPECT_EQ(counter.text(), mode == LevelSelectionNew::BR ? "5" : "") << mode;
    }
}

TEST_F(BotMatchDeathTest, ABotsKillGoesToTheShootersRecordAndTheVictimKeepsItsOwn) {
    Start(LevelSelectionNew::MULTIPLAYER);
    HealthScript& shooter = Bot("Hawk", 1, 5, 10);
    shooter.statIndex = 6;
    HealthScript& victim = Bot("Crow", 2, 2, 4);
    // The first bullet of 120 kills and the second hits a dead bot. Each bullet carries its
    // shooter's numbers from the time of firing, here 5 kills, 0 deaths and 10 points.
    for (int bullet = 0; bullet < 2; ++bullet)
        victim.Damage(&shooter, 120.0f, 1, 6, "Hawk", 5, 0, 10, 0);
    EXPECT_EQ(shooter.kills, 6);
    EXPECT_EQ(shooter.score, 12);
    EXPECT_EQ(victim.kills, 2);
    EXPECT_EQ(victim.score, 4);
    EXPECT_EQ(victim.death, 3);
    EXPECT_EQ(match->team1Kills, 1);
    EXPECT_EQ(match->team2Kills, 0);
    EXPECT_EQ(FPSPlayer::kill, 4) << "not the player's kill";
    // The deaths in Hawk's row are 2, from the living shooter's own record, and not the 0 the
    // bullet carried. Kills and points are that record plus the new kill, 5 + 1 and 10 + 2.
    EXPECT_EQ(match->calls,
              (Calls{"SetKillFeed", "OnEnemyKilled 2/3 Crow 2/3/4", "UpdateStatsWindow 1/6 Hawk 6/2/12"}));
    EXPECT_EQ(match->killFeed[0].Killer, "Hawk");
    EXPECT_EQ(match->killFeed[0].GunID, 0);

    // A shooter gone since it fired: its row is written from the bullet's numbers.
    match->calls.clear();
    HealthScript& other = Bot("Owl", 1, 0, 0);
    // With no shooter to ask, the row is the bullet's own numbers plus the kill: 3 + 1 kills, 1
    // death, 6 + 2 points.
    other.Damage(nullptr, 120.0f, 2, 1, "Lark", 3, 1, 6, 1);
    EXPECT_EQ(match->team2Kills, 1);
    EXPECT_EQ(match->calls.back(), "UpdateStatsWindow 2/1 Lark 4/1/8");
}

TEST_F(BotMatchDeathTest, BotBulletsHurtOnlyInABotMatchAndNeverATeamMate) {
    Start(LevelSelectionNew::MULTIPLAYER);
    HealthScript& bot = Bot("Crow", 2, 0, 0);
    // Shooter and victim are both in team 2, so the bullet takes nothing. The next one differs in
    // team and takes its full 30.
    bot.Damage(nullptr, 30.0f, 2, 1, "Rook", 0, 0, 0, 1);
    EXPECT_EQ(bot.health, 100.0f) << "same team";
    bot.Damage(nullptr, 30.0f, 1, 1, "Hawk", 0, 0, 0, 1);
    EXPECT_EQ(bot.health, 70.0f);

    Start(LevelSelectionNew::FREEFORALL);
    HealthScript& loner = Bot("Crow", 2, 0, 0);
    // The same team numbers as in the spared hit above, but here teams do not protect.
    loner.Damage(nullptr, 30.0f, 2, 1, "Rook", 0, 0, 0, 1);
    EXPECT_EQ(loner.health, 70.0f) << "every bot for itself";

    Play(LevelSelectionNew::ASSAULT);
    HealthScript& soldier = Agent();
    soldier.Damage(nullptr, 30.0f, 1, 1, "Hawk", 0, 0, 0, 1);
    EXPECT_EQ(soldier.health, 100.0f) << "no bots outside a bot match";
}

TEST_F(BotMatchDeathTest, TheZoneKillsOutsideItsCircleAndReportsTheDeathOnce) {
    Start(LevelSelectionNew::BR);
    PlayZone::ZoneRadius = 5000.0f;  // 43.5 m around its centre; 4 health a tick outside
    HealthScript& inside = Bot("Inside", 2, 0, 0);
    // At 40 m from the centre this bot is within the 43.5 m circle, and the other, at 45 m, is
    // just outside it.
    inside.transform().SetPosition(Vector3(-56.0f + 40.0f, 0, -66.0f));
    HealthScript& outside = Bot("Outside", 2, 0, 0);
    outside.health = 10.0f;
    outside.transform().SetPosition(Vector3(-56.0f + 45.0f, 0, -66.0f));
    // Long enough for one tick, 10 − 4 = 6. By 3.65 s two more have fallen, 6 to 2 and then to
    // death.
    world.RunFor(1.25);
    EXPECT_EQ(outside.health, 6.0f);
    world.RunFor(2.4);
    EXPECT_TRUE(outside.dead);
    EXPECT_EQ(inside.health, 100.0f);
    // Further ticks pass over the dead bot. Its deaths must stay at 2 + 1 = 3 and the feed at one
    // entry.
    world.RunFor(2.4);
    EXPECT_EQ(outside.death, 3);
    // No killer's row is updated after the victim's, since nobody earns this kill.
    EXPECT_EQ(match->calls, (Calls{"SetKillFeed", "OnEnemyKilled 2/3 Outside 0/3/0"}));
    ASSERT_EQ(match->killFeed.size(), 1u);
    EXPECT_EQ(match->killFeed[0].Killer, "");
    EXPECT_EQ(match->killFeed[0].Killed, "Outside");
    EXPECT_EQ(match->killFeed[0].GunID, 3);
}

}  // namespace
