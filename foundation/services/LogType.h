#pragma once

/// The two kinds of line a service wrapper's debug log writes.
enum class LogType { msg = 0, Error = 1 };
