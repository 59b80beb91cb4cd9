#include "calculator/boards/shard.h"

#include <algorithm>
#include <charconv>

namespace linecalc {
namespace {

constexpr std::size_t kMaxParts = 1000000;

std::optional<std::size_t> Whole(std::string_view text) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

IndexRange ShardRange(std::size_t count, const Shard& shard) {
  const std::size_t base = count / shard.parts;
  const std::size_t extra = count % shard.parts;
  const std::size_t k = shard.part - 1;
  const std::size_t begin = k * base + std::min(k, extra);
  return {begin, begin + base + (k < extra ? 1 : 0)};
}

std::optional<Shard> ParseShard(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::optional<std::size_t> part = Whole(text.substr(0, slash));
  const std::optional<std::size_t> parts = Whole(text.substr(slash + 1));
  if (!part || !parts || *part < 1 || *part > *parts || *parts > kMaxParts) return std::nullopt;
  return Shard{*part, *parts};
}

}  // namespace linecalc
