#include "platform/animation/AnimatorControllerParser.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorHash.h"

using nlohmann::json;

namespace {
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs `body`, putting `where` in front of any error it reports.
template <class F>
void InContext(const std::string& where, F&& body) {
    try {
        body();
    } catch (const ParseError& e) {
        throw ParseError(where + ": " + e.what());
    }
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Misspelt keys are reported rather than silently ignored.
void CheckKeys(const json& object, std::initializer_list<std::string_view> allowed) {
    if (!object.is_object()) throw ParseError("expected an object");
    for (const auto& item : object.items())
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end())
            throw ParseError("unknown key " + Quoted(item.key()));
}

const json& Required(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) throw ParseError(std::string("missing ") + Quoted(key));
    return *it;
}

const json& ArrayOrEmpty(const json& object, const char* key) {
    static const json empty = json::array();
    auto it = object.find(key);
    if (it == object.end()) return empty;
    if (!it->is_array()) throw ParseError(Quoted(key) + " must be an array");
    return *it;
}

float Number(const json& object, const char* key, float fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) throw ParseError(Quoted(key) + " must be a number");
    return it->get<float>();
}

bool Flag(const json& object, const char* key, bool fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) throw ParseError(Quoted(key) + " must be true or false");
    return it->get<bool>();
}

std::string Text(const json& value, const char* what) {
    if (!value.is_string() || value.get<std::string>().empty())
        throw ParseError(std::string(what) + " must be a non-empty string");
    return value.get<std::string>();
}

int Binding(AnimationClipLibrary& library, const std::string& path, CurveProperty property) {
    for (std::size_t i = 0; i < library.bindings.size(); ++i)
        if (library.bindings[i].path == path && library.bindings[i].property == property)
            return static_cast<int>(i);
    library.bindings.push_back({path, property});
    return static_cast<int>(library.bindings.size()) - 1;
}

// Keys are [time, x, y, z]: a position, or Euler angles in degrees for a rotation.
template <class T, class Convert>
KeyframeCurve<T> ReadKeys(const json& keys, float length, Convert convert) {
    if (!keys.is_array() || keys.empty()) throw ParseError("keys must be a non-empty array");
    std::vector<Keyframe<T>> out;
    for (const json& key : keys) {
        if (!key.is_array() || key.size() != 4 ||
            !std::all_of(key.begin(), key.end(), [](const json& v) { return v.is_number(); }))
            throw ParseError("a key is [time, x, y, z]");
        float time = key[0].get<float>();
        if (time < 0.0f || time > length) throw ParseError("key time outside the clip");
        if (!out.empty() && time <= out.back().time)
            throw ParseError("keys must be in increasing time order");
        out.push_back(
            {time, convert(Vector3(key[1].get<float>(), key[2].get<float>(), key[3].get<float>()))});
    }
    return KeyframeCurve<T>(std::move(out));
}

KeyframeCurve<Vector3> PositionKeys(const json& keys, float length) {
    return ReadKeys<Vector3>(keys, length, [](const Vector3& v) { return v; });
}

KeyframeCurve<Quaternion> RotationKeys(const json& keys, float length) {
    return ReadKeys<Quaternion>(keys, length, [](const Vector3& v) { return Quaternion::Euler(v); });
}

void ReadCurve(const json& item, AnimationClip& clip, AnimationClipLibrary& library) {
    CheckKeys(item, {"path", "property", "keys"});
    std::string path;
    if (auto it = item.find("path"); it != item.end()) {
        if (!it->is_string()) throw ParseError("'path' must be a string");
        path = it->get<std::string>();
    }
    std::string property = Text(Required(item, "property"), "'property'");
    const json& keys = Required(item, "keys");
    auto checkNew = [&](const auto& curves, int binding) {
        for (const auto& curve : curves)
            if (curve.binding == binding) throw ParseError("a second curve for the same path and property");
        return binding;
    };
    if (property == "position") {
        int binding = checkNew(clip.positions, Binding(library, path, CurveProperty::LocalPosition));
        clip.positions.push_back({binding, PositionKeys(keys, clip.length)});
    } else if (property == "rotation") {
        int binding = checkNew(clip.rotations, Binding(library, path, CurveProperty::LocalRotation));
        clip.rotations.push_back({binding, RotationKeys(keys, clip.length)});
    } else {
        throw ParseError("'property' is \"position\" or \"rotation\", not " + Quoted(property));
    }
}

