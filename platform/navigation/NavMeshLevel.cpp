#include "platform/navigation/NavMeshLevel.h"

#include "platform/navigation/NavigationRuntime.h"

void NavMeshLevel::Awake() {
    // Attaching now puts the build in this very load's listeners, ahead of every Start.
    NavigationRuntime::Attach();
}
