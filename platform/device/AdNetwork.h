#pragma once
#include <cstdint>
#include <string>

/// How ad requests fare on the device's network: the share of requests that fill, how long a load takes,
/// how long a full-screen ad plays and what one impression pays. A device profile sets them; the local ad
/// service reads them at each request, so one run can be replayed exactly.
struct AdNetwork {
    /// Requests that fill, in per cent (0 to 100).
    static int fillPercent;
    /// Real seconds from a load request to its answer.
    static double loadSeconds;
    /// Real seconds a full-screen ad plays before it closes by itself.
    static double showSeconds;
    /// What one impression pays, in micro-units of the currency.
    static std::int64_t revenueMicros;
    /// The currency of that pay, as an ISO 4217 code.
    static std::string currencyCode;

    /// Back to the defaults: every request fills after 1 s, ads play 5 s and pay 1500 micros in USD.
    static void Reset();
};
