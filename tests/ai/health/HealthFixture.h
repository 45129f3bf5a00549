/*
 * Builds small levels for the health and hit-box tests. A test picks a mode with Play, adds a
 * campaign or match manager if it needs one, makes agents with Agent and hangs hit boxes on them
 * with Part. Agents are put together while inactive, so their components wake with every setting
 * in place. DeathListener notes the messages that reach the agent's own object, and RecordingMatch
 * notes the match calls in order, handing some of them on to the real manager.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/HealthScript.h"
#include "ai/core/AIHooks.h"
#include "ai/core/BaseScript.h"
#include "ai/core/ControllerScript.h"
#include "ai/health/HitBox.h"
#include "ai/senses/TargetScript.h"
#include "botmatch/MultiPlayerManager.h"
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace health_test {

/// Hears what a dying agent is told, and whether it was still in the level then.
class DeathListener : public Behaviour {
public:
    // Grows in step with activeWhenHeard: entry i of one belongs to entry i of the other.
    std::vector<std::string> heard;
    std::vector<bool> activeWhenHeard;
    void OnAIDeath() { Hear("OnAIDeath"); }
    void PlayDeathAnimation() { Hear("PlayDeathAnimation"); }
    // Built on the first call and shared by every listener, so the entries name member functions,
    // not objects. It extends the table of Behaviour, whose own messages keep working.
    const MessageTable& Messages() const override {
        static const MessageTable table(
            Behaviour::Messages(),
            {MessageEntry::Of("OnAIDeath", &DeathListener::OnAIDeath),
             MessageEntry::Of("PlayDeathAnimation", &DeathListener::PlayDeathAnimation)});
        return table;
    }

private:
    void Hear(const std::string& what) {
        heard.push_back(what);
        // Sampled as the message arrives; a look after the death would show only the final state.
        activeWhenHeard.push_back(gameObject().activeInHierarchy());
    }
};

/// The bot-match manager, writing down what a death reports, in order.
class RecordingMatch : public MultiPlayerManager {
public:
    std::vector<std::string> calls;
    std::vector<std::string> statRows;
    void SetKillFeed(const KillFeed& feed) override {
        // Written down before the base runs, so whatever the base calls in turn lands after it in
        // the list.
        calls.push_back("SetKillFeed");
        MultiPlayerManager::SetKillFeed(feed);
    }
    // Takes score before kill and death, while Row wants score last, so the arguments change
    // places on the way.
    void OnEnemyKilled(int team, int index, const std::string& name, int score, int kill,
                       int death) override {
        calls.push_back("OnEnemyKilled " + Row(team, index, name, kill, death, score));
        MultiPlayerManager::OnEnemyKilled(team, index, name, score, kill, death);
    }
    // Recorded only: the base is not called, so no stats window is needed. The numbers come in
    // Row's own order here.
    void UpdateStatsWindow(int team, int index, const std::string& name, int kill, int death,
                           int score) override {
        calls.push_back("UpdateStatsWindow " + Row(team, index, name, kill, death, score));
    }
    // Also recorded only, but with score first, as in OnEnemyKilled.
    void UpdateCurrenTop(int team, int index, const std::string& name, int score, int kill,
                         int death) override {
        calls.push_back("UpdateCurrenTop " + Row(team, index, name, kill, death, score));
    }
    void InstantiatePickAble(int number, Transform* at) override {
        calls.push_back("InstantiatePickAble " + std::to_string(number));
        MultiPlayerManager::InstantiatePickAble(number, at);
    }
    /// "team/index name kills/deaths/score".
    static std::string Row(int team, int index, const std::string& name, int kill, int death, int score) {
        return std::to_string(team) + "/" + std::to_string(index) + " " + name + " " + std::to_string(kill) +
               "/" + std::to_string(death) + "/" + std::to_string(score);
    }
};

/// How an agent is made before it wakes.
struct AgentSetup {
    // Tests fill this struct with designated initializers, which must follow the order of
    // declaration, so moving a field breaks its callers.
    std::string name = "Soldier";
    int team = 2;
    /// With the agent core (and its senses) and a controller in the level.
    bool withCore = false;
    float health = 100.0f;
    float shields = 0.0f;
};

/// A loaded level in a chosen mode, with agents made of a health, an optional core and hit-box parts.
class HealthWorld : public ::testing::Test {
protected:
    TestWorld world;

    // The mode is set before the load, so anything that wakes with the level already sees it. It
    // is static and outlives the test. The method must stay void, because a failing ASSERT_TRUE
    // returns without a value.
    void Play(int mode) {
        LevelSelectionNew::modeSelection = mode;
        SceneManager::RegisterScene("HealthTest", [] {});
        ASSERT_TRUE(world.LoadScene("HealthTest"));
    }

    GameManager& Campaign() { return GameObject::Create("GameManager").AddComponent<GameManager>(); }
    RecordingMatch& Match() {
        return GameObject::Create("MultiPlayerManager").AddComponent<RecordingMatch>();
    }

    CombatAI::HealthScript& Agent(const AgentSetup& setup = {}) {
        // One controller serves all agents; a second agent with a core finds currentController set
        // and adds none.
        if (setup.withCore && !CombatAI::ControllerScript::currentController)
            GameObject::Create("AI Controller").AddComponent<CombatAI::ControllerScript>();
        GameObject& root = GameObject::Create(setup.name);
        // The health reads its name and shields as it wakes, so the object stays off until all
        // fields are filled. Woken earlier, it would take its maximum from the default shields.
        root.SetActive(false);
        root.AddComponent<DeathListener>();
        if (setup.withCore) {
            root.AddComponent<CombatAI::BaseScript>();
            auto& senses = root.AddComponent<CombatAI::TargetScript>();
            // The same team goes to the senses here and to the health below, so the two agree.
            senses.myTeamID = setup.team;
            GameObject& eye = Child(root, "Eye");
            eye.transform().SetLocalPosition(Vector3(0, 1.7f, 0));
            senses.eyeTransform = eye.transform();
        }
        auto& health = root.AddComponent<CombatAI::HealthScript>();
        health.teamID = setup.team;
        health.health = setup.health;
        health.shields = setup.shields;
        health.nameEnemies = setup.name;
        root.SetActive(true);
        return health;
    }

    /// A body part of `agent` with a hit box of `factor`, under its "Body".
    CombatAI::HitBox& Part(CombatAI::HealthScript& agent, const std::string& name, float factor = 1.0f) {
        // The first part creates "Body"; later ones find it and share it.
        Transform* body = agent.transform().Find("Body");
        GameObject& holder = body ? body->gameObject() : Child(agent.gameObject(), "Body");
        GameObject& part = Child(holder, name);
        part.tag = "HitBox";
        part.AddComponent<BoxCollider>().SetSize(Vector3(0.3f, 0.3f, 0.3f));
        // Added once the part hangs under the agent, since the box looks for its health and team
        // as it wakes.
        auto& box = part.AddComponent<CombatAI::HitBox>();
        box.damageMultiplyer = factor;
        Physics::SyncTransforms();
        return box;
    }

    static DeathListener& Listener(CombatAI::HealthScript& agent) {
        // Dereferenced unchecked, so pass only agents made by Agent, which puts the listener on.
        return *agent.gameObject().GetComponent<DeathListener>();
    }

    static GameObject& Child(GameObject& parent, const std::string& name) {
        GameObject& child = GameObject::Create(name);
        // With false the child keeps its local pose and so starts at the parent's origin, wherever
        // the parent stands.
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }
};

}  // namespace health_test
