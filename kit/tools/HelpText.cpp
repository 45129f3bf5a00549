/*
 * Drives one label through two phases. While initialHide is set it shows the hint and waits for a
 * movement or F1, then fades the hint out; after that each F1 press switches the list of controls
 * on or off. The text is emptied, not disabled, when nothing is to be shown.
 */
#include "kit/tools/HelpText.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "player/InputControl.h"
#include "player/camera/CameraControl.h"

const char* HelpText::HelpLines() {
    return "Mouse 1 : fire weapon\n"
           "Mouse 2 : raise sights or block\n"
           "Mouse 3 or C : toggle camera mode, hold in third person to zoom and rotate when moving\n"
           "W : forward\n"
           "S : backward\n"
           "A : strafe left\n"
           "D : strafe right\n"
           "Left Shift : sprint\n"
           "Left Ctrl : crouch\n"
           "X : prone\n"
           "Q : lean left\n"
           "E : lean right\n"
           "Space : jump\n"
           "F : use item, move item, move NPC\n"
           "R : reload\n"
           "B : fire mode\n"
           "H : holster weapon\n"
           "Backspace : drop weapon\n"
           "G : throw grenade\n"
           "Backslash : select grenade\n"
           "V : melee attack\n"
           "L : toggle flashlight (if weapon has one)\n"
           "T : enter bullet time\n"
           "Z : toggle deadzone aiming\n"
           "Esc or F2: Main Menu\n"
           "Tab : Pause\n";
}

void HelpText::Start() {
    uiTextComponent = GetComponent<Text>();
    if (Text* text = uiTextComponent.get()) {
        text->SetText(kHint);
        text->SetColor(textColor);
    }
    startTime = Time::time;
    if (const Camera* main = Camera::main())
        if (const CameraControl* view = main->GetComponent<CameraControl>()) playerObj = view->playerObj;
    // Without a player input stays empty, and only F1 can end the hint.
    if (GameObject* player = playerObj.get()) input = player->GetComponent<InputControl>();
}

bool HelpText::HelpPressed() const {
    return Input::GetKeyDown(KeyCode::F1);
}

void HelpText::SetAlpha(float alpha) {
    Text* text = uiTextComponent.get();
    if (!text) return;
    // Starts from textColor each time rather than the label's present colour, so repeated calls
    // during the fade do not multiply up.
    Color color = textColor;
    color.a = textColor.a * alpha;
    text->SetColor(color);
}

void HelpText::Update() {
    Text* text = uiTextComponent.get();
    if (!text) return;
    const bool pressed = HelpPressed();
    if (initialHide) {
        const InputControl* controls = input.get();
        const bool moved = controls && (std::fabs(controls->moveX) > kMoveToHide ||
                                        std::fabs(controls->moveY) > kMoveToHide);
        // fadeState latches the first trigger, so later movement cannot push the fade back.
        if ((moved || pressed) && !fadeState) {
            fadeState = true;
            // The hint stays for at least fadeTime. With 5 seconds, a move at second 2 starts the
            // fade at 5 and ends it at 6, while a move at second 8 starts it at once.
            moveTime = std::max(Time::time, startTime + fadeTime);
        }
        if (fadeState && Time::time >= moveTime) {
            const float alpha = 1.0f - (Time::time - moveTime) / kFadeLength;
            SetAlpha(std::max(0.0f, alpha));
            if (alpha <= 0.0f) {
                initialHide = false;
                helpTextState = false;
                // Emptied before full alpha returns, so the hint does not flash up again and the
                // list later appears at full strength.
                text->SetText("");
                SetAlpha(1.0f);
            }
        }
        // An F1 press in this phase only dismisses the hint; opening the list takes another press
        // once the fade is over.
        return;
    }
    if (!pressed) return;
    helpTextEnabled = !helpTextEnabled;
    text->SetText(helpTextEnabled ? HelpLines() : "");
}
