#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CombatAI {

class CaptainScript;
class FlankingRoute;

/// An area a squad defends: when enemies of the watched teams come near it, the first captain standing
/// near the attackers' start takes command; when they are gone, the orders end.
class CommandCenter : public Behaviour {
public:
    Ref<Transform> attackingStartingPos;
    Ref<Transform> defendingStartingPos;
    std::vector<Ref<FlankingRoute>> flankingRoutes;
    std::vector<Ref<Transform>> suppressingPositions;
    /// Teams whose arrival starts a command, and teams whose captains may take it.
    std::vector<int> targetTeams;
    std::vector<int> commandTeams;
    float checkInterval = 1.0f;
    float targetAreaRadius = 20.0f;
    float commandAreaRadius = 50.0f;
    float timeTillNextCheck = 1.0f;
    bool currentlyCommanding = false;
    Ref<CaptainScript> currentCaptain;
    /// Drawn in the editor's view only.
    float visualizationRadius = 0.5f;
    bool showGizmos = false;
    bool visualizeInfluenceSpheres = false;

    void Update() override;

private:
    bool EnemiesInArea() const;
    void TryToStartCommand();
    void EndCommand();

    std::vector<Ref<Transform>> nearAgents;  // kept between checks
};

}  // namespace CombatAI
