/*
 * Turns an authored link into mesh builder input by reading the positions of its two ends; a
 * missing end leaves `out` untouched.
 */
#include "platform/navigation/OffMeshLink.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

bool OffMeshLink::ToBuildLink(NavMeshBuildLink& out) const {
    if (!startTransform || !endTransform) {
        Debug::LogWarning("off-mesh link on '" + name() + "' lacks an end and is left out of the mesh");
        return false;
    }
    out.start = startTransform->position();
    out.end = endTransform->position();
    out.bidirectional = biDirectional;
    return true;
}
