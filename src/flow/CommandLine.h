#pragma once
// The program's command line: the game takes no arguments besides --help and --version.
#include <cstdio>

namespace flow {

enum class CommandLineAction { Play, Exit };

// Reads the arguments. --help and --version print to `out` and ask for an exit with
// code 0; anything else is reported on `err` and asks for an exit with code 2.
struct CommandLineResult {
    CommandLineAction Action = CommandLineAction::Play;
    int ExitCode = 0;
};
CommandLineResult ReadCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

} // namespace flow