MessageArg EventArgument(const json& value) {
    if (value.is_number_integer()) return MessageArg(value.get<int>());
    if (value.is_number()) return MessageArg(value.get<float>());
    if (value.is_boolean()) return MessageArg(value.get<bool>());
    if (value.is_string()) return MessageArg(value.get<std::string>());
    throw ParseError("'arg' must be a number, a bool or a string");
}

void ReadEvent(const json& item, AnimationClip& clip, AnimationClipLibrary& library) {
    CheckKeys(item, {"time", "function", "arg"});
    AnimationEvent event;
    event.time = Number(item, "time", -1.0f);
    if (event.time < 0.0f || event.time > clip.length) throw ParseError("'time' must lie within the clip");
    event.function = Text(Required(item, "function"), "'function'");
    if (auto it = item.find("arg"); it != item.end()) event.argument = EventArgument(*it);
    event.index = library.eventCount++;
    clip.events.push_back(std::move(event));
}

void ReadRootMotion(const json& item, AnimationClip& clip) {
    CheckKeys(item, {"position", "rotation"});
    if (auto it = item.find("position"); it != item.end()) clip.rootPosition = PositionKeys(*it, clip.length);
    if (auto it = item.find("rotation"); it != item.end()) clip.rootRotation = RotationKeys(*it, clip.length);
}

void ReadClip(const json& item, AnimationClipLibrary& library) {
    CheckKeys(item, {"name", "length", "loop", "curves", "events", "rootMotion"});
    AnimationClip clip;
    clip.name = Text(Required(item, "name"), "'name'");
    InContext("clip " + Quoted(clip.name), [&] {
        if (library.Find(clip.name)) throw ParseError("a second clip of that name");
        clip.length = Number(item, "length", 0.0f);
        if (!(clip.length > 0.0f)) throw ParseError("'length' must be above 0");
        clip.loop = Flag(item, "loop", false);
        int n = 0;
        for (const json& curve : ArrayOrEmpty(item, "curves"))
            InContext("curve " + std::to_string(n++), [&] { ReadCurve(curve, clip, library); });
        n = 0;
        for (const json& event : ArrayOrEmpty(item, "events"))
            InContext("event " + std::to_string(n++), [&] { ReadEvent(event, clip, library); });
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        if (auto it = item.find("rootMotion"); it != item.end())
            InContext("rootMotion", [&] { ReadRootMotion(*it, clip); });
    });
    library.clips.push_back(std::move(clip));
}

AnimatorControllerParameterType ParameterType(const std::string& type) {
    if (type == "float") return AnimatorControllerParameterType::Float;
    if (type == "int") return AnimatorControllerParameterType::Int;
    if (type == "bool") return AnimatorControllerParameterType::Bool;
    if (type == "trigger") return AnimatorControllerParameterType::Trigger;
    throw ParseError("'type' is float, int, bool or trigger, not " + Quoted(type));
}

void ReadParameter(const json& item, AnimatorController& controller) {
    CheckKeys(item, {"name", "type", "default"});
    AnimatorControllerParameter parameter;
    parameter.name = Text(Required(item, "name"), "'name'");
    InContext("parameter " + Quoted(parameter.name), [&] {
        parameter.nameHash = AnimatorHash(parameter.name);
        for (const auto& other : controller.parameters)
            if (other.nameHash == parameter.nameHash)
                throw ParseError("its name hash repeats " + Quoted(other.name));
        parameter.type = ParameterType(Text(Required(item, "type"), "'type'"));
        auto it = item.find("default");
        if (it == item.end()) return;
        switch (parameter.type) {
            case AnimatorControllerParameterType::Float:
                parameter.defaultFloat = Number(item, "default", 0.0f);
                break;
            case AnimatorControllerParameterType::Int:
                if (!it->is_number_integer()) throw ParseError("'default' must be an integer");
                parameter.defaultInt = it->get<int>();
                break;
            case AnimatorControllerParameterType::Bool:
                parameter.defaultBool = Flag(item, "default", false);
                break;
            case AnimatorControllerParameterType::Trigger:
                throw ParseError("a trigger has no default");
        }
    });
    controller.parameters.push_back(std::move(parameter));
}

