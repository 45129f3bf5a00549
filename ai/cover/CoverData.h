#pragma once
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace CombatAI {

class CoverNodeScript;

/// The answer of a cover search: where to hide, where to fire from, and the node when it is one.
struct CoverData {
    CoverData() = default;
    CoverData(const Vector3& hidingPosition, const Vector3& firingPosition, bool foundCover,
              bool isDynamicCover, Ref<CoverNodeScript> coverNodeScript)
        : foundCover(foundCover),
          hidingPosition(hidingPosition),
          firingPosition(firingPosition),
          isDynamicCover(isDynamicCover),
          coverNodeScript(coverNodeScript) {}

    bool foundCover = false;
    Vector3 hidingPosition;
    Vector3 firingPosition;
    bool isDynamicCover = false;
    Ref<CoverNodeScript> coverNodeScript;
};

}  // namespace CombatAI
