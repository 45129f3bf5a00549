/*
 * Registers a marker record with the scene's manager and switches it between shown and hidden, on
 * request or from a sight ray. The record is shared with the manager, which finds it by address,
 * so a replaced `HudInfo` has to be registered again before Show and Hide can affect it.
 */
#include "campaign/markers/MarkerHud.h"

#include "campaign/markers/MarkerHudManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

void MarkerHud::Start() {
    if (!HudInfo) return;
    if (!HudInfo->m_Target) HudInfo->m_Target = &transform();
    if (HudInfo->ShowDynamically) HudInfo->Hide = true;
    if (MarkerHudManager* manager = MarkerHudManager::instance()) manager->CreateHud(HudInfo);
}

void MarkerHud::Show() {
    if (MarkerHudManager* manager = MarkerHudManager::instance(); manager && HudInfo)
        manager->HideStateHud(*HudInfo, false);
}

void MarkerHud::Hide() {
    if (MarkerHudManager* manager = MarkerHudManager::instance(); manager && HudInfo)
        manager->HideStateHud(*HudInfo, true);
}

void MarkerRayHelper::Update() {
    RaycastHit hit;
    const Transform& me = transform();
    if (Physics::Raycast(me.position(), me.forward(), hit, DistanceCheck, layerMask) && hit.collider) {
        MarkerHud* marker = hit.collider->gameObject().GetComponent<MarkerHud>();
        if (marker && marker->HudInfo && marker->HudInfo->ShowDynamically) {
            seen = marker;
            marker->Show();
        }
        // Any hit ends the frame here, marker or not, so the last marker seen stays shown until
        // the ray meets nothing.
        return;
    }
    if (MarkerHud* marker = seen.get()) marker->Hide();
    seen = nullptr;
}
