/*
 * Turns a data name into a parsed controller and shares it through a cache. Controller looks in
 * the cache, checks the name, then calls LoadFile, which reads the text and passes it to Parse.
 * Only successes are stored, so a failing name is tried and logged again on the next call. Clips
 * hands out a part of the same cached controller.
 */
#include "platform/animation/AnimationAssets.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorControllerParser.h"
#include "platform/app/BoundedFile.h"
#include "platform/app/Paths.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    // A function static runs once, so the reset is registered on the first use of the cache and
    // not again.
    static const bool registered = [] {
        StaticReset::Register("AnimationAssets", [] { AnimationAssets::ClearCache(); });
        return true;
    }();
    (void)registered;
    return cache;
}

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}
}  // namespace

std::shared_ptr<const AnimatorController> AnimationAssets::Parse(std::string_view jsonText, std::string name,
                                                                 std::string& error) {
    // With exceptions turned off, a syntax error comes back as a discarded value.
    nlohmann::json document = nlohmann::json::parse(jsonText, nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    return ParseAnimatorController(document, std::move(name), error);
}

std::shared_ptr<const AnimatorController> AnimationAssets::LoadFile(const std::string& path,
                                                                    std::string& error) {
    std::string text;
    if (!BoundedFile::ReadExisting(path, text, error)) {
        error = "cannot read " + path + ": " + error;
        return nullptr;
    }
    // Without a '/', npos + 1 wraps to 0 and the whole path is kept; "a/b/run.json" ends up as
    // "run".
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.rfind('.'));
    auto controller = Parse(text, name, error);
    if (!controller) error = path + ": " + error;
    return controller;
}

std::shared_ptr<const AnimatorController> AnimationAssets::Controller(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (!IsValidName(name)) {
        Debug::LogError("animator data name '" + std::string(name) + "' is not a valid data name");
        return nullptr;
    }
    std::string error;
    auto controller = LoadFile(Paths::AuthoredDataDir() + "/animators/" + std::string(name) + ".json", error);
    if (!controller) {
        Debug::LogError("animator data: " + error);
        return nullptr;
    }
    cache.emplace(std::string(name), controller);
    return controller;
}

std::shared_ptr<const AnimationClipLibrary> AnimationAssets::Clips(std::string_view name) {
    auto controller = Controller(name);
    if (!controller) return nullptr;
    // The pointer is to the inner library but the ownership is the controller's, so held clips
    // stay valid even after ClearCache.
    return std::shared_ptr<const AnimationClipLibrary>(controller, &controller->library);
}

// Each '/' needs a non-empty part on both sides: "a/b" passes, while "/a", "a//b" and "a/" fail.
// Dots are refused, which rules out "..".
bool AnimationAssets::IsValidName(std::string_view name) {
    if (name.empty()) return false;
    std::size_t partLength = 0;
    for (char c : name) {
        if (c == '/') {
            if (partLength == 0) return false;
            partLength = 0;
        } else if (IsNameCharacter(c)) {
            ++partLength;
        } else {
            return false;
        }
    }
    return partLength > 0;
}

void AnimationAssets::ClearCache() {
    Cache().clear();
}
