#pragma once
#include <functional>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/services/AdService.h"

/// What the local ad SDK puts on the screen: headless UI objects (the renderer draws UI components), kept
/// across scene loads as an SDK's own window would be.
namespace LocalAdPanel {
/// The name of a full-screen ad's close control.
inline constexpr std::string_view kCloseButton = "AdCloseButton";
/// The name of a full-screen ad's root object.
inline constexpr std::string_view kFullScreenPanel = "AdFullScreenPanel";
/// The name of a banner's root object.
inline constexpr std::string_view kBanner = "AdBanner";

/// A full-screen panel over everything with the ad's label and a close control that calls `onClose`.
/// Null when no engine is running.
Ref<GameObject> CreateFullScreen(std::string_view label, std::function<void()> onClose);
/// A banner strip of its size at its position. Null when no engine is running.
Ref<GameObject> CreateBanner(std::string_view label, BannerSize size, AdPosition position);
/// Moves a banner made by CreateBanner.
void PlaceBanner(GameObject& banner, AdPosition position);
}  // namespace LocalAdPanel
