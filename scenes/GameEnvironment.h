#pragma once

/// The Game scene's environment controller and the effects it keeps on phones with memory to spare.
namespace GameEnvironment {
/// Builds "Environment" with its `EnvironmentScript` and the "Environment Effects" it switches on or
/// removes by the device's memory.
void Build();
}  // namespace GameEnvironment
