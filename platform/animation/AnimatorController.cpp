/*
 * Looks up states, parameters and layers and gives an index, or -1 when there is no match. States
 * and layers are scanned in order, while parameters go through a sorted table, so FindParameter
 * finds nothing until IndexParameters has run.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>

int AnimatorLayer::FindState(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
    auto it = std::lower_bound(parameterIndex.begin(), parameterIndex.end(), nameHash,
                               [](const std::pair<int, int>& entry, int hash) { return entry.first < hash; });
    return it != parameterIndex.end() && it->first == nameHash ? it->second : -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

// Clears the table first, so a second call rebuilds it instead of adding every parameter twice.
void AnimatorController::IndexParameters() {
    parameterIndex.clear();
    for (std::size_t i = 0; i < parameters.size(); ++i)
        parameterIndex.emplace_back(parameters[i].nameHash, static_cast<int>(i));
    std::sort(parameterIndex.begin(), parameterIndex.end());
}
