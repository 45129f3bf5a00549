#include "campaign/screens/PanelParts.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr Vector2 kButtonSize = {260.0f, 70.0f};

GameObject& Child(GameObject& parent, const char* name) {
    auto& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

RectTransform& Centred(GameObject& object, Vector2 size, Vector2 offset) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = size;
    rect.anchoredPosition = offset;
    return rect;
}
}  // namespace

GameObject& PanelParts::CreateCanvas(const char* name, int order) {
    auto& canvas = GameObject::Create(name);
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().sortingOrder = order;
    return canvas;
}

GameObject& PanelParts::Panel(GameObject& parent, const char* name, const Color& color, bool shown) {
    auto& panel = Child(parent, name);
    panel.AddComponent<RectTransform>().Stretch();
    panel.AddComponent<Image>().SetColor(color);
    panel.SetActive(shown);
    return panel;
}

Text& PanelParts::Label(GameObject& parent, const char* name, const std::string& text, int size,
                        Vector2 offset, float height) {
    auto& object = Child(parent, name);
    Centred(object, {900.0f, height}, offset);
    auto& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor(Color::white);
    return label;
}

GameObject& PanelParts::Button(GameObject& parent, const char* name, const std::string& caption,
                               Vector2 offset, std::function<void()> onPress) {
    auto& object = Child(parent, name);
    Centred(object, kButtonSize, offset);
    auto& image = object.AddComponent<Image>();
    image.SetColor(Color(0.2f, 0.45f, 0.25f, 1.0f));
    auto& button = object.AddComponent<::Button>();
    button.targetGraphic = &image;
    button.onClick.AddListener([onPress = std::move(onPress)] {
        if (onPress) onPress();
    });
    auto& text = Child(object, "Caption");
    text.AddComponent<RectTransform>().Stretch();
    auto& label = text.AddComponent<Text>();
    label.SetText(caption);
    label.SetFontSize(30);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor(Color::white);
    return object;
}
