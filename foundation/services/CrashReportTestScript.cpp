/*
 * Throws a std::runtime_error on demand, and enters the throwing method in the message table so
 * that it can be reached by name.
 */
#include "foundation/services/CrashReportTestScript.h"

#include <stdexcept>

void CrashReportTestScript::Send_FakeCrashReport() {
    throw std::runtime_error("Test Exception please ignore");
}

const MessageTable& CrashReportTestScript::Messages() const {
    static const MessageTable table(
        Behaviour::Messages(),
        {MessageEntry::Of("Send_FakeCrashReport", &CrashReportTestScript::Send_FakeCrashReport)});
    return table;
}
