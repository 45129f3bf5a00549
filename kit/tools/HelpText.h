#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class InputControl;
class Text;

/// The kit's help label: "Press F1 for controls" until the player first moves or asks, then the help
/// button (F1) shows and hides the list of the desk controls.
class HelpText : public Behaviour {
public:
    static constexpr const char* kHint = "Press F1 for controls";
    /// A move this strong ends the hint.
    static constexpr float kMoveToHide = 0.75f;
    static constexpr float kFadeLength = 1.0f;

    Color textColor = Color::white;
    bool helpTextState = true;
    bool helpTextEnabled = false;
    float startTime = 0.0f;
    bool initialHide = true;
    bool moveState = true;
    bool F1pressed = false;
    bool fadeState = false;
    float moveTime = 0.0f;
    float fadeTime = 5.0f;
    Ref<GameObject> playerObj;
    Ref<Text> uiTextComponent;

    /// The full list of controls, one per line.
    static const char* HelpLines();

    void Start() override;
    void Update() override;

private:
    bool HelpPressed() const;
    void SetAlpha(float alpha);
    Ref<InputControl> input;
};
