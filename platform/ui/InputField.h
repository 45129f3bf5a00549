#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

/// A box the player types into (a name, a code). A click focuses it; typed text arrives through
/// Input::inputString, Backspace removes the last character, Return ends the edit, and so does a press
/// anywhere else. It shows its text (or its placeholder while empty) in its text component.
class InputField : public Selectable {
public:
    /// What may be typed.
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

    /// The label that shows the text, and the graphic shown while the text is empty.
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    /// Most characters kept (0: no limit).
    int characterLimit = 0;
    /// Called with the text after each change, and when an edit ends.
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return value; }
    /// Sets the text (filtered and limited as typing would be); listeners hear of a change.
    void SetText(const std::string& text);
    /// Whether it has the keyboard now.
    bool isFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData&) override { ActivateInputField(); }
    void Update() override;
    void OnDisable() override;

private:
    bool Accepts(char32_t c, const std::string& sofar) const;
    void Show();
    std::string value;
    bool focused = false;
    bool focusedThisFrame = false;
};
