/*
 * Runs shell commands through a pipe and gathers what they print; the game's runs take the same
 * path, with the display variables removed.
 */
#include "tests/support/ProcessRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>

ProcessRun RunShell(const std::string& command, bool withErrors) {
    ProcessRun run;
    // The parentheses make the redirections cover a compound command whole: "a; b" becomes "(a; b)
    // </dev/null 2>&1".
    std::string full = "(" + command + ") </dev/null" + (withErrors ? " 2>&1" : "");
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), read);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string ProgramPath() {
    const char* binaryDir = std::getenv("OS_TEST_BINARY_DIR");
    return std::string(binaryDir ? binaryDir : ".") + "/offline-shooter";
}

ProcessRun RunGame(const std::string& args) {
    return RunShell("env -u DISPLAY -u WAYLAND_DISPLAY " + ProgramPath() + " " + args);
}
