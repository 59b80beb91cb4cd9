#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

namespace pravelt_cli {

// Where the program's output goes.
class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

// Writes to a C stream (standard output).
class FileSink : public OutputSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  void Write(std::string_view bytes) override;

 private:
  std::FILE* file_;
};

// Discards everything (for measuring the cost of producing output).
class NullSink : public OutputSink {
 public:
  void Write(std::string_view) override {}
};

// Collects output in memory and hands it to the sink in large pieces, so a
// sweep of a million rows costs a few thousand writes. Numbers are written
// in the shortest form that reads back to the same double.
class OutputBuffer {
 public:
  explicit OutputBuffer(OutputSink& sink);
  ~OutputBuffer();
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void Append(std::string_view text);
  void Append(char c) {
    if (used_ == kCapacity) Flush();
    data_[used_++] = c;
  }
  // The shortest round-trip text of `value` ("1.5", "2e-05", "inf", "nan").
  void AppendNumber(double value);
  void Flush();

 private:
  static constexpr std::size_t kCapacity = 1 << 16;

  OutputSink& sink_;
  std::unique_ptr<char[]> data_;
  std::size_t used_ = 0;
};

}  // namespace pravelt_cli
