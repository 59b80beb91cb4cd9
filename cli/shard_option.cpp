/*
 * Registers --shard as plain text and converts it when the command runs, so a malformed value is
 * reported as a UsageError that quotes the text in printable form.
 */
#include "cli/shard_option.h"

#include "cli/quantity_text.h"
#include "cli/usage_error.h"

namespace pravelt_cli {

void AddShardOption(CLI::App& command, std::string& text, const char* help) {
  command.add_option("--shard", text, help);
}

linecalc::Shard ReadShardOption(const std::string& text) {
  if (text.empty()) return {};
  const std::optional<linecalc::Shard> shard = linecalc::ParseShard(text);
  if (!shard) {
    throw UsageError("--shard: expected I/N with 1 <= I <= N <= 1000000, found \"" +
                     Printable(text) + "\"");
  }
  return *shard;
}

}  // namespace pravelt_cli
