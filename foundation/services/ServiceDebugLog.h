#pragma once
#include <string_view>

#include "foundation/services/LogType.h"
#include "platform/core/Log.h"

/// Writes one line of a service wrapper's debug log, stamped with the real-time clock, so a run's log
/// shows when each start-up step happened.
void WriteServiceLog(const Logger& logger, LogType logType, std::string_view message);
