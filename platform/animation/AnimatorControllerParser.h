#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/AnimatorController.h"

/// Builds a controller from its JSON document (format: docs/data-animators.md). Returns nullptr with
/// `error` naming the faulty element when the data is wrong; nothing half-built escapes.
std::shared_ptr<AnimatorController> ParseAnimatorController(const nlohmann::json& document, std::string name,
                                                            std::string& error);
