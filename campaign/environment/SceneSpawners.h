#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace Environment {

/// Spawns its template at the template's own pose when it wakes.
class EnvironmentInstantiate : public Behaviour {
public:
    std::string InstantiatePrefab;
    void Awake() override;
};

/// Spawns its template each time it is enabled.
class Test : public Behaviour {
public:
    std::string _objectToInstantiate;
    void OnEnable() override;
};

/// The template of this name at its own pose; nothing (and a warning) when there is none.
void SpawnAtOwnPose(const std::string& templateName);

}  // namespace Environment
