#include "platform/core/StaticReset.h"

#include <utility>
#include <vector>

#include "platform/app/Application.h"
#include "platform/math/Random.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"

namespace {
std::vector<std::pair<std::string, std::function<void()>>>& Entries() {
    static std::vector<std::pair<std::string, std::function<void()>>> entries;
    return entries;
}
}  // namespace

void StaticReset::Register(const std::string& name, std::function<void()> reset) {
    for (auto& entry : Entries()) {
        if (entry.first == name) {
            entry.second = std::move(reset);
            return;
        }
    }
    Entries().emplace_back(name, std::move(reset));
}

void StaticReset::ResetAll() {
    Time::Reset();
    Random::Reset();
    Application::Reset();
    PlayerPrefs::Reset();
    for (auto& entry : Entries())
        entry.second();
}
