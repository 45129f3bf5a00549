#include "foundation/GameManagerStatic.h"

#include <memory>

#include "platform/core/StaticReset.h"

namespace {
std::unique_ptr<GameManagerStatic>& Held() {
    static std::unique_ptr<GameManagerStatic> held;
    return held;
}
}  // namespace

GameManagerStatic& GameManagerStatic::Instance() {
    if (!Held()) {
        Held() = std::make_unique<GameManagerStatic>();
        // A launch keeps the object to its end; each test is a launch of its own.
        StaticReset::Register("GameManagerStatic", [] { Held().reset(); });
    }
    return *Held();
}
