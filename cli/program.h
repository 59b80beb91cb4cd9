#pragma once

namespace pravelt_cli {

// Runs the command line and returns the exit code: kExitSuccess,
// kExitEngineFailure or kExitUsage.
int RunProgram(int argc, char** argv);

}  // namespace pravelt_cli
