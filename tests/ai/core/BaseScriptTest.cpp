/*
 * Checks how a soldier agent configures itself, chooses its behaviours, moves, fights and dies
 * under the different game modes. Cases build a fresh TestWorld, set the mode (through Controller
 * in all but one test) and only then create the soldier, because activation reads the mode. Fields
 * that steer the choice of behaviours are changed before the first frame, since the standing
 * behaviours are built when the agent starts. After that, time is advanced with RunFrames or
 * RunFor, or a method is called directly, and the result is read from the agent, from the
 * destinations its recording navigation stored, or from counters fed by hooks and the counting
 * behaviour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/behaviours/ChargeTarget.h"
#include "ai/behaviours/Cover.h"
#include "ai/behaviours/InvestigateSound.h"
#include "ai/behaviours/MoveToTransform.h"
#include "ai/behaviours/Patrol.h"
#include "ai/behaviours/Search.h"
#include "ai/behaviours/Skirmish.h"
#include "ai/behaviours/Wander.h"
#include "ai/core/AIHooks.h"
#include "botmatch/MultiPlayerManager.h"
#include "menu/MenuKeys.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/ai/AiTestLevel.h"
#include "tests/ai/core/AgentProbe.h"
#include "tests/support/TestWorld.h"

namespace {

using CombatAI::BaseScript;
using CombatAI::CustomAIBehaviour;
using namespace ai_test;
using namespace ai_probe;

// One row of expected values for a mode; noticeDistance is compared exactly with the senses'
// maxDistToNoticeTarget.
struct ModeCase {
    int mode;
    float noticeDistance;
    bool canSprint;
    bool isAssault;
    float wander;
};

// No frame is run here, so everything checked must already be in place when the soldier is
// activated. Moving that setup to the agent's start would break this test.
TEST(BaseScriptTest, WakeSetsTheSensesAndSprintingByMode) {
    const ModeCase cases[] = {
        {LevelSelectionNew::ASSAULT, 999999.0f, false, true, 50.0f},
        {LevelSelectionNew::SNIPER, 0.0f, false, false, 50.0f},
        {LevelSelectionNew::MULTIPLAYER, 9999.0f, true, false, 50.0f},
        {LevelSelectionNew::FREEFORALL, 180.0f, true, false, 230.0f},
        {LevelSelectionNew::COVERSTRIKE, 9999.0f, true, false, 50.0f},
    };
    // A new world for each row keeps the controller and soldier of one mode from reaching the
    // next.
    for (const ModeCase& c : cases) {
        TestWorld world;
        Controller(c.mode);
        BaseScript& agent = RecordedSoldier("Soldier", Vector3::zero);
        EXPECT_EQ(agent.myTargetScript->maxDistToNoticeTarget, c.noticeDistance) << c.mode;
        EXPECT_EQ(agent.canSprint, c.canSprint) << c.mode;
        EXPECT_EQ(agent.isAssault, c.isAssault) << c.mode;
        EXPECT_EQ(agent.wanderDiameter, c.wander) << c.mode;
        // Ranges set on templates are squared once.
        EXPECT_EQ(agent.meleeRange, 4.0f);
        // A range of 25 m is held as 25 * 25 = 625, ready to compare with squared distances.
        EXPECT_EQ(agent.distFromTargetToSprint, 625.0f);
    }
}

// The role is drawn for each bot, so the test ties the sight to the role found (230 for a camper,
// 175 for a roamer) instead of expecting a fixed role.
TEST(BaseScriptTest, RoyaleBotsAreCampersWithTheLongerSightOrRoamers) {
    TestWorld world;
    Controller(LevelSelectionNew::BR);
    int campers = 0;
    for (int i = 0; i < 40; ++i) {
        BaseScript& agent = RecordedSoldier("Bot", Vector3(float(i), 0, 0));
        EXPECT_EQ(agent.myTargetScript->maxDistToNoticeTarget, agent.isCamper ? 230.0f : 175.0f);
        EXPECT_EQ(agent.wanderDiameter, 280.0f);
        campers += agent.isCamper ? 1 : 0;
    }
    // With 40 bots, 3 to 19 campers pass. The wide band tolerates the chance in the draw, yet
    // still catches a role that is never given or given to half the bots or more.
    EXPECT_GT(campers, 2);
    EXPECT_LT(campers, 20);
}

// Expected behaviours are given as the names Kind returns. In combat, "either" stands for Cover or
// Skirmish, where the agent may pick one of the two.
struct ChoiceCase {
    int mode;
    BaseScript::AIType type;
    BaseScript::IdleBehaviour idle;
    const char* combat;
    const char* idleName;
};

// Names a behaviour by its run-time type, so a failed comparison prints something readable. The
// first matching cast wins, null gives "none", and a type not listed gives "other"; a new
// behaviour needs its own line here before a test can name it.
std::string Kind(const CustomAIBehaviour* b) {
    if (!b) return "none";
    if (dynamic_cast<const CombatAI::ChargeTarget*>(b)) return "ChargeTarget";
    if (dynamic_cast<const CombatAI::Cover*>(b)) return "Cover";
    if (dynamic_cast<const CombatAI::Skirmish*>(b)) return "Skirmish";
    if (dynamic_cast<const CombatAI::Search*>(b)) return "Search";
    if (dynamic_cast<const CombatAI::Patrol*>(b)) return "Patrol";
    if (dynamic_cast<const CombatAI::Wander*>(b)) return "Wander";
    if (dynamic_cast<const CombatAI::MoveToTransform*>(b)) return "MoveToTransform";
    return "other";
}

// The type and idle style are assigned after activation but before the first frame, which is when
// the agent turns them into behaviours. Setting them after RunFrames would come too late.
TEST(BaseScriptTest, StandingBehavioursFollowTheTypeAndIdleStyle) {
    using T = BaseScript::AIType;
    using I = BaseScript::IdleBehaviour;
    // Custom means that the agent builds nothing for that slot, hence "none". The last two rows
    // give a type and an idle style that the open modes must override.
    const ChoiceCase cases[] = {
        {LevelSelectionNew::MULTIPLAYER, T::Berserker, I::Search, "ChargeTarget", "Search"},
        {LevelSelectionNew::MULTIPLAYER, T::Tactical, I::Patrol, "Cover", "Patrol"},
        {LevelSelectionNew::MULTIPLAYER, T::Skirmish, I::Wander, "Skirmish", "Wander"},
        {LevelSelectionNew::MULTIPLAYER, T::Custom, I::MoveToTransform, "none", "MoveToTransform"},
        {LevelSelectionNew::ASSAULT, T::Tactical, I::Custom, "Cover", "none"},
        // Open matches: always wandering, whatever the template says.
        {LevelSelectionNew::FREEFORALL, T::Berserker, I::Patrol, "either", "Wander"},
        {LevelSelectionNew::BR, T::Custom, I::Search, "either", "Wander"},
    };
    for (const ChoiceCase& c : cases) {
        TestWorld world;
        Controller(c.mode);
        BaseScript& agent = RecordedSoldier("Soldier", Vector3::zero);
        agent.myAIType = c.type;
        agent.myIdleBehaviour = c.idle;
        world.RunFrames(1);
        const std::string combat = Kind(agent.combatBehaviour.get());
        // Both outcomes are legal here, so the test accepts either and prints the actual name on
        // failure.
        if (std::string(c.combat) == "either") {
            EXPECT_TRUE(combat == "Cover" || combat == "Skirmish") << combat;
        } else {
            EXPECT_EQ(combat, c.combat) << c.mode;
        }
        EXPECT_EQ(Kind(agent.idleBehaviour.get()), c.idleName) << c.mode;
    }
}

// A behaviour component already on the object, with its level set to Idle, must take the idle slot
// even though myIdleBehaviour asks for Wander. The last check makes sure that the default was not
// added beside it, where two idle behaviours could compete.
TEST(BaseScriptTest, ATemplatesOwnStandingBehaviourReplacesTheDefaultOne) {
    TestWorld world;
    Controller(LevelSelectionNew::MULTIPLAYER);
    BaseScript& agent = RecordedSoldier("Soldier", Vector3::zero);
    agent.myIdleBehaviour = BaseScript::IdleBehaviour::Wander;
    auto& patrol = agent.gameObject().AddComponent<CombatAI::Patrol>();
    patrol.behaveLevel = CustomAIBehaviour::BehaviourLevel::Idle;
    world.RunFrames(3);
    EXPECT_EQ(agent.idleBehaviour.get(), &patrol);
    EXPECT_EQ(agent.currentBehaviour.get(), &patrol);
    EXPECT_EQ(agent.GetComponent<CombatAI::Wander>(), nullptr);
}

// No frame runs between the calls and the checks, so StartEngage and EndEngage must swap the
// behaviour and StartEngage must also raise the speed at once, not at the next decision.
TEST(BaseScriptTest, EngagingSwitchesToTheCombatBehaviourAndBack) {
    TestWorld world;
    Controller(LevelSelectionNew::MULTIPLAYER);
    BaseScript& agent = RecordedSoldier("Soldier", Vector3::zero);
    agent.myIdleBehaviour = BaseScript::IdleBehaviour::Patrol;
    world.RunFrames(2);
    EXPECT_EQ(agent.currentBehaviour.get(), agent.idleBehaviour.get());
    EXPECT_EQ(agent.currentSpeed, agent.idleSpeed);
    agent.StartEngage();
    EXPECT_EQ(agent.currentBehaviour.get(), agent.combatBehaviour.get());
    EXPECT_EQ(agent.currentSpeed, agent.runSpeed);
    agent.EndEngage();
    EXPECT_EQ(agent.currentBehaviour.get(), agent.idleBehaviour.get());
}

// Counts decisions over four seconds: 4 / 0.2 gives 20 normally, and 4 / 2 gives 2 in performance
// mode. The flag belongs to the class, not to one controller, so both passes set it explicitly.
TEST(BaseScriptTest, DecisionsComeEveryFifthOfASecondOrEveryTwoSecondsInPerformanceMode) {
    for (const bool performance : {false, true}) {
        TestWorld world;
        Controller(LevelSelectionNew::MULTIPLAYER);
        CombatAI::ControllerScript::pMode = performance;
        BaseScript& agent = RecordedSoldier("Soldier", Vector3::zero);
        auto& probe = agent.gameObject().AddComponent<CountingBehaviour>();
        // Filling the idle slot before the first frame makes the probe the behaviour that the
        // agent's decisions reach.
        agent.idleBehaviour = &probe;
        world.RunFrames(1);  // the first pass comes at start, before a behaviour is in charge
        world.RunFor(4.0);
        // The tolerance of one covers where the first decision falls within the four seconds.
        EXPECT_NEAR(probe.cycles, performance ? 2 : 20, 1) << performance;
    }
}

// The mode is written directly because the Controller helper would also create the controller
// whose absence is tested. The agent must switch itself off and send no destination.
TEST(BaseScriptTest, WithoutAControllerTheAgentNeverDecides) {
    TestWorld world;
    LevelSelectionNew::modeSelection = LevelSelectionNew::MULTIPLAYER;
    BaseScript& agent = RecordedSoldier("Soldier", Vector3::zero);
    world.RunFor(1.0);
    EXPECT_FALSE(agent.enabled());
    EXPECT_TRUE(Nav(agent).orders.empty());
}

// The distance is squared, as the senses hold it: 199 means about 14.1 m.
struct ApproachCase {
    int level;
    float squaredDistance;
    bool stops;
};

// The stopping limit depends on the level. On level 5 a soldier stops at 149 but not at 150; on
// level 4 it stops at 99 but walks on at 149; on level 31 it stops at 199 but not at 200. The rows
// sit on both sides of these edges, so changing < to <= would show.
TEST(BaseScriptTest, AssaultSoldiersWalkAtThePlayerUntilTheApproachThresholds) {
    const ApproachCase cases[] = {
        {5, 99.0f, true},    {5, 120.0f, true},  {5, 149.0f, true},   {5, 150.0f, false},
        {2, 120.0f, false},  {4, 149.0f, false}, {4, 99.0f, true},    {31, 199.0f, true},
        {31, 200.0f, false}, {40, 120.0f, true}, {30, 180.0f, false},
    };
    for (const ApproachCase& c : cases) {
        TestWorld world;
        Controller(LevelSelectionNew::ASSAULT);
        PlayerPrefs::SetInt(MenuKeys::CurrentLevel, c.level);
        PlayerRig(1, Vector3(0, 0, 30));
        BaseScript& agent = RecordedSoldier("Soldier", Vector3::zero);
        world.RunFrames(1);
        // The expected destination is read from the shared target the soldiers aim at, not from
        // the rig's coordinates, so the exact comparison holds wherever that transform sits.
        const Vector3 player = CombatAI::TargetScript::commonTarget->transform->position();
        // Before the start delay only walking counts.
        agent.myTargetScript->currentDistance = c.squaredDistance;
        // Even with a distance under the limit, as in the 99 row, this early call must still order
        // a walk to the player.
        agent.MoveAI();
        EXPECT_EQ(Nav(agent).orders.back(), player) << c.level << " " << c.squaredDistance;
        // 1.6 seconds is enough for the start delay to end, which allowDistanceCheck confirms
        // before the limits are tried.
        world.RunFor(1.6);
        EXPECT_TRUE(agent.allowDistanceCheck);
        // The distance is written again so that nothing that ran during the wait can alter the
        // input of this case.
        agent.myTargetScript->currentDistance = c.squaredDistance;
        agent.MoveAI();
        // Stopping shows up as an order to go to the agent's own position, not as a missing order.
        const Vector3 expected = c.stops ? agent.transform().position() : player;
        EXPECT_EQ(Nav(agent).orders.back(), expected) << c.level << " " << c.squaredDistance;
        // Above level 30 only the destination is checked; the flag is not compared there.
        if (c.level <= 30) {
            EXPECT_EQ(agent.isPointReached, c.stops) << c.level;
        }
    }
}

// A destination is sent again only when the behaviour's targetVector differs from the last one
// sent, so two calls to MoveAI with the same point leave one order.
TEST(BaseScriptTest, OtherModesSendTheBehaviourPointOnlyWhenItMoves) {
    TestWorld world;
    Controller(LevelSelectionNew::MULTIPLAYER);
    BaseScript& agent = RecordedSoldier("Soldier", Vector3::zero);
    auto& probe = agent.gameObject().AddComponent<CountingBehaviour>();
    agent.idleBehaviour = &probe;
    world.RunFrames(2);
    // Orders from the starting frames are dropped so that the count below covers only the two
    // calls.
    Nav(agent).orders.clear();
    probe.targetVector = Vector3(5, 0, 5);
    agent.MoveAI();
    agent.MoveAI();
    ASSERT_EQ(Nav(agent).orders.size(), 1u);
    EXPECT_EQ(Nav(agent).orders[0], Vector3(5, 0, 5));
    // Being static wins over a new point: although targetVector has moved, the agent is ordered to
    // stay where it is.
    agent.isStatic = true;
    probe.targetVector = Vector3(6, 0, 5);
    agent.MoveAI();
    EXPECT_EQ(Nav(agent).orders.back(), agent.transform().position());
}

TEST(BaseScriptTest, ASniperSoldierRetaliatesOnlyAfterItsDelay) {
    TestWorld world;
    Controller(LevelSelectionNew::SNIPER);
    BaseScript& agent = RecordedSoldier("Soldier", Vector3::zero);
    Transform& spot = GameObject::Create("Spot").transform();
    world.RunFrames(1);
    EXPECT_EQ(agent.myTargetScript->maxDistToNoticeTarget, 0.0f);
    agent.SetMoveWithDelayedRetaliate(&spot, 3.0f);
    EXPECT_EQ(agent.myTargetScript->maxDistToNoticeTarget, 0.1f);
    EXPECT_EQ(agent.keyTransform.get(), &spot);
    world.RunFor(2.9);
    EXPECT_FALSE(agent.isStatic);
    world.RunFor(0.2);
    EXPECT_EQ(agent.myTargetScript->maxDistToNoticeTarget, 9999.0f);
    // When the delay ends the soldier stands still, may not sprint and is already in its combat
    // behaviour, with no further call needed.
    EXPECT_TRUE(agent.isStatic);
    EXPECT_FALSE(agent.canSprint);
    EXPECT_EQ(agent.currentBehaviour.get(), agent.combatBehaviour.get());
}

// The waits bracket 14.5 seconds: nothing has failed at 14.4, and by 14.6 the level has. Twenty
// more seconds show that the failure is reported once, although Runaway was called twice.
TEST(BaseScriptTest, ARunawayFailsTheLevelAfterFourteenAndAHalfSecondsExceptOnLevelThirteen) {
    for (const int level : {5, 13}) {
        TestWorld world;
        int fails = 0;
        CombatAI::AIHooks::forceLevelFail = [&fails] { ++fails; };
        Controller(LevelSelectionNew::SNIPER);
        PlayerPrefs::SetInt(MenuKeys::SniperCurrentLevel, level);
        BaseScript& agent = RecordedSoldier("Soldier", Vector3::zero);
        agent.escapeLocation = &GameObject::Create("Escape").transform();
        world.RunFrames(1);
        agent.Runaway();
        agent.Runaway();  // the second shot's reaction
        // A second doubling would give 20 here, so Runaway must remember that it has already run.
        EXPECT_EQ(agent.runSpeed, 10.0f) << "speeds double once";
        EXPECT_EQ(agent.keyTransform, agent.escapeLocation);
        // Engaging is blocked and the combat behaviour is gone, so nothing can turn the fleeing
        // soldier back to fight.
        EXPECT_FALSE(agent.canEngage);
        EXPECT_EQ(agent.combatBehaviour.get(), nullptr);
        world.RunFor(14.4);
        EXPECT_EQ(fails, 0) << level;
        world.RunFor(0.2);
        EXPECT_EQ(fails, level == 13 ? 0 : 1) << level;
        world.RunFor(20.0);
        EXPECT_EQ(fails, level == 13 ? 0 : 1) << level;
    }
}

// Taking the horizontal gap alone, 1.9 squares to 3.61, inside a meleeRange of 4, and 2.1 to 4.41,
// outside it. The value 3.9 is below 4 only if left unsquared, so it tells a squared comparison
// from a plain one. The last row is well within reach but in a mode where melee must not hurt.
TEST(BaseScriptTest, MeleeReachesTheSquaredRangeOnceAndHurtsOnlyInAssault) {
    struct Case {
        int mode;
        float distance;
        bool hurts;
    };
    const Case cases[] = {{LevelSelectionNew::ASSAULT, 1.9f, true},
                          {LevelSelectionNew::ASSAULT, 2.1f, false},
                          {LevelSelectionNew::ASSAULT, 3.9f, false},
                          {LevelSelectionNew::MULTIPLAYER, 1.0f, false}};
    for (const Case& c : cases) {
        TestWorld world;
        int hurt = 0;
        // Counts the hits and returns true for each, since the counter is above zero after the
        // increment.
        CombatAI::AIHooks::applyPlayerDamage = [&hurt](GameObject&, float) { return ++hurt > 0; };
        Controller(c.mode);
        CombatAI::TargetScript& rig = PlayerRig(1, Vector3(0, 0, c.distance));
        rig.healthScriptHolder = &rig.gameObject();
        BaseScript& agent = RecordedSoldier("Soldier", Vector3(0, 1, 0));
        agent.targetTransform = &rig.transform();
        // DealDamage is called directly with the agent's meleeRange, which is already squared;
        // passing metres would shrink the reach.
        agent.DealDamage(agent.meleeDamage, agent.meleeRange, rig.transform().position());
        EXPECT_EQ(hurt, c.hurts ? 1 : 0) << c.mode << " " << c.distance;
    }
}

// With canEngage false, both ways of overriding are refused: by kind it returns null, and with a
// ready-made behaviour it returns false.
TEST(BaseScriptTest, ARefusedOverrideLeavesNothingOnTheAgentAndEndingTwiceEndsOnce) {
    TestWorld world;
    Controller(LevelSelectionNew::MULTIPLAYER);
    BaseScript& agent = RecordedSoldier("Soldier", Vector3::zero);
    world.RunFrames(2);
    agent.canEngage = false;
    EXPECT_EQ(agent.SetOverrideBehaviour(BaseScript::AIBehaviour::InvestigateSound, false), nullptr);
    CustomAIBehaviour* made = agent.GetNewBehaviour(BaseScript::AIBehaviour::InvestigateSound);
    EXPECT_FALSE(agent.SetOverrideBehaviour(Ref<CustomAIBehaviour>(made), false));
    // A frame has to pass before the refused component is looked for, so that its removal can take
    // effect.
    world.RunFrames(1);
    EXPECT_EQ(agent.GetComponent<CombatAI::InvestigateSound>(), nullptr);
    agent.StaggerAgent();
    EXPECT_FALSE(agent.isStaggered) << "a refused stagger must not leave the agent staggered";

    // OnEndBehaviour may be reached more than once, but LeaveBehaviour, which the probe counts,
    // must run a single time.
    auto& probe = agent.gameObject().AddComponent<CountingBehaviour>();
    probe.OnEndBehaviour();
    probe.OnEndBehaviour();
    EXPECT_EQ(probe.endings, 1);
}

// The distance is put on the navigation before activation, so the agent can record 1.5 as its
// original; setting it to zero afterwards shows that the restored value comes from that record.
TEST(BaseScriptTest, TheStartingStoppingDistanceIsRecordedAndRestored) {
    TestWorld world;
    Controller(LevelSelectionNew::MULTIPLAYER);
    BaseScript& agent = RecordedSoldier("Soldier", Vector3::zero, 1.5f);
    world.RunFrames(1);
    EXPECT_EQ(agent.origAgentStoppingDist, 1.5f);
    Nav(agent).stopping = 0.0f;
    agent.SetOrigStoppingDistance();
    EXPECT_EQ(Nav(agent).stopping, 1.5f);
}

// The number of bots remaining must not change a roamer's diameter: 10, 49, 50 and 120 all give
// 280 / 155, about 1.81. The finite and positive check guards against a division by zero or a
// negative result around 50.
TEST(BaseScriptTest, RoyaleWanderDiameterStaysPositiveWithFiftyOrMoreRemaining) {
    TestWorld world;
    Controller(LevelSelectionNew::BR);
    auto& match = GameObject::Create("Match").AddComponent<MultiPlayerManager>();
    BaseScript& agent = RecordedSoldier("Bot", Vector3::zero);
    // The role is otherwise drawn by chance, so it is fixed here to make the expected diameter
    // certain.
    agent.isCamper = false;
    for (const int remaining : {10, 49, 50, 120}) {
        match.enemiesRemaining = remaining;
        const float d = agent.GetWanderDiameter();
        EXPECT_TRUE(std::isfinite(d) && d > 0.0f) << remaining;
        EXPECT_FLOAT_EQ(d, 280.0f / 155.0f) << remaining;
    }
    agent.isCamper = true;
    EXPECT_EQ(agent.GetWanderDiameter(), 55.0f);
}

// Before the landing each decision takes two waits of 0.2 seconds, so four seconds give about 10;
// afterwards they give about 20. The counter is reset in between, and the same bot must speed up
// without being restarted.
TEST(BaseScriptTest, OpenMatchBotsWaitAnExtraCycleUntilThePlayerLands) {
    TestWorld world;
    Controller(LevelSelectionNew::FREEFORALL);
    auto& match = GameObject::Create("Match").AddComponent<MultiPlayerManager>();
    match.hasPlayerLanded = false;
    BaseScript& agent = RecordedSoldier("Bot", Vector3::zero);
    auto& probe = agent.gameObject().AddComponent<CountingBehaviour>();
    agent.idleBehaviour = &probe;
    world.RunFrames(1);
    world.RunFor(4.0);
    EXPECT_NEAR(probe.cycles, 10, 1);
    probe.cycles = 0;
    match.hasPlayerLanded = true;
    world.RunFor(4.0);
    EXPECT_NEAR(probe.cycles, 20, 1);
}

// The object's name decides: killing "Ally Soldier" fails the level, killing "Soldier" does not.
// The second KillAI shows that a dead agent does not report the failure again.
TEST(BaseScriptTest, LosingAnAllyInTheCampaignFailsTheLevel) {
    for (const std::string name : {"Ally Soldier", "Soldier"}) {
        TestWorld world;
        int fails = 0;
        CombatAI::AIHooks::forceLevelFail = [&fails] { ++fails; };
        // The controller is created by the scene's own setup, so Boot must come before the
        // soldier, which needs a controller when it wakes.
        SceneManager::RegisterScene("Game", [] { Controller(LevelSelectionNew::ASSAULT); });
        world.Boot("Game");
        BaseScript& agent = RecordedSoldier(name, Vector3::zero);
        world.RunFrames(1);
        agent.KillAI();
        EXPECT_EQ(fails, name == "Soldier" ? 0 : 1) << name;
        EXPECT_FALSE(agent.enabled());
        agent.KillAI();  // the dead die once
        EXPECT_EQ(fails, name == "Soldier" ? 0 : 1) << name;
    }
}

}  // namespace
