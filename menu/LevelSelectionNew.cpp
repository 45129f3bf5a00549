#include "menu/LevelSelectionNew.h"

#include "platform/core/StaticReset.h"

int LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;

namespace {
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("LevelSelectionNew",
                           [] { LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT; }),
     true);
}  // namespace
