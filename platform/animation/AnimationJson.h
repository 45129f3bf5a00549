#pragma once
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorController.h"

// Reading helpers shared by the animator data parsers (not for game code).
namespace animation_json {
using nlohmann::json;

/// A fault in animator data; the message names where.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Runs `body`, putting `where` in front of any error it reports.
template <class F>
void InContext(const std::string& where, F&& body) {
    try {
        body();
    } catch (const ParseError& e) {
        throw ParseError(where + ": " + e.what());
    }
}

/// Text in single quotes, for messages.
std::string Quoted(std::string_view text);
/// Refuses keys outside `allowed` (misspelt keys are reported rather than ignored).
void CheckKeys(const json& object, std::initializer_list<std::string_view> allowed);
/// A key that must be present.
const json& Required(const json& object, const char* key);
/// An array, or an empty one when the key is absent.
const json& ArrayOrEmpty(const json& object, const char* key);
/// A number, or `fallback` when absent.
float Number(const json& object, const char* key, float fallback);
/// A bool, or `fallback` when absent.
bool Flag(const json& object, const char* key, bool fallback);
/// A non-empty string.
std::string Text(const json& value, const char* what);

/// Reads one clip into the library (curves, events, root motion).
void ReadClip(const json& item, AnimationClipLibrary& library);
}  // namespace animation_json
