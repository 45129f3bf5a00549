/*
 * Translates between the input enums and the names used in bindings files. Each table holds its
 * enum's names in declaration order, so a name's index is the enum value: KeyCodeName indexes the
 * table, and the FromName functions search it and cast the index back.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace {
// The order must follow KeyCode exactly: "A" sits at index 1 because KeyCode::A is 1. Too many
// names fail to compile, but too few leave empty names at the end, so extend the enum and the
// table together.
constexpr std::array<std::string_view, static_cast<int>(KeyCode::Count)> kKeyNames = {
    "None",       "A",           "B",
    "C",          "D",           "E",
    "F",          "G",           "H",
    "I",          "J",           "K",
    "L",          "M",           "N",
    "O",          "P",           "Q",
    "R",          "S",           "T",
    "U",          "V",           "W",
    "X",          "Y",           "Z",
    "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",      "Alpha5",
    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",     "Space",       "Return",
    "Escape",     "Tab",         "Backspace",
    "Delete",     "UpArrow",     "DownArrow",
    "LeftArrow",  "RightArrow",  "LeftShift",
    "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",    "F1",
    "F2",         "F3",          "F4",
    "F5",         "F6",          "F7",
    "F8",         "F9",          "F10",
    "F11",        "F12",         "Mouse0",
    "Mouse1",     "Mouse2",      "Mouse3",
    "Mouse4",     "Insert",      "End"};

constexpr std::array<std::string_view, static_cast<int>(GamepadButton::Count)> kButtonNames = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DpadUp",
    "DpadDown",
    "DpadLeft",
    "DpadRight"};

constexpr std::array<std::string_view, static_cast<int>(GamepadAxis::Count)> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

// Compares exactly, case included, and returns `missing` when nothing matches; each caller picks a
// value its own users can test for.
template <class E, std::size_t N>
E Find(const std::array<std::string_view, N>& names, std::string_view name, E missing) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return missing;
}
}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    // The range check covers Count and any cast integer, which would otherwise index past the
    // table.
    const int index = static_cast<int>(key);
    return index >= 0 && index < static_cast<int>(KeyCode::Count) ? kKeyNames[static_cast<std::size_t>(index)]
                                                                  : "None";
}

KeyCode KeyCodeFromName(std::string_view name) {
    return Find(kKeyNames, name, KeyCode::None);
}

GamepadButton GamepadButtonFromName(std::string_view name) {
    return Find(kButtonNames, name, GamepadButton::Count);
}

GamepadAxis GamepadAxisFromName(std::string_view name) {
    return Find(kAxisNames, name, GamepadAxis::Count);
}
