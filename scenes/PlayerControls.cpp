/*
 * Lays out the touch controls for the mode chosen at the time of the call. Build makes a
 * full-screen group, adds the movement control and the look stick, then the buttons that ButtonsOf
 * picks from fixed tables. Sticks and buttons are tied to the game's input by name: axis names for
 * the sticks, button names for the rest. The order of creation matters, because later elements lie
 * over earlier ones and get the touch first.
 */
#include "scenes/PlayerControls.h"

#include <array>
#include <span>

#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VariableJoystick.h"
#include "player/hud/TouchControlsReveal.h"

namespace {
// `button` is both the object's name and the input name it triggers, so its spelling must match
// what the game asks for; `label` is just the visible text. `anchor` is a fraction of the screen,
// with (0, 0) at the bottom left, and `size` is the side of the square.
struct ButtonPlace {
    const char* button;
    const char* label;
    Vector2 anchor;
    float size;
};

const Color kControlColor(1.0f, 1.0f, 1.0f, 0.22f);
const Color kKnobColor(1.0f, 1.0f, 1.0f, 0.45f);

// Right-hand cluster shared by every mode: fire large near the thumb, the rest around it.
constexpr ButtonPlace kFire{"Fire", "FIRE", {0.86f, 0.3f}, 150.0f};
constexpr ButtonPlace kZoom{"Zoom", "AIM", {0.72f, 0.22f}, 100.0f};
constexpr ButtonPlace kReload{"Reload", "R", {0.94f, 0.55f}, 90.0f};
constexpr ButtonPlace kJump{"Jump", "JUMP", {0.94f, 0.12f}, 100.0f};
constexpr ButtonPlace kCrouch{"Crouch", "C", {0.8f, 0.08f}, 90.0f};
constexpr ButtonPlace kGrenade{"Throw Grenade", "G", {0.72f, 0.42f}, 80.0f};
constexpr ButtonPlace kNextWeapon{"Select Next Weapon", "SWAP", {0.82f, 0.56f}, 80.0f};
constexpr ButtonPlace kBulletTime{"Bullet Time", "SLOW", {0.62f, 0.1f}, 80.0f};
constexpr ButtonPlace kCamera{"Toggle Camera", "VIEW", {0.94f, 0.9f}, 70.0f};
constexpr ButtonPlace kPause{"Pause", "II", {0.5f, 0.93f}, 70.0f};

// The tables differ by what a mode offers: the sniper one has no jump or grenade, the cover one
// keeps four buttons, and the bot match one swaps bullet time for the camera button.
constexpr std::array kAssault{kFire,    kZoom,       kReload,     kJump, kCrouch,
                              kGrenade, kNextWeapon, kBulletTime, kPause};
constexpr std::array kSniper{kFire, kZoom, kReload, kCrouch, kNextWeapon, kBulletTime, kPause};
constexpr std::array kCover{kFire, kZoom, kReload, kPause};
constexpr std::array kBotMatch{kFire, kZoom, kReload, kJump, kCrouch, kGrenade, kNextWeapon, kCamera, kPause};

// The span points into the constant tables above, which live as long as the program, so it can be
// kept. A mode without a case gets the ASSAULT set.
std::span<const ButtonPlace> ButtonsOf(int mode) {
    switch (mode) {
        case LevelSelectionNew::SNIPER:
            return kSniper;
        case LevelSelectionNew::COVERSTRIKE:
            return kCover;
        case LevelSelectionNew::MULTIPLAYER:
        case LevelSelectionNew::FREEFORALL:
        case LevelSelectionNew::BR:
            return kBotMatch;
        default:
            return kAssault;
    }
}

// `size` depends on the anchors. With equal anchors it is the real size; with spread anchors it is
// added to the spanned area, so an empty size fills that area exactly.
GameObject& Element(GameObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 size) {
    auto& element = GameObject::Create(name);
    element.transform().SetParent(&parent.transform(), false);
    auto& rect = element.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = size;
    return element;
}

GameObject& Round(GameObject& parent, const char* name, Vector2 anchor, float size, const Color& color) {
    auto& element = Element(parent, name, anchor, anchor, {size, size});
    element.AddComponent<Image>().SetColor(color);
    return element;
}

void AddButton(GameObject& group, const ButtonPlace& place) {
    auto& button = Round(group, place.button, place.anchor, place.size, kControlColor);
    button.AddComponent<OnScreenButton>().buttonName = place.button;
    auto& label = Element(button, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, {});
    auto& text = label.AddComponent<Text>();
    text.SetText(place.label);
    text.SetFontSize(22);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor(Color::white);
    // Lets a touch on the text through to the button beneath it.
    text.raycastTarget = false;
}

// Movement where the thumb lands: the ring follows the first touch anywhere on the left third.
void AddVariableJoystick(GameObject& group) {
    auto& area = Element(group, "Move Joystick", {0.0f, 0.0f}, {0.38f, 0.6f}, {});
    // Fully transparent, yet needed: this image is what receives the touches over the whole area.
    area.AddComponent<Image>().SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    // The ring is anchored at the area's middle (the joystick places it from there), home a little low.
    auto& ring = Round(area, "Background", {0.5f, 0.5f}, 200.0f, kControlColor);
    ring.GetComponent<RectTransform>()->anchoredPosition = {-30.0f, -60.0f};
    // Neither the ring nor the knob takes touches, so a finger that lands on them still reaches
    // the area that holds the joystick.
    ring.GetComponent<Image>()->raycastTarget = false;
    auto& knob = Round(ring, "Handle", {0.5f, 0.5f}, 90.0f, kKnobColor);
    knob.GetComponent<Image>()->raycastTarget = false;
    auto& joystick = area.AddComponent<VariableJoystick>();
    joystick.background = ring.GetComponent<RectTransform>();
    joystick.handle = knob.GetComponent<RectTransform>();
}

// A stick that stays in place: its ring receives the touch and the knob merely follows. The two
// axis names decide whether it moves or looks.
void AddStick(GameObject& group, const char* name, Vector2 anchor, const char* xAxis, const char* yAxis) {
    auto& stick = Round(group, name, anchor, 200.0f, kControlColor);
    auto& knob = Round(stick, "Knob", {0.5f, 0.5f}, 90.0f, kKnobColor);
    knob.GetComponent<Image>()->raycastTarget = false;
    auto& control = stick.AddComponent<OnScreenStick>();
    control.horizontalAxis = xAxis;
    control.verticalAxis = yAxis;
    // The knob's centre may travel 60 from the middle. With its radius of 45 it then reaches 105,
    // slightly past the ring's radius of 100.
    control.movementRange = 60.0f;
    control.knob = knob.GetComponent<RectTransform>();
}
}  // namespace

void PlayerControls::Build(GameObject& canvas) {
    auto& group = Element(canvas, "Touch Controls", {0.0f, 0.0f}, {1.0f, 1.0f}, {});
    group.AddComponent<CanvasGroup>();
    group.AddComponent<TouchControlsReveal>();
    // Read once, while building. A later change of mode does not rearrange controls that already
    // exist.
    const int mode = LevelSelectionNew::modeSelection;
    if (mode == LevelSelectionNew::SNIPER || mode == LevelSelectionNew::COVERSTRIKE)
        AddStick(group, "Move Stick", {0.14f, 0.22f}, "Joystick Move X", "Joystick Move Y");
    else
        AddVariableJoystick(group);
    // The look pad sits under the buttons; a press on a button takes it first.
    AddStick(group, "Look Stick", {0.6f, 0.45f}, "Joystick Look X", "Joystick Look Y");
    for (const ButtonPlace& place : ButtonsOf(mode))
        AddButton(group, place);
}
