/*
 * Puts a layout's soldiers and its light into the running scene through two independent
 * behaviours. One creates the soldiers at Start and gives them their patrol points; the other
 * applies ambient light and fog at each enabling, the sky at Start, and resets the render settings
 * when disabled.
 */
#include "campaign/layouts/LayoutPeople.h"

#include <string>

#include "ai/core/BaseScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/Templates.h"
#include "scenes/SoldierTemplates.h"

namespace {
// A soldier walking a beat turns at each point when this close to it.
constexpr float kBeatTurnDistance = 1.5f;
}  // namespace

void LayoutPeople::Start() {
    int n = 0;
    for (const Layout::Soldier& post : soldiers) {
        ++n;
        GameObject* soldier =
            Instantiate(SoldierTemplates::kCampaignSoldier, post.at, Quaternion::Euler(0, post.yaw, 0));
        if (!soldier) {
            Debug::LogWarning("layout soldier " + std::to_string(n) +
                              ": the soldier template is not registered");
            // Every post uses the same template, so the remaining ones would fail in the same way.
            return;
        }
        auto* agent = soldier->GetComponent<CombatAI::BaseScript>();
        if (!agent || post.patrol.empty()) continue;
        for (const Vector3& point : post.patrol) {
            GameObject& node = GameObject::Create("Beat " + std::to_string(n));
            // Parented first and placed afterwards, so the point is set as a world position
            // whatever the parent's own transform is.
            node.transform().SetParent(&transform(), false);
            node.transform().SetPosition(point);
            agent->patrolNodes.emplace_back(&node.transform());
        }
        agent->closeEnoughToPatrolNodeDist = kBeatTurnDistance;
    }
}

void LayoutAtmosphere::OnEnable() {
    Apply();
}

void LayoutAtmosphere::Apply() const {
    RenderSettings::ambientLight = look.ambient;
    RenderSettings::fog = look.fog;
    // Without fog its mode, colour and distances are left untouched, since nothing draws with
    // them.
    if (!look.fog) return;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = look.fogColor;
    RenderSettings::fogStartDistance = look.fogStart;
    RenderSettings::fogEndDistance = look.fogEnd;
}

void LayoutAtmosphere::Start() {
    if (Camera* camera = Camera::main()) camera->backgroundColor = look.sky;
}

void LayoutAtmosphere::OnDisable() {
    RenderSettings::Reset();
}
