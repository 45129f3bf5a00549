#pragma once
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/ProcessRun.h"

namespace foundation_test {

/// Runs a shell command and returns its standard output, or nullopt when it failed.
inline std::optional<std::string> RunCommand(const std::string& command) {
    ProcessRun run = RunShell(command, false);
    if (run.exitCode != 0) return std::nullopt;
    return run.output;
}

/// Lower-case hexadecimal of a digest, as the openssl command line takes a key.
template <class Bytes>
std::string HexOf(const Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

/// True when the openssl command line tool can be run.
inline bool HasOpensslCommand() {
    return std::system("command -v openssl >/dev/null 2>&1") == 0;
}

}  // namespace foundation_test
