/*
 * Keeps named reset functions in one list and runs them after the engine's four fixed resets.
 */
#include "platform/core/StaticReset.h"

#include <utility>

#include "platform/app/Application.h"
#include "platform/core/NamedList.h"
#include "platform/math/Random.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"

namespace {
NamedList<std::function<void()>>& Entries() {
    // Built on first use, so static initialisers elsewhere can already register.
    static NamedList<std::function<void()>> list;
    return list;
}
}  // namespace

void StaticReset::Register(const std::string& name, std::function<void()> reset) {
    Entries().Set(name, std::move(reset));
}

void StaticReset::ResetAll() {
    Time::Reset();
    Random::Reset();
    Application::Reset();
    PlayerPrefs::Reset();
    // A reset must not register a new name: growing the vector would invalidate this loop.
    for (auto& entry : Entries())
        entry.second();
}
