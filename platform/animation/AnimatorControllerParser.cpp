/*
 * Turns a JSON document into an AnimatorController, resolving the names in it to indices and
 * refusing data that breaks the rules playback relies on. ParseAnimatorController creates the
 * controller and ReadDocument fills it section by section, in an order where each section finds
 * what it refers to already in place. The readers build each parameter, state and layer as a local
 * value and append it once its checks have passed. Errors travel as exceptions up to
 * ParseAnimatorController, which turns them into a message and a null result.
 */
#include "platform/animation/AnimatorControllerParser.h"

#include <string_view>

#include "platform/animation/AnimationJson.h"
#include "platform/animation/AnimatorHash.h"

using namespace animation_json;

namespace {
AnimatorControllerParameterType ParameterType(const std::string& type) {
    if (type == "float") return AnimatorControllerParameterType::Float;
    if (type == "int") return AnimatorControllerParameterType::Int;
    if (type == "bool") return AnimatorControllerParameterType::Bool;
    if (type == "trigger") return AnimatorControllerParameterType::Trigger;
    throw ParseError("'type' is float, int, bool or trigger, not " + Quoted(type));
}

// Reads one parameter and appends it. Duplicates are sought by a plain scan because the search
// table behind FindParameter is built only after the last parameter. The comparison is by hash, so
// two different names that collide are refused as well: later lookups could not tell them apart.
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
        // Leaves only the lambda, not the function: the parameter is still appended below, with
        // the start values of its struct.
        if (it == item.end()) return;
        switch (parameter.type) {
            case AnimatorControllerParameterType::Float:
                parameter.defaultFloat = Number(item, "default", 0.0f);
                break;
            case AnimatorControllerParameterType::Int:
                // The JSON library counts 3 as an integer but 3.0 as a float, so 3.0 is refused
                // here.
                if (!it->is_number_integer()) throw ParseError("'default' must be an integer");
                parameter.defaultInt = it->get<int>();
                break;
            case AnimatorControllerParameterType::Bool:
                parameter.defaultBool = Flag(item, "default", false);
                break;
            case AnimatorControllerParameterType::Trigger:
                // Any 'default' key on a trigger ends here, even one that says false.
                throw ParseError("a trigger has no default");
        }
    });
    controller.parameters.push_back(std::move(parameter));
}

// Pairs a mode with the parameter types it may test. "if" takes bools and triggers, "ifNot" bools
// only, "greater" and "less" floats and ints, "equals" and "notEqual" ints only. A known mode on
// the wrong type falls through to the same error as an unknown mode, so "equals" on a float is
// refused.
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

// Resolves the parameter first, since its type decides which modes are valid, and the mode in turn
// decides whether a threshold belongs there. Needs the parameter table to be indexed.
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
        // Called for its check alone: without it a comparison lacking a threshold would quietly
        // compare with the fallback 0.
        Required(item, "threshold");
        condition.threshold = Number(item, "threshold", 0.0f);
    } else if (item.contains("threshold")) {
        throw ParseError("'threshold' only goes with a comparison");
    }
    return condition;
}

