#include "platform/render/RenderRegistry.h"

#include "platform/core/StaticReset.h"

namespace {
std::vector<Camera*> cameras;
std::vector<Light*> lights;
std::vector<Renderer*> renderers;

// The lists empty themselves as components are disabled; the reset only guards against a test that
// ended mid-frame.
const bool registered = [] {
    StaticReset::Register("RenderRegistry", [] {
        cameras.clear();
        lights.clear();
        renderers.clear();
    });
    return true;
}();
}  // namespace

std::vector<Camera*>& RenderRegistry::Cameras() {
    return cameras;
}
std::vector<Light*>& RenderRegistry::Lights() {
    return lights;
}
std::vector<Renderer*>& RenderRegistry::Renderers() {
    return renderers;
}
