#pragma once

#include <cstdio>
#include <stdexcept>

namespace pravelt_cli {

// A command line that cannot be carried out as written: an unknown line type
// or unit, a bad number, a missing or misplaced option. The program names
// what is wrong and exits with kExitUsage.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Exit codes of the program.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitEngineFailure = 1;  // the engine refused or failed a case
inline constexpr int kExitUsage = 2;          // the command line or the batch header is wrong

// Writes "pravelt: <message>" to standard error; returns `exitCode`.
inline int ReportError(const char* message, int exitCode) {
  std::fprintf(stderr, "pravelt: %s\n", message);
  return exitCode;
}

}  // namespace pravelt_cli
