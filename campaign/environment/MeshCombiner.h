#pragma once
#include "platform/core/Behaviour.h"

namespace Environment {

/// Merges the meshes of its object and everything under it into one mesh on its own object when it
/// starts (the parts' objects are switched off), so a prop of many pieces is drawn as one.
class MeshCombiner : public Behaviour {
public:
    void Start() override;
};

}  // namespace Environment
