#pragma once
#include <string>

/// What a command printed (standard output and errors together) and how it ended.
struct ProcessRun {
    std::string output;
    /// The exit code, or -1 when the command could not run or was killed.
    int exitCode = -1;
};

/// Runs a shell command with its standard input closed, capturing its output (and its errors too,
/// unless `withErrors` is false).
ProcessRun RunShell(const std::string& command, bool withErrors = true);
/// The path of the built program.
std::string ProgramPath();
/// Runs the built program with these arguments as CI does: no display, standard input closed.
ProcessRun RunGame(const std::string& args);
