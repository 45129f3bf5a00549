#include "platform/input/InputBindings.h"

#include <nlohmann/json.hpp>

#include "platform/app/BoundedFile.h"

namespace {
using nlohmann::json;

bool ReadKeys(const json& entry, const char* field, std::vector<KeyCode>& out, std::string& error) {
    if (!entry.contains(field)) return true;
    for (const json& name : entry.at(field)) {
        const KeyCode key = KeyCodeFromName(name.get<std::string>());
        if (key == KeyCode::None) {
            error = "unknown key '" + name.get<std::string>() + "'";
            return false;
        }
        out.push_back(key);
    }
    return true;
}

bool ReadPadAxis(const json& entry, GamepadAxis& out, std::string& error) {
    if (!entry.contains("gamepadAxis")) return true;
    out = GamepadAxisFromName(entry.at("gamepadAxis").get<std::string>());
    if (out == GamepadAxis::Count)
        error = "unknown game pad axis '" + entry.at("gamepadAxis").get<std::string>() + "'";
    return out != GamepadAxis::Count;
}

bool ReadAxis(const json& entry, AxisBinding& axis, std::string& error) {
    axis.name = entry.at("name").get<std::string>();
    if (!ReadKeys(entry, "negative", axis.negative, error) ||
        !ReadKeys(entry, "positive", axis.positive, error) || !ReadPadAxis(entry, axis.gamepadAxis, error))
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
    axis.gravity = entry.value("gravity", axis.gravity);
    axis.sensitivity = entry.value("sensitivity", axis.sensitivity);
    axis.dead = entry.value("dead", axis.dead);
    axis.snap = entry.value("snap", axis.snap);
    return true;
}

bool ReadButton(const json& entry, ButtonBinding& button, std::string& error) {
    button.name = entry.at("name").get<std::string>();
    if (!ReadKeys(entry, "keys", button.keys, error) || !ReadPadAxis(entry, button.gamepadAxis, error))
        return false;
    for (const json& name : entry.value("gamepad", json::array())) {
        const GamepadButton pad = GamepadButtonFromName(name.get<std::string>());
        if (pad == GamepadButton::Count) {
            error = "unknown game pad button '" + name.get<std::string>() + "'";
            return false;
        }
        button.gamepadButtons.push_back(pad);
    }
    return true;
}
}  // namespace

bool InputBindings::Parse(const std::string& text, InputBindings& out, std::string& error) {
    InputBindings parsed;
    try {
        const json root = json::parse(text);
        for (const json& entry : root.value("axes", json::array())) {
            AxisBinding axis;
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
