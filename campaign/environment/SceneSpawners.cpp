/*
 * Looks up a template by name and instantiates it, for components that spawn on waking or on being
 * enabled.
 */
#include "campaign/environment/SceneSpawners.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/Templates.h"

namespace Environment {

void SpawnAtOwnPose(const std::string& templateName) {
    // An empty name means nothing to spawn, so it gives no warning.
    if (templateName.empty()) return;
    const Template* found = Templates::Find(templateName);
    if (!found) {
        Debug::LogWarning("no template \"" + templateName + "\" to spawn");
        return;
    }
    // A TemplateError is logged here and does not reach the calling component.
    try {
        Instantiate(*found);
    } catch (const TemplateError& error) {
        Debug::LogError(error.what());
    }
}

void EnvironmentInstantiate::Awake() {
    SpawnAtOwnPose(InstantiatePrefab);
}

void Test::OnEnable() {
    SpawnAtOwnPose(_objectToInstantiate);
}

}  // namespace Environment
