/*
 * Turns bindings JSON into an InputBindings value. Load fetches the text and hands it to Parse,
 * which walks the "axes" and "buttons" arrays and fills one binding per entry through the small
 * Read helpers. A helper that meets an unknown name returns false with the reason in `error`;
 * Parse then puts the entry's name in front and Load the path. JSON of the wrong shape is not
 * checked for by hand: the library throws, and Parse catches it in one place.
 */
#include "platform/input/InputBindings.h"

#include <nlohmann/json.hpp>

#include "platform/app/BoundedFile.h"

namespace {
using nlohmann::json;

// A list of names read through `fromName`; a name it answers `unknown` for is an error naming `kind`.
template <class T>
bool ReadNames(const json& entry, const char* field, std::vector<T>& out, T (*fromName)(std::string_view),
               T unknown, const char* kind, std::string& error) {
    // A missing field reads as an empty list, so these lists are optional. An element that is not
    // a string makes get throw, which ends in Parse's catch.
    for (const json& name : entry.value(field, json::array())) {
        const T value = fromName(name.get<std::string>());
        // For keys this also refuses the literal name "None", because the lookup answers
        // KeyCode::None for it too.
        if (value == unknown) {
            error = std::string("unknown ") + kind + " '" + name.get<std::string>() + "'";
            return false;
        }
        out.push_back(value);
    }
    return true;
}

bool ReadKeys(const json& entry, const char* field, std::vector<KeyCode>& out, std::string& error) {
    return ReadNames(entry, field, out, &KeyCodeFromName, KeyCode::None, "key", error);
}

bool ReadPadButtons(const json& entry, const char* field, std::vector<GamepadButton>& out,
                    std::string& error) {
    return ReadNames(entry, field, out, &GamepadButtonFromName, GamepadButton::Count, "game pad button",
                     error);
}

bool ReadPadAxis(const json& entry, GamepadAxis& out, std::string& error) {
    // The axis is optional: without it `out` keeps its default, Count, which stands for no axis.
    if (!entry.contains("gamepadAxis")) return true;
    out = GamepadAxisFromName(entry.at("gamepadAxis").get<std::string>());
    if (out == GamepadAxis::Count)
        error = "unknown game pad axis '" + entry.at("gamepadAxis").get<std::string>() + "'";
    return out != GamepadAxis::Count;
}

bool ReadAxis(const json& entry, AxisBinding& axis, std::string& error) {
    axis.name = entry.at("name").get<std::string>();
    // The chain stops at the first failure, so `error` describes the first bad list and is not
    // overwritten by a later one.
    if (!ReadKeys(entry, "negative", axis.negative, error) ||
        !ReadKeys(entry, "positive", axis.positive, error) || !ReadPadAxis(entry, axis.gamepadAxis, error) ||
        !ReadPadButtons(entry, "gamepadNegative", axis.gamepadNegative, error) ||
        !ReadPadButtons(entry, "gamepadPositive", axis.gamepadPositive, error))
        return false;
    const std::string mouse = entry.value("mouse", "");
    if (mouse == "X")
        axis.mouse = AxisBinding::MouseSource::X;
    else if (mouse == "Y")
        axis.mouse = AxisBinding::MouseSource::Y;
    else if (mouse == "Wheel")
        axis.mouse = AxisBinding::MouseSource::Wheel;
    else if (!mouse.empty())
        return (error = "unknown mouse source '" + mouse + "'", false);
    axis.invert = entry.value("invert", false);
    // The fallbacks are the struct's own current values, so the header stays the one place where
    // the defaults are set.
    axis.gravity = entry.value("gravity", axis.gravity);
    axis.sensitivity = entry.value("sensitivity", axis.sensitivity);
    axis.dead = entry.value("dead", axis.dead);
    axis.snap = entry.value("snap", axis.snap);
    return true;
}

bool ReadButton(const json& entry, ButtonBinding& button, std::string& error) {
    button.name = entry.at("name").get<std::string>();
    return ReadKeys(entry, "keys", button.keys, error) && ReadPadAxis(entry, button.gamepadAxis, error) &&
           ReadPadButtons(entry, "gamepad", button.gamepadButtons, error);
}
}  // namespace

bool InputBindings::Parse(const std::string& text, InputBindings& out, std::string& error) {
    // Entries collect in a local and move to `out` only at the end, so a failed parse leaves the
    // caller's bindings as they were.
    InputBindings parsed;
    try {
        const json root = json::parse(text);
        for (const json& entry : root.value("axes", json::array())) {
            AxisBinding axis;
            // ReadAxis fills in the name before anything else so that it can be quoted here. If
            // the name itself is missing, `at` throws and the message comes from the catch below.
            if (!ReadAxis(entry, axis, error)) return (error = "axis '" + axis.name + "': " + error, false);
            parsed.axes.push_back(std::move(axis));
        }
        for (const json& entry : root.value("buttons", json::array())) {
            ButtonBinding button;
            if (!ReadButton(entry, button, error))
                return (error = "button '" + button.name + "': " + error, false);
            parsed.buttons.push_back(std::move(button));
        }
    } catch (const json::exception& e) {
        error = std::string("bad bindings: ") + e.what();
        return false;
    }
    out = std::move(parsed);
    return true;
}

bool InputBindings::Load(const std::string& path, InputBindings& out, std::string& error) {
    std::string text;
    if (!BoundedFile::ReadExisting(path, text, error)) {
        error = "cannot read " + path + ": " + error;
        return false;
    }
    if (!Parse(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
