#pragma once
#include "app/CommandLine.h"

/// Runs the game as the options say; returns the process exit code.
int RunProgram(const CommandLine& options);
