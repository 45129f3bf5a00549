/*
 * Reads and writes an animator's parameters by name or by hash. The setters and getters turn their
 * key into a Name and go through ParameterIndex, which checks that the parameter exists and has
 * the wanted type; the index it returns picks the entry in values. When the check fails, a warning
 * is logged once per name, the setter changes nothing and the getter returns 0 or false.
 * HasParameter, parameterCount and GetParameter read the controller data directly.
 */
#include <algorithm>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace {
using Type = AnimatorControllerParameterType;

const char* TypeName(Type type) {
    switch (type) {
        case Type::Float:
            return "float";
        case Type::Int:
            return "int";
        case Type::Bool:
            return "bool";
        case Type::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

// The warned list is keyed by hash alone, not by cause: once a name has been reported as missing,
// a later type mismatch under the same name stays silent.
void Animator::Warn(Name name, const std::string& text) const {
    // Once per name: game code calling every frame would otherwise flood the log.
    if (std::find(warned.begin(), warned.end(), name.hash) != warned.end()) return;
    warned.push_back(name.hash);
    const std::string what =
        name.text.empty() ? "hash " + std::to_string(name.hash) : "'" + std::string(name.text) + "'";
    Debug::LogWarning("Animator on '" + gameObject().name + "': " + what + ": " + text);
}

// Returns the parameter's position in data->parameters, which callers also use for values and
// dampVelocity, so these must keep the same order and length. Without controller data, or for an
// unknown hash or another type, it warns and returns -1; `use` only labels the warning.
int Animator::ParameterIndex(Name name, Type type, const char* use, bool triggerReadsAsBool) const {
    const int index = data ? data->FindParameter(name.hash) : -1;
    if (index < 0) {
        Warn(name, std::string(use) + ": no such parameter");
        return -1;
    }
    const Type actual = data->parameters[index].type;
    // GetBool alone lets a trigger through, to read whether it is set; SetBool on a trigger ends
    // here with a warning.
    if (actual != type && !(triggerReadsAsBool && actual == Type::Trigger)) {
        Warn(name,
             std::string(use) + ": the parameter is a " + TypeName(actual) + ", not a " + TypeName(type));
        return -1;
    }
    return index;
}

void Animator::SetFloatAt(Name name, float value) {
    if (int i = ParameterIndex(name, Type::Float, "SetFloat"); i >= 0) values[i].number = value;
}

// Moves the value one SmoothDamp step towards the target. dampVelocity carries the speed over to
// the next call, so the value settles only when this is called repeatedly.
void Animator::SetFloatDamped(Name name, float value, float dampTime, float deltaTime) {
    if (int i = ParameterIndex(name, Type::Float, "SetFloat"); i >= 0)
        values[i].number =
            Mathf::SmoothDamp(values[i].number, value, dampVelocity[i], dampTime, Mathf::Infinity, deltaTime);
}

void Animator::SetFloat(std::string_view name, float value) {
    SetFloatAt(Named(name), value);
}

void Animator::SetFloat(int nameHash, float value) {
    SetFloatAt(Hashed(nameHash), value);
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    SetFloatDamped(Named(name), value, dampTime, deltaTime);
}

void Animator::SetFloat(int nameHash, float value, float dampTime, float deltaTime) {
    SetFloatDamped(Hashed(nameHash), value, dampTime, deltaTime);
}

float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(Named(name), Type::Float, "GetFloat");
    return i >= 0 ? values[i].number : 0.0f;
}

float Animator::GetFloat(int nameHash) const {
    int i = ParameterIndex(Hashed(nameHash), Type::Float, "GetFloat");
    return i >= 0 ? values[i].number : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParameterIndex(Named(name), Type::Int, "SetInteger"); i >= 0) values[i].integer = value;
}

void Animator::SetInteger(int nameHash, int value) {
    if (int i = ParameterIndex(Hashed(nameHash), Type::Int, "SetInteger"); i >= 0) values[i].integer = value;
}

int Animator::GetInteger(std::string_view name) const {
    int i = ParameterIndex(Named(name), Type::Int, "GetInteger");
    return i >= 0 ? values[i].integer : 0;
}

int Animator::GetInteger(int nameHash) const {
    int i = ParameterIndex(Hashed(nameHash), Type::Int, "GetInteger");
    return i >= 0 ? values[i].integer : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterIndex(Named(name), Type::Bool, "SetBool"); i >= 0) values[i].flag = value;
}

void Animator::SetBool(int nameHash, bool value) {
    if (int i = ParameterIndex(Hashed(nameHash), Type::Bool, "SetBool"); i >= 0) values[i].flag = value;
}

bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(Named(name), Type::Bool, "GetBool", true);
    return i >= 0 && values[i].flag;
}

bool Animator::GetBool(int nameHash) const {
    int i = ParameterIndex(Hashed(nameHash), Type::Bool, "GetBool", true);
    return i >= 0 && values[i].flag;
}

// A trigger is a flag, not a count: setting it twice before it is cleared equals setting it once.
void Animator::SetTrigger(std::string_view name) {
    if (int i = ParameterIndex(Named(name), Type::Trigger, "SetTrigger"); i >= 0) values[i].flag = true;
}

void Animator::SetTrigger(int nameHash) {
    if (int i = ParameterIndex(Hashed(nameHash), Type::Trigger, "SetTrigger"); i >= 0) values[i].flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParameterIndex(Named(name), Type::Trigger, "ResetTrigger"); i >= 0) values[i].flag = false;
}

void Animator::ResetTrigger(int nameHash) {
    if (int i = ParameterIndex(Hashed(nameHash), Type::Trigger, "ResetTrigger"); i >= 0)
        values[i].flag = false;
}

// Asks without logging a warning, and accepts a parameter of whatever type.
bool Animator::HasParameter(int nameHash) const {
    return data && data->FindParameter(nameHash) >= 0;
}

int Animator::parameterCount() const {
    return data ? static_cast<int>(data->parameters.size()) : 0;
}

// Needs controller data. An index outside the list throws std::out_of_range, a negative one too,
// since the cast makes it huge.
const AnimatorControllerParameter& Animator::GetParameter(int index) const {
    return data->parameters.at(static_cast<std::size_t>(index));
}
