#include "cli/output_buffer.h"

#include <charconv>
#include <cstddef>

namespace pravelt_cli {
namespace {

// Output is handed on when this much has collected.
constexpr std::size_t kFlushSize = 1 << 16;
// More than the longest shortest-form double ("-2.2250738585072014e-308").
constexpr std::size_t kMaxNumberLength = 32;

}  // namespace

void FileSink::Write(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), file_);
}

OutputBuffer::OutputBuffer(OutputSink& sink) : sink_(sink) {
  buffer_.reserve(kFlushSize + kMaxNumberLength);
}

OutputBuffer::~OutputBuffer() { Flush(); }

void OutputBuffer::Append(std::string_view text) {
  buffer_.append(text);
  FlushIfFull();
}

void OutputBuffer::Append(char c) {
  buffer_.push_back(c);
  FlushIfFull();
}

void OutputBuffer::AppendNumber(double value) {
  const std::size_t used = buffer_.size();
  buffer_.resize(used + kMaxNumberLength);
  char* const start = buffer_.data() + used;
  const std::to_chars_result result = std::to_chars(start, start + kMaxNumberLength, value);
  buffer_.resize(used + static_cast<std::size_t>(result.ptr - start));
  FlushIfFull();
}

void OutputBuffer::Flush() {
  if (buffer_.empty()) return;
  sink_.Write(buffer_);
  buffer_.clear();
}

void OutputBuffer::FlushIfFull() {
  if (buffer_.size() >= kFlushSize) Flush();
}

}  // namespace pravelt_cli
