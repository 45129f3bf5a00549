/*
 * Builds the scene's marker manager with its text style and player, and fits a soldier with a
 * marker whose pictures are shared through MarkerIcons.
 */
#include "campaign/markers/MarkerSetup.h"

#include "campaign/markers/MarkerHud.h"
#include "campaign/markers/MarkerHudManager.h"
#include "campaign/markers/MarkerIcons.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"

MarkerHudManager& MarkerSetup::BuildManager(Transform* player) {
    auto& manager = GameObject::Create("Marker Hud").AddComponent<MarkerHudManager>();
    manager.LocalPlayer = player;
    manager.TextStyle.fontSize = 14;
    manager.TextStyle.bold = true;
    manager.TextStyle.textColor = Color(1.0f, 0.35f, 0.3f, 1.0f);
    return manager;
}

void MarkerSetup::MarkEnemy(GameObject& soldier) {
    // HudInfo is dereferenced straight after AddComponent, so MarkerHud must already hold its info
    // by then.
    MarkerHudInfo& info = *soldier.AddComponent<MarkerHud>().HudInfo;
    info.m_Icon = MarkerIcons::EnemyIcon();
    info.Arrow.ArrowIcon = MarkerIcons::Arrow();
    info.m_Color = Color(1.0f, 1.0f, 1.0f, 0.9f);
    info.Offset = Vector3(0.0f, kOverHead, 0.0f);
    info.m_MaxSize = 22.0f;
}
