#pragma once
// The builders of the campaign's greybox HUD and panels (one file per group of panels) and the pieces
// they share.
#include <functional>

#include "campaign/GameManager.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

class GameObject;

namespace PanelBuild {
inline const Color kShade(0.0f, 0.0f, 0.0f, 0.78f);
inline const Color kWinTint(0.08f, 0.2f, 0.12f, 0.92f);
inline const Color kLossTint(0.25f, 0.06f, 0.06f, 0.92f);
inline const Color kOfferTint(0.1f, 0.12f, 0.22f, 0.92f);
inline const Color kPauseTint(0.06f, 0.08f, 0.12f, 0.9f);
inline const Color kCardColor(0.22f, 0.26f, 0.4f, 1.0f);
inline const Color kDimButton(0.3f, 0.32f, 0.36f, 1.0f);

/// A press handler that calls `method` on the manager while it lives.
inline std::function<void()> Call(GameManager& manager, void (GameManager::*method)()) {
    return [self = Ref<GameManager>(&manager), method] {
        if (GameManager* live = self.get()) (live->*method)();
    };
}

/// The fight's HUD over the player's own (health, bullets, kills, gadgets, timer, alerts, pause).
void Hud(GameManager& manager, GameObject* playerHud);
/// Pause, settings, controls layout and languages.
void Pause(GameManager& manager, GameObject& canvas);
/// The level-complete screen with its pop-up, and the fail screen.
void Complete(GameManager& manager, GameObject& canvas);
void Fail(GameManager& manager, GameObject& canvas);
/// The level-start gun offer and the lucky boxes, with their success panels.
void GunOffers(GameManager& manager, GameObject& canvas);
/// The like and dislike buttons of panel `which` (0 pause, 1 settings, 2 fail) at `offset`.
void LikePair(GameManager& manager, GameObject& panel, std::size_t which, Vector2 offset);
/// The weapon inventory's HUD hooks reach the manager.
void WireInventory(GameManager& manager);
}  // namespace PanelBuild