AnimatorConditionMode ConditionMode(const std::string& mode, AnimatorControllerParameterType type) {
    using Type = AnimatorControllerParameterType;
    const bool flag = type == Type::Bool || type == Type::Trigger;
    if (mode == "if" && flag) return AnimatorConditionMode::If;
    if (mode == "ifNot" && type == Type::Bool) return AnimatorConditionMode::IfNot;
    if (mode == "greater" && !flag) return AnimatorConditionMode::Greater;
    if (mode == "less" && !flag) return AnimatorConditionMode::Less;
    if (mode == "equals" && type == Type::Int) return AnimatorConditionMode::Equals;
    if (mode == "notEqual" && type == Type::Int) return AnimatorConditionMode::NotEqual;
    throw ParseError("mode " + Quoted(mode) + " does not fit the parameter's type");
}

AnimatorCondition ReadCondition(const json& item, const AnimatorController& controller) {
    CheckKeys(item, {"parameter", "mode", "threshold"});
    std::string name = Text(Required(item, "parameter"), "'parameter'");
    AnimatorCondition condition;
    condition.parameter = controller.FindParameter(AnimatorHash(name));
    if (condition.parameter < 0) throw ParseError("unknown parameter " + Quoted(name));
    const auto type = controller.parameters[condition.parameter].type;
    condition.mode = ConditionMode(Text(Required(item, "mode"), "'mode'"), type);
    const bool numeric =
        condition.mode != AnimatorConditionMode::If && condition.mode != AnimatorConditionMode::IfNot;
    if (numeric) {
        Required(item, "threshold");
        condition.threshold = Number(item, "threshold", 0.0f);
    } else if (item.contains("threshold")) {
        throw ParseError("'threshold' only goes with a comparison");
    }
    return condition;
}

