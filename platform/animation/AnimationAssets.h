#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"

/// Loads animator data from the authored data folder (animators/<name>.json) and keeps each file once.
class AnimationAssets {
public:
    /// Parses a controller from JSON text; nullptr with `error` set when the data is wrong.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view jsonText, std::string name,
                                                           std::string& error);
    /// Reads and parses one file; nullptr with `error` set when it cannot be read or is wrong.
    static std::shared_ptr<const AnimatorController> LoadFile(const std::string& path, std::string& error);
    /// The controller of animators/<name>.json, loaded on first use and then shared; nullptr (with the
    /// error logged) when the name is malformed or the file is missing or wrong.
    static std::shared_ptr<const AnimatorController> Controller(std::string_view name);
    /// The clips of that same file, for the single-clip player (kept alive with their controller).
    static std::shared_ptr<const AnimationClipLibrary> Clips(std::string_view name);
    /// A data name is parts of letters, digits, '_' and '-' joined by '/': never a way out of the folder.
    static bool IsValidName(std::string_view name);
    /// Forgets every loaded file (the test world does this between tests).
    static void ClearCache();
};
