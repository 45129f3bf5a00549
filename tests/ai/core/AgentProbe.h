#pragma once
#include <string>
#include <vector>

#include "ai/behaviours/CustomAIBehaviour.h"
#include "ai/core/BaseScript.h"
#include "ai/navigation/NavmeshInterface.h"
#include "ai/senses/TargetScript.h"
#include "platform/core/GameObject.h"

// Stand-ins that let the core's tests see what it does: a navigation adapter that records its orders
// and a behaviour that counts its decisions and endings.
namespace ai_probe {

class RecordingNav : public CombatAI::NavmeshInterface {
public:
    std::vector<Vector3> orders;
    float stopping = 0.0f;

    bool SetDestination(const Vector3& v) override {
        orders.push_back(v);
        return true;
    }
    void SetStoppingDistance(float d) override { stopping = d; }
    float GetStoppingDistance() const override { return stopping; }
};

class CountingBehaviour : public CombatAI::CustomAIBehaviour {
public:
    int cycles = 0;
    int endings = 0;
    void AICycle() override { ++cycles; }

protected:
    void LeaveBehaviour() override { ++endings; }
};

/// A soldier whose navigation is a recorder; `stopping` is the stopping distance it starts with.
inline CombatAI::BaseScript& RecordedSoldier(const std::string& name, const Vector3& at, float stopping = 0.0f) {
    GameObject& root = GameObject::Create(name);
    root.SetActive(false);
    root.transform().SetPosition(at);
    auto& nav = root.AddComponent<RecordingNav>();
    nav.stopping = stopping;
    auto& agent = root.AddComponent<CombatAI::BaseScript>();
    agent.navmeshInterfaceClass = &nav;
    auto& senses = root.AddComponent<CombatAI::TargetScript>();
    senses.myTeamID = 2;
    senses.enemyTeamsIDs = {1};
    GameObject& eye = GameObject::Create("Eye");
    eye.transform().SetParent(&root.transform(), false);
    eye.transform().SetLocalPosition(Vector3(0, 1.7f, 0));
    senses.eyeTransform = eye.transform();
    root.SetActive(true);
    return agent;
}

inline RecordingNav& Nav(CombatAI::BaseScript& agent) {
    return *static_cast<RecordingNav*>(agent.navI.get());
}

}  // namespace ai_probe
