/*
 * Builds the screen objects of a full-screen ad or a banner from UI components, under a root
 * canvas of their own that is kept across scene loads. Both creators return null without a current
 * World, and otherwise the root, which nothing here destroys: that is left to the caller. A
 * banner's visible strip is the first child of its root, and PlaceBanner depends on that to find
 * and move it.
 */
#include "platform/services/LocalAdPanel.h"

#include <string>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Over every canvas of the game, as an SDK's window is over the app.
constexpr int kAdSortingOrder = 32000;
constexpr float kCloseSize = 80.0f;

GameObject& Child(GameObject& parent, std::string_view name) {
    GameObject& child = GameObject::Create(std::string(name));
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

GameObject& OverlayRoot(std::string_view name) {
    GameObject& root = GameObject::Create(std::string(name));
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kAdSortingOrder;
    root.AddComponent<RectTransform>().Stretch();
    Object::DontDestroyOnLoad(root);
    return root;
}

// Only MediumRectangle has a size of its own; Adaptive and Smart get the same 320 by 50 as
// Standard.
Vector2 SizeOf(BannerSize size) {
    switch (size) {
        case BannerSize::MediumRectangle:
            return {300.0f, 250.0f};
        case BannerSize::Standard:
        case BannerSize::Adaptive:
        case BannerSize::Smart:
            break;
    }
    return {320.0f, 50.0f};
}

// The anchor (and pivot) of a position, as fractions of the screen.
Vector2 AnchorOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return {0.5f, 1.0f};
        case AdPosition::Bottom:
            return {0.5f, 0.0f};
        case AdPosition::TopLeft:
            return {0.0f, 1.0f};
        case AdPosition::TopRight:
            return {1.0f, 1.0f};
        case AdPosition::BottomLeft:
            return {0.0f, 0.0f};
        case AdPosition::BottomRight:
            return {1.0f, 0.0f};
        case AdPosition::Center:
            break;
    }
    return {0.5f, 0.5f};
}
}  // namespace

namespace LocalAdPanel {

Ref<GameObject> CreateFullScreen(std::string_view label, std::function<void()> onClose) {
    if (!World::HasCurrent()) return nullptr;
    GameObject& root = OverlayRoot(kFullScreenPanel);
    root.AddComponent<Image>().SetColor(Color::black);

    GameObject& text = Child(root, "AdLabel");
    text.AddComponent<RectTransform>().Stretch();
    auto& caption = text.AddComponent<Text>();
    caption.SetText(std::string(label));
    caption.SetAlignment(TextAnchor::MiddleCenter);
    caption.SetFontSize(36);

    GameObject& close = Child(root, kCloseButton);
    auto& rect = close.AddComponent<RectTransform>();
    // Anchors and pivot all sit in the top right corner, so the square extends inward from the
    // corner of the screen.
    rect.anchorMin = rect.anchorMax = rect.pivot = {1.0f, 1.0f};
    rect.sizeDelta = {kCloseSize, kCloseSize};
    auto& image = close.AddComponent<Image>();
    image.SetColor(Color::white);
    auto& button = close.AddComponent<Button>();
    button.targetGraphic = &image;
    // A press only calls `onClose`; the panel stays until its owner destroys it. With an empty
    // `onClose` a press does nothing.
    button.onClick.AddListener([onClose = std::move(onClose)] {
        if (onClose) onClose();
    });
    return root;
}

Ref<GameObject> CreateBanner(std::string_view label, BannerSize size, AdPosition position) {
    if (!World::HasCurrent()) return nullptr;
    GameObject& root = OverlayRoot(kBanner);
    // The strip has to stay the root's first child, since PlaceBanner looks it up by index 0.
    GameObject& strip = Child(root, "AdBannerStrip");
    strip.AddComponent<RectTransform>().sizeDelta = SizeOf(size);
    strip.AddComponent<Image>().SetColor(Color::gray);
    GameObject& text = Child(strip, "AdBannerLabel");
    text.AddComponent<RectTransform>().Stretch();
    auto& caption = text.AddComponent<Text>();
    caption.SetText(std::string(label));
    caption.SetAlignment(TextAnchor::MiddleCenter);
    // Placing comes after the strip and its RectTransform exist; any earlier, PlaceBanner would
    // return without doing anything.
    PlaceBanner(root, position);
    return root;
}

void PlaceBanner(GameObject& banner, AdPosition position) {
    if (banner.transform().childCount() == 0) return;
    auto* rect = banner.transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    // Anchor and pivot take the same fractions, so the strip touches the matching edge from
    // inside. For BottomRight both are (1, 0): the strip's lower right corner lies on the screen's
    // lower right corner, whatever the strip's size.
    rect->anchorMin = rect->anchorMax = rect->pivot = AnchorOf(position);
    rect->anchoredPosition = {0.0f, 0.0f};
}

}  // namespace LocalAdPanel
