#pragma once
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class GameManager;

/// The small steps every campaign panel takes: show or hide an optional object, the interface sounds,
/// the banners at their places, the far clip plane and the mode's HUD canvas.
namespace HudActions {
/// Shows or hides `object`; a missing object is skipped.
void Show(const Ref<GameObject>& object, bool shown);
/// Makes the button on `object` usable or not; a missing object or button is skipped.
void SetInteractable(const Ref<GameObject>& object, bool interactable);
/// Adds `amount` to an integer key of the store.
void AddToKey(std::string_view key, int amount);
void Click();
void BackClick();
/// The small banner at the top centre; every banner hidden.
void SmallTopBanner();
void HideBanners();
/// The large banner at the bottom right when `right`, else at the bottom left.
void LargeBottomBanner(bool right);
/// The remote switch that mirrors the end and pause screens' layout (and their banner's corner).
bool LayoutChangeSwitch();
/// The main camera's far clip plane, left alone in the cover mode.
void SetFarClip(GameManager& manager, float distance);
/// The HUD canvas of the running mode.
const Ref<GameObject>& ModeCanvas(const GameManager& manager);
/// The player's fade overlay is hidden (a panel covers the level).
void HideFade(GameManager& manager);
}  // namespace HudActions
