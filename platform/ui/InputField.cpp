/*
 * Edits a UTF-8 string from keyboard input while the field is focused. Typed and assigned text go
 * through the same filter and character limit, one code point at a time, and end up in `value`.
 * Show then redraws the label and placeholder from `value` and the focus flag, and it runs before
 * listeners are called, so they find the display up to date.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/text/RichText.h"
#include "platform/ui/UiEventSystem.h"

namespace {
// Encodes one code point in one to four bytes, six bits to each byte after the first: U+00E9
// becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int CountCharacters(const std::string& s) {
    int n = 0;
    for (std::size_t at = 0; at < s.size(); ++n)
        NextCodePoint(s, at);
    return n;
}

// Pops the continuation bytes (10xxxxxx) first and then the byte that leads them, so a multi-byte
// character goes as a whole.
void RemoveLastCharacter(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80)
        s.pop_back();
    if (!s.empty()) s.pop_back();
}
}  // namespace

// `sofar` is the text before `c`, which makes the sign and point depend on position: as a decimal
// number, "-1.5.2" is kept as "-1.52". Control characters are refused for every content type.
bool InputField::Accepts(char32_t c, const std::string& sofar) const {
    if (c < 0x20 || c == 0x7F) return false;
    const bool digit = c >= U'0' && c <= U'9';
    switch (contentType) {
        case ContentType::IntegerNumber:
            return digit || (c == U'-' && sofar.empty());
        case ContentType::DecimalNumber:
            return digit || (c == U'-' && sofar.empty()) ||
                   (c == U'.' && sofar.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return digit || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
        default:
            return true;
    }
}

void InputField::SetText(const std::string& text) {
    std::string filtered;
    int count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = NextCodePoint(text, at);
        // Only accepted characters count towards the limit: an integer field limited to 3 turns
        // "a1b234" into "123".
        if (characterLimit > 0 && count >= characterLimit) break;
        if (!Accepts(c, filtered)) continue;
        AppendUtf8(filtered, c);
        ++count;
    }
    if (filtered == value) return;
    value = filtered;
    Show();
    onValueChanged.Invoke(value);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused) return;
    focused = true;
    focusedThisFrame = true;
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Focus is cleared before listeners run, so a handler that deactivates the field again returns
    // at once and onEndEdit is not repeated.
    focused = false;
    Show();
    onEndEdit.Invoke(value);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused) return;
    // The first Update after focusing skips the outside-press test, so a press in that same frame
    // cannot end the edit it began.
    const bool justFocused = focusedThisFrame;
    focusedThisFrame = false;
    // A press anywhere but here ends the edit, as a tap outside a phone's text box does.
    if (!justFocused && Input::GetMouseButtonDown(0)) {
        UiEventSystem* events = UiEventSystem::Current();
        GameObject* hit = events ? events->Raycast(Input::mousePosition()) : nullptr;
        // A hit on a child, such as the label, counts as a press on the field.
        if (!hit || !(hit == &gameObject() || hit->transform().IsChildOf(transform())))
            return DeactivateInputField();
    }
    // Works on a copy so that Backspace and typing in one frame give a single notification, or
    // none if the text ends as it began.
    std::string edited = value;
    bool changed = false;
    if (Input::GetKeyDown(KeyCode::Backspace) && !edited.empty()) {
        RemoveLastCharacter(edited);
        changed = true;
    }
    const std::string& typed = Input::inputString();
    for (std::size_t at = 0; at < typed.size();) {
        const char32_t c = NextCodePoint(typed, at);
        if ((characterLimit > 0 && CountCharacters(edited) >= characterLimit)) break;
        if (!Accepts(c, edited)) continue;
        AppendUtf8(edited, c);
        changed = true;
    }
    if (changed && edited != value) {
        value = edited;
        Show();
        onValueChanged.Invoke(value);
    }
    // Checked last, so characters typed in the same frame are already in the text passed to
    // onEndEdit.
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::Show() {
    if (Text* label = textComponent.get()) {
        std::string shown = value;
        // One asterisk for each character, not for each byte.
        if (contentType == ContentType::Password)
            shown.assign(static_cast<std::size_t>(CountCharacters(value)), '*');
        // The caret sits at the end while the field has the keyboard.
        if (focused) shown += '|';
        label->SetText(shown);
    }
    if (Graphic* hint = placeholder.get()) hint->SetEnabled(value.empty() && !focused);
}
