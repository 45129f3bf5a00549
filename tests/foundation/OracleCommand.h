#pragma once
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace foundation_test {

/// Runs a shell command and returns its standard output, or nullopt when it failed.
inline std::optional<std::string> RunCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    std::array<char, 512> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), read);
    if (pclose(pipe) != 0) return std::nullopt;
    return output;
}

/// True when the openssl command line tool can be run.
inline bool HasOpensslCommand() {
    return std::system("command -v openssl >/dev/null 2>&1") == 0;
}

}  // namespace foundation_test
