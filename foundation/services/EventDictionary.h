#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

/// A value of an analytics event's map: text, a whole number, a decimal number or a switch.
using EventValue = std::variant<std::string, std::int64_t, double, bool>;
/// The named values of an event, in the order given (the order the parameters are sent in).
using EventDictionary = std::vector<std::pair<std::string, EventValue>>;

/// The value's text as an event parameter carries it ("5", "0.25", "True").
std::string EventValueText(const EventValue& value);
