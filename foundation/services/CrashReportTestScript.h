#pragma once
#include "platform/core/Behaviour.h"

/// A test component that throws on purpose, to see a report arrive; nothing in the game calls it.
class CrashReportTestScript : public Behaviour {
public:
    /// Throws an exception with the message "Test Exception please ignore".
    void Send_FakeCrashReport();
    const MessageTable& Messages() const override;
};
