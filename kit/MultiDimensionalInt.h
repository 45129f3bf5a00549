#pragma once
#include <string>
#include <vector>

/// One wave of the kit's wave survival; entry i is for spawner i.
struct MultiDimensionalInt {
    /// Characters the spawner makes in this wave.
    std::vector<int> NpcCounts;
    /// Characters of the spawner alive at once.
    std::vector<int> NpcLoads;
    /// Seconds between the spawner's characters.
    std::vector<float> NpcDelay;
    /// The character templates, by name.
    std::vector<std::string> NpcTypes;
};
