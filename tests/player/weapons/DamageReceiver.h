#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

// Internal linkage, so each test file has its own copy.
namespace {

/// Stands in for whatever takes damage in the world: records each "ApplyDamage" it is sent.
class DamageReceiver : public Behaviour {
public:
    std::vector<float> taken;
    const MessageTable& Messages() const override {
        static const MessageTable table(Behaviour::Messages(),
                                        {MessageEntry::Of("ApplyDamage", &DamageReceiver::ApplyDamage)});
        return table;
    }
    void ApplyDamage(float damage) { taken.push_back(damage); }
};

}  // namespace
