/*
 * Builds UI objects in code, with most helpers adding a child under a given parent, placing it by
 * a rect and attaching its components. The small helpers feed the larger ones: Child makes the
 * object, Centred gives it a rect, Box adds a tinted image, and the slider and toggle rows join a
 * Label to nested boxes. Each helper returns a reference to what it built or placed, so callers
 * can adjust or store it afterwards. Press and change handlers are moved into listeners that skip
 * an empty handler.
 */
#include "campaign/screens/PanelParts.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {
constexpr Vector2 kButtonSize = {260.0f, 70.0f};
const Color kButtonColor(0.2f, 0.45f, 0.25f, 1.0f);
const Color kTrackColor(0.25f, 0.27f, 0.3f, 1.0f);
const Color kFillColor(0.35f, 0.7f, 0.4f, 1.0f);
constexpr float kRowLabelWidth = 300.0f;

}  // namespace

GameObject& PanelParts::Child(GameObject& parent, const char* name) {
    auto& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

RectTransform& PanelParts::Centred(GameObject& object, Vector2 size, Vector2 offset) {
    auto& rect = object.AddComponent<RectTransform>();
    // With both anchors and the pivot at the centre, sizeDelta is the real size and
    // anchoredPosition runs from centre to centre: an offset of {0, -250} puts the object's middle
    // 250 units below the parent's.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = size;
    rect.anchoredPosition = offset;
    return rect;
}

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
    // Hidden once its own components are in place. Callers then fill the inactive panel with
    // children, which stay unseen until the panel is activated.
    panel.SetActive(shown);
    return panel;
}

Text& PanelParts::Label(GameObject& parent, const char* name, const std::string& text, int size,
                        Vector2 offset, float height) {
    auto& object = Child(parent, name);
    // The width is fixed at 900, so a caller that sets labels side by side must narrow the rect
    // afterwards, as the slider and toggle rows do.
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
    return Button(parent, name, caption, offset, std::move(onPress), kButtonSize, kButtonColor);
}

GameObject& PanelParts::Button(GameObject& parent, const char* name, const std::string& caption,
                               Vector2 offset, std::function<void()> onPress, Vector2 size,
                               const Color& color) {
    auto& object = Child(parent, name);
    Centred(object, size, offset);
    auto& image = object.AddComponent<Image>();
    image.SetColor(color);
    // The leading :: picks the component class, because inside this namespace the plain name means
    // the function.
    auto& button = object.AddComponent<::Button>();
    button.targetGraphic = &image;
    button.onClick.AddListener([onPress = std::move(onPress)] {
        // Calling an empty std::function throws, so a button built without a handler simply does
        // nothing when pressed.
        if (onPress) onPress();
    });
    // The caption must stay the first child: RewardPanels.cpp finds a button's text as child 0.
    auto& text = Child(object, "Caption");
    text.AddComponent<RectTransform>().Stretch();
    auto& label = text.AddComponent<Text>();
    label.SetText(caption);
    // The caption shrinks on low buttons: the standard height of 70 gives 30 points, a height of
    // 50 gives 24.
    label.SetFontSize(size.y >= 60.0f ? 30 : 24);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor(Color::white);
    // The caption covers the whole button, so it must let pointer hits through to the image behind
    // it.
    label.raycastTarget = false;
    return object;
}

GameObject& PanelParts::Box(GameObject& parent, const char* name, const Color& color, Vector2 size,
                            Vector2 offset) {
    auto& box = Child(parent, name);
    Centred(box, size, offset);
    box.AddComponent<Image>().SetColor(color);
    return box;
}

Slider& PanelParts::SliderRow(GameObject& parent, const char* name, const std::string& label, Vector2 offset,
                              float low, float high, std::function<void(float)> onChange) {
    // offset.x is the line between label and control. The label's centre lies 170 to the left and
    // it is 300 wide, so for offset.x = -60 it spans -380 to -80, leaving a gap of 20 before the
    // track.
    Text& caption = Label(parent, (std::string(name) + "Label").c_str(), label, 26,
                          {offset.x - kRowLabelWidth / 2.0f - 20.0f, offset.y}, 40.0f);
    caption.SetAlignment(TextAnchor::MiddleRight);
    caption.GetComponent<RectTransform>()->sizeDelta = {kRowLabelWidth, 40.0f};
    // The track is 320 wide and centred 160 to the right, so its left edge falls exactly on
    // offset.x.
    GameObject& track = Box(parent, name, kTrackColor, {320.0f, 28.0f}, {offset.x + 160.0f, offset.y});
    GameObject& fill = Box(track, "Fill", kFillColor, {0.0f, 0.0f}, {});
    fill.GetComponent<Image>()->raycastTarget = false;
    auto& fillRect = *fill.GetComponent<RectTransform>();
    // Box centres its rect, so the fill is anchored again to the track's left edge over its full
    // height. With a zero size it starts with no width and grows rightward from its left pivot.
    fillRect.anchorMin = {0.0f, 0.0f};
    fillRect.anchorMax = {0.0f, 1.0f};
    fillRect.pivot = {0.0f, 0.5f};
    // At 40 high on a track of 28, the handle stands out by 6 above and below.
    GameObject& handle = Box(track, "Handle", Color::white, {22.0f, 40.0f}, {});
    handle.GetComponent<Image>()->raycastTarget = false;
    auto& slider = track.AddComponent<Slider>();
    slider.targetGraphic = track.GetComponent<Image>();
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.handleRect = handle.GetComponent<RectTransform>();
    // The range is set before the listener is added, so a value change it may cause does not reach
    // onChange while the row is being built.
    slider.SetRange(low, high);
    slider.onValueChanged.AddListener([onChange = std::move(onChange)](float value) {
        if (onChange) onChange(value);
    });
    return slider;
}

Toggle& PanelParts::ToggleRow(GameObject& parent, const char* name, const std::string& label, Vector2 offset,
                              std::function<void(bool)> onChange) {
    Text& caption = Label(parent, (std::string(name) + "Label").c_str(), label, 26,
                          {offset.x - kRowLabelWidth / 2.0f - 20.0f, offset.y}, 40.0f);
    caption.SetAlignment(TextAnchor::MiddleRight);
    caption.GetComponent<RectTransform>()->sizeDelta = {kRowLabelWidth, 40.0f};
    // The label is placed as in SliderRow, and the 44-wide box is centred 22 to the right, so
    // switches and slider tracks given the same offset.x share a left edge.
    GameObject& box = Box(parent, name, kTrackColor, {44.0f, 44.0f}, {offset.x + 22.0f, offset.y});
    // The 30-unit mark leaves a border of 7 around it inside the 44-unit box.
    GameObject& mark = Box(box, "Checkmark", kFillColor, {30.0f, 30.0f}, {});
    mark.GetComponent<Image>()->raycastTarget = false;
    auto& toggle = box.AddComponent<Toggle>();
    toggle.targetGraphic = box.GetComponent<Image>();
    toggle.graphic = mark.GetComponent<Image>();
    toggle.onValueChanged.AddListener([onChange = std::move(onChange)](bool on) {
        if (onChange) onChange(on);
    });
    return toggle;
}
