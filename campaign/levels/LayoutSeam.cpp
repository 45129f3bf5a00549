#include "campaign/levels/LayoutSeam.h"

#include "platform/core/StaticReset.h"

LayoutSeam::Builder LayoutSeam::buildLayout;

namespace {
// The "Game" scene's registration puts the authored layouts' builder back in.
const bool registered =
    (StaticReset::Register("LayoutSeam", [] { LayoutSeam::buildLayout = nullptr; }), true);
}  // namespace