AnimatorTransition ReadTransition(const json& item, const AnimatorLayer& layer,
                                  const AnimatorController& controller, bool fromAnyState) {
    if (fromAnyState)
        CheckKeys(item, {"to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
    else
        CheckKeys(item, {"to", "conditions", "exitTime", "duration", "offset"});
    AnimatorTransition transition;
    std::string to = Text(Required(item, "to"), "'to'");
    transition.destination = layer.FindState(AnimatorHash(to));
    if (transition.destination < 0) throw ParseError("no state " + Quoted(to) + " in the layer");
    int n = 0;
    for (const json& condition : ArrayOrEmpty(item, "conditions"))
        InContext("condition " + std::to_string(n++),
                  [&] { transition.conditions.push_back(ReadCondition(condition, controller)); });
    transition.hasExitTime = item.contains("exitTime");
    transition.exitTime = Number(item, "exitTime", 0.0f);
    if (transition.exitTime < 0.0f) throw ParseError("'exitTime' must not be negative");
    if (!transition.hasExitTime && transition.conditions.empty())
        throw ParseError("a transition needs a condition or an exit time");
    transition.duration = Number(item, "duration", 0.0f);
    if (transition.duration < 0.0f) throw ParseError("'duration' must not be negative");
    transition.offset = Number(item, "offset", 0.0f);
    if (transition.offset < 0.0f || transition.offset > 1.0f) throw ParseError("'offset' lies in 0..1");
    transition.canTransitionToSelf = Flag(item, "canTransitionToSelf", false);
    return transition;
}

// States are read in two passes: names first, so transitions may point forwards.
void ReadStateHeader(const json& item, AnimatorLayer& layer, const AnimatorController& controller) {
    CheckKeys(item, {"name", "clip", "speed", "speedParameter", "transitions", "behaviours"});
    AnimatorState state;
    state.name = Text(Required(item, "name"), "'name'");
    InContext("state " + Quoted(state.name), [&] {
        state.nameHash = AnimatorHash(state.name);
        state.fullPathHash = AnimatorHash(layer.name + "." + state.name);
        if (layer.FindState(state.nameHash) >= 0) throw ParseError("a second state of that name (or hash)");
        if (auto it = item.find("clip"); it != item.end()) {
            std::string clip = Text(*it, "'clip'");
            state.clip = controller.library.IndexOf(clip);
            if (state.clip < 0) throw ParseError("no clip " + Quoted(clip));
        }
        state.speed = Number(item, "speed", 1.0f);
        if (state.speed < 0.0f) throw ParseError("'speed' must not be negative");
        if (auto it = item.find("speedParameter"); it != item.end()) {
            std::string name = Text(*it, "'speedParameter'");
            state.speedParameter = controller.FindParameter(AnimatorHash(name));
            if (state.speedParameter < 0 ||
                controller.parameters[state.speedParameter].type != AnimatorControllerParameterType::Float)
                throw ParseError("'speedParameter' must name a float parameter");
        }
        for (const json& behaviour : ArrayOrEmpty(item, "behaviours"))
            state.behaviours.push_back(Text(behaviour, "a behaviour name"));
    });
    layer.states.push_back(std::move(state));
}

void ReadLayer(const json& item, AnimatorController& controller) {
    CheckKeys(item, {"name", "weight", "defaultState", "states", "anyState"});
    AnimatorLayer layer;
    layer.name = Text(Required(item, "name"), "'name'");
    InContext("layer " + Quoted(layer.name), [&] {
        layer.nameHash = AnimatorHash(layer.name);
        if (controller.FindLayer(layer.name) >= 0) throw ParseError("a second layer of that name");
        layer.defaultWeight = controller.layers.empty() ? 1.0f : Number(item, "weight", 0.0f);
        if (layer.defaultWeight < 0.0f || layer.defaultWeight > 1.0f)
            throw ParseError("'weight' lies in 0..1");
        const json& states = ArrayOrEmpty(item, "states");
        if (states.empty()) throw ParseError("a layer needs at least one state");
        for (const json& state : states)
            ReadStateHeader(state, layer, controller);
        for (std::size_t i = 0; i < states.size(); ++i) {
            AnimatorState& state = layer.states[i];
            int n = 0;
            InContext("state " + Quoted(state.name), [&] {
                for (const json& transition : ArrayOrEmpty(states[i], "transitions"))
                    InContext("transition " + std::to_string(n++), [&] {
                        state.transitions.push_back(ReadTransition(transition, layer, controller, false));
                    });
            });
        }
        int n = 0;
        for (const json& transition : ArrayOrEmpty(item, "anyState"))
            InContext("any-state transition " + std::to_string(n++), [&] {
                layer.anyStateTransitions.push_back(ReadTransition(transition, layer, controller, true));
            });
        if (auto it = item.find("defaultState"); it != item.end()) {
            std::string name = Text(*it, "'defaultState'");
            layer.defaultState = layer.FindState(AnimatorHash(name));
            if (layer.defaultState < 0) throw ParseError("no state " + Quoted(name) + " for 'defaultState'");
        }
    });
    controller.layers.push_back(std::move(layer));
}

void ReadDocument(const json& document, AnimatorController& controller) {
    CheckKeys(document, {"clips", "parameters", "layers"});
    for (const json& clip : ArrayOrEmpty(document, "clips"))
        ReadClip(clip, controller.library);
    for (const json& parameter : ArrayOrEmpty(document, "parameters"))
        ReadParameter(parameter, controller);
    controller.IndexParameters();
    for (const json& layer : ArrayOrEmpty(document, "layers"))
        ReadLayer(layer, controller);
}
}  // namespace

std::shared_ptr<AnimatorController> ParseAnimatorController(const json& document, std::string name,
                                                            std::string& error) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::move(name);
    try {
        ReadDocument(document, *controller);
    } catch (const ParseError& e) {
        error = e.what();
        return nullptr;
    } catch (const json::exception& e) {
        error = e.what();
        return nullptr;
    }
    return controller;
}
