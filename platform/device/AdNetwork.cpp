#include "platform/device/AdNetwork.h"

#include "platform/core/StaticReset.h"

int AdNetwork::fillPercent = 100;
double AdNetwork::loadSeconds = 1.0;
double AdNetwork::showSeconds = 5.0;
std::int64_t AdNetwork::revenueMicros = 1500;
std::string AdNetwork::currencyCode = "USD";

namespace {
// A test that runs as a profile with poor fill must not leave it to the next one.
[[maybe_unused]] const bool kRegistered = (StaticReset::Register("AdNetwork", &AdNetwork::Reset), true);
}  // namespace

void AdNetwork::Reset() {
    fillPercent = 100;
    loadSeconds = 1.0;
    showSeconds = 5.0;
    revenueMicros = 1500;
    currencyCode = "USD";
}
