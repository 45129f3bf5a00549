/*
 * Checked reads from parsed JSON that turn a wrong shape into a ParseError, so that InContext,
 * which catches only that type, can prefix where the fault lies.
 */
#include <algorithm>

#include "platform/animation/AnimationJson.h"

namespace animation_json {

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

void CheckKeys(const json& object, std::initializer_list<std::string_view> allowed) {
    if (!object.is_object()) throw ParseError("expected an object");
    for (const auto& item : object.items())
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end())
            throw ParseError("unknown key " + Quoted(item.key()));
}

// The result refers into `object`, which must outlive it.
const json& Required(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) throw ParseError(std::string("missing ") + Quoted(key));
    return *it;
}

const json& ArrayOrEmpty(const json& object, const char* key) {
    // Static, so the returned reference stays valid after the call. A key present with null does
    // not count as absent and is refused below.
    static const json empty = json::array();
    auto it = object.find(key);
    if (it == object.end()) return empty;
    if (!it->is_array()) throw ParseError(Quoted(key) + " must be an array");
    return *it;
}

float Number(const json& object, const char* key, float fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // Integers pass as well as fractions, but a quoted "1" does not.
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
    // The type is tested first because get<std::string>() on another type throws the library's own
    // error, not a ParseError.
    if (!value.is_string() || value.get<std::string>().empty())
        throw ParseError(std::string(what) + " must be a non-empty string");
    return value.get<std::string>();
}

}  // namespace animation_json
