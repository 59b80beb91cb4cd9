#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace linecalc {

// Part `part` (1-based) of `parts` of a run; the parts are disjoint and, in
// order, cover the run.
struct Shard {
  std::size_t part = 1;
  std::size_t parts = 1;
};

// The indices [begin, end) of `count` that a shard computes: consecutive
// blocks whose sizes differ by at most one, the larger ones first.
struct IndexRange {
  std::size_t begin = 0;
  std::size_t end = 0;
};
IndexRange ShardRange(std::size_t count, const Shard& shard);

// Reads "I/N" (1 <= I <= N <= 1000000); nothing for any other text.
std::optional<Shard> ParseShard(std::string_view text);

}  // namespace linecalc
