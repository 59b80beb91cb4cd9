/*
 * Collects text and numbers in one fixed block and passes them to a sink in the order they were
 * appended, when room runs short, on a flush or at destruction.
 */
#include "cli/output_buffer.h"

#include <charconv>
#include <cstring>

namespace pravelt_cli {
namespace {

// More than the longest shortest-form double ("-2.2250738585072014e-308").
constexpr std::size_t kMaxNumberLength = 32;

}  // namespace

void FileSink::Write(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), file_); }

OutputBuffer::OutputBuffer(OutputSink& sink)
    : sink_(sink), data_(std::make_unique<char[]>(kCapacity)) {}

// Writes out what is still held, so the sink must outlive the buffer.
OutputBuffer::~OutputBuffer() { Flush(); }

void OutputBuffer::Append(std::string_view text) {
  if (text.empty()) return;  // an empty view may have no data pointer at all
  if (text.size() > kCapacity - used_) {
    // Flushing first keeps the order, also for a text larger than the whole block, which then goes
    // straight to the sink.
    Flush();
    if (text.size() > kCapacity) {
      sink_.Write(text);
      return;
    }
  }
  std::memcpy(data_.get() + used_, text.data(), text.size());
  used_ += text.size();
}

void OutputBuffer::AppendNumber(double value) {
  // Making room for the longest number beforehand means the conversion cannot run out of space.
  if (kCapacity - used_ < kMaxNumberLength) Flush();
  char* const start = data_.get() + used_;
  const std::to_chars_result result = std::to_chars(start, start + kMaxNumberLength, value);
  used_ += static_cast<std::size_t>(result.ptr - start);
}

void OutputBuffer::Flush() {
  if (used_ == 0) return;
  sink_.Write(std::string_view(data_.get(), used_));
  used_ = 0;
}

}  // namespace pravelt_cli
