#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "calculator/boards/shard.h"

namespace pravelt_cli {

// Adds --shard I/N to a command whose rows can be split into parts.
void AddShardOption(CLI::App& command, std::string& text, const char* help);

// The shard of the --shard text: the whole run for "", else "I/N"; any other
// text is a UsageError.
linecalc::Shard ReadShardOption(const std::string& text);

}  // namespace pravelt_cli