// Builds one transition out of a state or, with `fromAnyState`, out of the whole layer; only the
// latter may carry 'canTransitionToSelf'. Every state of the layer must have its header read
// before this runs, because the destination is stored as an index into the layer's states.
AnimatorTransition ReadTransition(const json& item, const AnimatorLayer& layer,
                                  const AnimatorController& controller, bool fromAnyState) {
    if (fromAnyState)
        CheckKeys(item, {"to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
    else
        CheckKeys(item, {"to", "conditions", "exitTime", "duration", "offset"});
    AnimatorTransition transition;
    std::string to = Text(Required(item, "to"), "'to'");
    // FindState matches short and full-path hashes, so in a layer "Base" both "Run" and "Base.Run"
    // reach the same state.
    transition.destination = layer.FindState(AnimatorHash(to));
    if (transition.destination < 0) throw ParseError("no state " + Quoted(to) + " in the layer");
    int n = 0;
    for (const json& condition : ArrayOrEmpty(item, "conditions"))
        InContext("condition " + std::to_string(n++),
                  [&] { transition.conditions.push_back(ReadCondition(condition, controller)); });
    // The presence of the key counts, not its value: an explicit exit time of 0 is an exit time,
    // and is enough for a transition without conditions.
    transition.hasExitTime = item.contains("exitTime");
    transition.exitTime = Number(item, "exitTime", 0.0f);
    if (transition.exitTime < 0.0f) throw ParseError("'exitTime' must not be negative");
    // With neither, the transition would hold at every check and its source state would be left at
    // once.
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
    // 'transitions' is listed although this pass does not read it; ReadLayer does so once all
    // states of the layer exist.
    CheckKeys(item, {"name", "clip", "speed", "speedParameter", "transitions", "behaviours"});
    AnimatorState state;
    state.name = Text(Required(item, "name"), "'name'");
    InContext("state " + Quoted(state.name), [&] {
        state.nameHash = AnimatorHash(state.name);
        state.fullPathHash = AnimatorHash(layer.name + "." + state.name);
        // Compares the new short hash with both hashes of the earlier states. In layer "Base", a
        // state named "Base.Idle" that follows "Idle" is therefore refused, as its short name
        // equals the other's full path.
        if (layer.FindState(state.nameHash) >= 0) throw ParseError("a second state of that name (or hash)");
        if (auto it = item.find("clip"); it != item.end()) {
            std::string clip = Text(*it, "'clip'");
            state.clip = controller.library.IndexOf(clip);
            if (state.clip < 0) throw ParseError("no clip " + Quoted(clip));
        }
        state.speed = Number(item, "speed", 1.0f);
        // Zero is allowed and holds the state at its start time.
        if (state.speed < 0.0f) throw ParseError("'speed' must not be negative");
        if (auto it = item.find("speedParameter"); it != item.end()) {
            std::string name = Text(*it, "'speedParameter'");
            state.speedParameter = controller.FindParameter(AnimatorHash(name));
            // The index test must come first, as -1 cannot be used to look up the type. Only
            // floats qualify because playback multiplies by the parameter's float value.
            if (state.speedParameter < 0 ||
                controller.parameters[state.speedParameter].type != AnimatorControllerParameterType::Float)
                throw ParseError("'speedParameter' must name a float parameter");
        }
        for (const json& behaviour : ArrayOrEmpty(item, "behaviours"))
            state.behaviours.push_back(Text(behaviour, "a behaviour name"));
    });
    layer.states.push_back(std::move(state));
}

// Reads a layer in dependent steps: state headers, then the transitions between those states, then
// the default state by name. The layer joins the controller at the end, so the duplicate check
// sees earlier layers only.
void ReadLayer(const json& item, AnimatorController& controller) {
    CheckKeys(item, {"name", "weight", "defaultState", "states", "anyState", "ikPass"});
    AnimatorLayer layer;
    layer.name = Text(Required(item, "name"), "'name'");
    InContext("layer " + Quoted(layer.name), [&] {
        layer.nameHash = AnimatorHash(layer.name);
        if (controller.FindLayer(layer.name) >= 0) throw ParseError("a second layer of that name");
        // The first layer weighs 1 whatever its 'weight' says, as that key is not read for it.
        // Later layers without the key start at 0, not at the 1 their struct holds.
        layer.defaultWeight = controller.layers.empty() ? 1.0f : Number(item, "weight", 0.0f);
        if (layer.defaultWeight < 0.0f || layer.defaultWeight > 1.0f)
            throw ParseError("'weight' lies in 0..1");
        const json& states = ArrayOrEmpty(item, "states");
        if (states.empty()) throw ParseError("a layer needs at least one state");
        for (const json& state : states)
            ReadStateHeader(state, layer, controller);
        // Headers were appended in file order, one for each element, so index i means the same
        // state in the JSON array and in the layer.
        for (std::size_t i = 0; i < states.size(); ++i) {
            // This reference stays valid through the loop because no state is added any more;
            // growing the vector here would leave it dangling.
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
        layer.ikPass = Flag(item, "ikPass", false);
        // Relies on the humanoid map having been read before the layers.
        if (layer.ikPass && !controller.isHuman) throw ParseError("'ikPass' needs a 'humanoid' map");
        // Without the key the index stays 0, the first state in the file, which exists because an
        // empty list was refused above.
        if (auto it = item.find("defaultState"); it != item.end()) {
            std::string name = Text(*it, "'defaultState'");
            layer.defaultState = layer.FindState(AnimatorHash(name));
            if (layer.defaultState < 0) throw ParseError("no state " + Quoted(name) + " for 'defaultState'");
        }
    });
    controller.layers.push_back(std::move(layer));
}

// Role -> child path. Each role at most once (JSON keys are unique) and each path for one role only.
void ReadHumanoid(const json& map, AnimatorController& controller) {
    if (!map.is_object()) throw ParseError("'humanoid' maps roles to child paths");
    if (map.empty()) throw ParseError("'humanoid' maps no role");
    for (const auto& [role, path] : map.items()) {
        const HumanBodyBones bone = HumanBoneFromName(role);
        // LastBone is the answer for an unknown role. It has to be caught before the value is used
        // as an array index below.
        if (bone == HumanBodyBones::LastBone) throw ParseError("'humanoid': no role " + Quoted(role));
        std::string text = Text(path, "a bone path");
        for (const std::string& other : controller.humanBonePaths)
            if (other == text) throw ParseError("'humanoid': path " + Quoted(text) + " has two roles");
        controller.humanBonePaths[static_cast<std::size_t>(bone)] = std::move(text);
    }
    // Set only after every role has been accepted; ReadLayer tests it for 'ikPass'.
    controller.isHuman = true;
}

// The order of the sections matters, not their order in the file. Layers come last: their states
// refer to clips and parameters by index, and an inverse-kinematics pass needs to know whether a
// humanoid map was read.
void ReadDocument(const json& document, AnimatorController& controller) {
    CheckKeys(document, {"clips", "parameters", "layers", "humanoid"});
    if (auto it = document.find("humanoid"); it != document.end()) ReadHumanoid(*it, controller);
    for (const json& clip : ArrayOrEmpty(document, "clips"))
        ReadClip(clip, controller.library);
    for (const json& parameter : ArrayOrEmpty(document, "parameters"))
        ReadParameter(parameter, controller);
    // Must stand between the two loops: the table needs the complete parameter list, and
    // conditions and speed parameters in the layers are looked up through it.
    controller.IndexParameters();
    for (const json& layer : ArrayOrEmpty(document, "layers"))
        ReadLayer(layer, controller);
}
}  // namespace

// Catches the errors raised by the checks here and those of the JSON library, such as a failed
// conversion; other exceptions, like running out of memory, pass through. `error` is written on
// failure only, so callers should test the returned pointer and not the text.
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
