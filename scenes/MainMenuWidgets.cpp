/*
 * Creates the menu's interface pieces from a few basic ones and hands back the object or component
 * that a caller goes on to adjust. Press and Bar start from Block, and Shade starts from Cover, so
 * a change to either basic piece reaches those built on it. Touch handling is decided here as
 * well: labels, shades and bars let touches through, while a block keeps the default of its image.
 * The currency icons are painted pixel by pixel and filed by name in the sprite library.
 */
#include "scenes/MainMenuWidgets.h"

#include <cmath>
#include <memory>

#include "campaign/screens/PanelParts.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
using PanelParts::Centred;
using PanelParts::Child;

constexpr int kSpriteSize = 32;

// Asks `inked` about the centre of each pixel, measured from the middle of the sprite. Pixel 0
// gives 0.5 - 16 = -15.5 and pixel 31 gives 15.5, so a shape comes out symmetrical.
template <class Inked>
void DrawSprite(const char* name, const Color32& ink, Inked inked) {
    auto texture = std::make_shared<Texture2D>(kSpriteSize, kSpriteSize);
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x)
            if (inked(x + 0.5f - kSpriteSize / 2.0f, y + 0.5f - kSpriteSize / 2.0f))
                texture->SetPixel(x, y, ink);
    texture->Apply();
    SpriteLibrary::Register(name, Sprite::Create(texture));
}
}  // namespace

GameObject& MainMenuWidgets::Canvas(const char* name, int order) {
    auto& canvas = GameObject::Create(name);
    canvas.AddComponent<RectTransform>();
    // The leading colons are needed, since inside this function the plain name Canvas means the
    // function itself.
    canvas.AddComponent<::Canvas>().sortingOrder = order;
    return canvas;
}

GameObject& MainMenuWidgets::Cover(GameObject& parent, const char* name, bool shown) {
    auto& object = Child(parent, name);
    object.AddComponent<RectTransform>().Stretch();
    object.SetActive(shown);
    return object;
}

GameObject& MainMenuWidgets::Block(GameObject& parent, const char* name, const Color& color, Vector2 size,
                                   Vector2 offset) {
    auto& object = Child(parent, name);
    Centred(object, size, offset);
    object.AddComponent<Image>().SetColor(color);
    return object;
}

GameObject& MainMenuWidgets::Shade(GameObject& parent, const char* name, const Color& color, bool shown) {
    auto& object = Cover(parent, name, shown);
    auto& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.raycastTarget = false;
    return object;
}

Text& MainMenuWidgets::Label(GameObject& parent, const char* name, const std::string& text, int fontSize,
                             Vector2 size, Vector2 offset, const Color& color) {
    auto& object = Child(parent, name);
    Centred(object, size, offset);
    auto& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor(color);
    // Without this, a caption would take the touch meant for the button under it.
    label.raycastTarget = false;
    return label;
}

Button& MainMenuWidgets::Press(GameObject& parent, const char* name, const std::string& caption, Vector2 size,
                               Vector2 offset, const Color& color, std::function<void()> onPress) {
    GameObject& object = Block(parent, name, color, size, offset);
    auto& button = object.AddComponent<::Button>();
    button.targetGraphic = object.GetComponent<Image>();
    // The callback is moved into the listener, which owns it from then on. An empty callback is
    // allowed and makes a press do nothing.
    button.onClick.AddListener([onPress = std::move(onPress)] {
        if (onPress) onPress();
    });
    // Buttons 80 or more high get the larger caption: 90 gives 34, while 70 gives 26.
    const int fontSize = size.y >= 80.0f ? 34 : 26;
    Label(object, "Caption", caption, fontSize, size, {});
    return button;
}

Image& MainMenuWidgets::Bar(GameObject& parent, const char* name, Vector2 size, Vector2 offset,
                            const Color& fill) {
    GameObject& track = Block(parent, name, Color(0.05f, 0.05f, 0.06f, 0.9f), size, offset);
    track.GetComponent<Image>()->raycastTarget = false;
    GameObject& part = Child(track, "Fill");
    part.AddComponent<RectTransform>().Stretch();
    auto& image = part.AddComponent<Image>();
    image.SetColor(fill);
    // The fill's rectangle stays as large as the track; progress is shown by the fill amount,
    // which starts at 0 and reaches the full width at 1.
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Horizontal);
    image.SetFillAmount(0.0f);
    image.raycastTarget = false;
    return image;
}

void MainMenuWidgets::RegisterSprites() {
    // A gold coin and a secret-points gem.
    DrawSprite("menu-gold", Color32(240, 190, 40, 255),
               [](float x, float y) { return x * x + y * y < 13.0f * 13.0f; });
    // The sum of distances gives a diamond. The centre (0.5, 12.5) adds up to 13 and is inked;
    // (0.5, 13.5) adds up to exactly 14 and is not.
    DrawSprite("menu-sp", Color32(90, 200, 255, 255),
               [](float x, float y) { return std::fabs(x) + std::fabs(y) < 14.0f; });
}
