/*
 * Parses the command line, answers bad input, help and version requests itself, and otherwise
 * exits with RunProgram's result.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ProgramRun.h"
#include "platform/app/Application.h"

int main(int argc, char** argv) {
    // Skips argv[0], so an argc of 3 gives two arguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine options;
    std::string error;
    if (!CommandLine::Parse(args, options, error)) {
        std::fprintf(stderr, "offline-shooter: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", CommandLine::Usage().c_str());
        return 0;
    }
    // Help was tested first, so it wins when both are set.
    if (options.version) {
        std::printf("offline-shooter %s\n", Application::version().c_str());
        return 0;
    }
    return RunProgram(options);
}
