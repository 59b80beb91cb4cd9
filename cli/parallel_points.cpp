#include "cli/parallel_points.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace pravelt_cli {
namespace {

// Points per block. A block's results (about 90 bytes a point) fit a pipe of
// the default size, so a worker can run a block or more ahead of the reader.
constexpr std::size_t kBlockPoints = 512;
// The pipe size asked for, so that workers can run several blocks ahead.
constexpr int kPipeBytes = 1 << 20;
// Exit codes of a worker: its results could not be written, or computing
// them raised an exception.
constexpr int kWorkerWriteFailed = 3;
constexpr int kWorkerComputeFailed = 4;

static_assert(std::is_trivially_copyable_v<LineResults>);

struct Worker {
  pid_t pid = -1;
  int fd = -1;  // the read end of its pipe
};

std::size_t BlockCount(std::size_t count) { return (count + kBlockPoints - 1) / kBlockPoints; }

// The results of one point as bytes: the success flag, the results, the
// message's length and its bytes.
void AppendResult(std::string& bytes, const PointResult& result) {
  bytes += static_cast<char>(result.outcome.ok ? 1 : 0);
  bytes.append(reinterpret_cast<const char*>(&result.results), sizeof result.results);
  const auto length = static_cast<std::uint32_t>(result.outcome.message.size());
  bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
  bytes += result.outcome.message;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Runs in the child: computes the worker's blocks and ends the process
// without returning, so nothing of the parent (buffered output, destructors)
// runs twice.
[[noreturn]] void RunWorker(std::size_t first, std::size_t stride, std::size_t count, int fd,
                            const std::function<PointResult(std::size_t)>& compute) {
  std::string bytes;
  try {
    for (std::size_t block = first; block < BlockCount(count); block += stride) {
      bytes.clear();
      const std::size_t end = std::min(count, (block + 1) * kBlockPoints);
      for (std::size_t index = block * kBlockPoints; index < end; ++index) {
        AppendResult(bytes, compute(index));
      }
      if (!WriteAll(fd, bytes)) _exit(kWorkerWriteFailed);
    }
  } catch (...) {
    _exit(kWorkerComputeFailed);
  }
  _exit(0);
}

// Reads exactly `size` bytes; false at the end of the stream or on an error.
class PipeReader {
 public:
  explicit PipeReader(int fd) : fd_(fd) {}

  bool Read(void* target, std::size_t size) {
    auto* out = static_cast<char*>(target);
    while (size > 0) {
      if (begin_ == end_ && !Fill()) return false;
      const std::size_t n = std::min(size, end_ - begin_);
      std::memcpy(out, buffer_.data() + begin_, n);
      begin_ += n;
      out += n;
      size -= n;
    }
    return true;
  }

 private:
  bool Fill() {
    for (;;) {
      const ssize_t n = read(fd_, buffer_.data(), buffer_.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      begin_ = 0;
      end_ = static_cast<std::size_t>(n);
      return true;
    }
  }

  int fd_;
  std::vector<char> buffer_ = std::vector<char>(1 << 16);
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

bool ReadResult(PipeReader& reader, PointResult& result) {
  char ok = 0;
  std::uint32_t length = 0;
  if (!reader.Read(&ok, 1) || !reader.Read(&result.results, sizeof result.results) ||
      !reader.Read(&length, sizeof length)) {
    return false;
  }
  result.outcome.ok = ok != 0;
  result.outcome.message.resize(length);
  return length == 0 || reader.Read(result.outcome.message.data(), length);
}

std::string EndText(int status) {
  if (WIFSIGNALED(status)) {
    return "was ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
           strsignal(WTERMSIG(status)) + ")";
  }
  if (WIFEXITED(status)) {
    switch (WEXITSTATUS(status)) {
      case kWorkerWriteFailed: return "could not hand over its results";
      case kWorkerComputeFailed: return "failed while computing";
      default: return "ended with exit code " + std::to_string(WEXITSTATUS(status));
    }
  }
  return "ended early";
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// Stops and reaps every worker that is still running.
void StopWorkers(std::vector<Worker>& workers) {
  for (Worker& worker : workers) {
    if (worker.fd >= 0) close(worker.fd);
    worker.fd = -1;
    if (worker.pid > 0) {
      kill(worker.pid, SIGKILL);
      WaitFor(worker.pid);
      worker.pid = -1;
    }
  }
}

std::vector<Worker> StartWorkers(std::size_t count, std::size_t jobs,
                                 const std::function<PointResult(std::size_t)>& compute) {
  std::vector<Worker> workers;
  for (std::size_t k = 0; k < jobs; ++k) {
    int ends[2];
    if (pipe(ends) != 0) {
      StopWorkers(workers);
      throw WorkerFailure(std::string("cannot create a pipe for a worker process: ") +
                          std::strerror(errno));
    }
    fcntl(ends[0], F_SETPIPE_SZ, kPipeBytes);  // a larger pipe only helps; failing is harmless
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
      // A worker whose reader is gone has nobody to compute for.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(kWorkerWriteFailed);
      close(ends[0]);
      for (const Worker& earlier : workers) close(earlier.fd);
      RunWorker(k, jobs, count, ends[1], compute);
    }
    close(ends[1]);
    if (pid < 0) {
      close(ends[0]);
      StopWorkers(workers);
      throw WorkerFailure(std::string("cannot start a worker process: ") + std::strerror(errno));
    }
    workers.push_back({pid, ends[0]});
  }
  return workers;
}

void ComputeHere(std::size_t count, const std::function<PointResult(std::size_t)>& compute,
                 const std::function<void(std::size_t, const PointResult&)>& consume) {
  for (std::size_t index = 0; index < count; ++index) consume(index, compute(index));
}

}  // namespace

unsigned MachineJobs() {
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 1 ? static_cast<unsigned>(online) : 1u;
}

void ComputeInOrder(std::size_t count, unsigned jobs,
                    const std::function<PointResult(std::size_t)>& compute,
                    const std::function<void(std::size_t, const PointResult&)>& consume) {
  const std::size_t workerCount = std::min<std::size_t>(jobs, BlockCount(count));
  if (workerCount <= 1) {
    ComputeHere(count, compute, consume);
    return;
  }

  std::vector<Worker> workers = StartWorkers(count, workerCount, compute);
  std::vector<PipeReader> readers;
  for (const Worker& worker : workers) readers.emplace_back(worker.fd);
  PointResult result;
  try {
    for (std::size_t index = 0; index < count; ++index) {
      const std::size_t k = (index / kBlockPoints) % workerCount;
      if (!ReadResult(readers[k], result)) {
        close(workers[k].fd);
        workers[k].fd = -1;
        const int status = WaitFor(workers[k].pid);
        workers[k].pid = -1;
        StopWorkers(workers);
        throw WorkerFailure("the worker process computing point " + std::to_string(index + 1) +
                            " " + EndText(status) + "; the output stops before that point");
      }
      consume(index, result);
    }
  } catch (...) {
    StopWorkers(workers);
    throw;
  }
  for (Worker& worker : workers) {
    close(worker.fd);
    worker.fd = -1;
    const int status = WaitFor(worker.pid);
    worker.pid = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      throw WorkerFailure("a worker process " + EndText(status) + " after its last point");
    }
  }
}

}  // namespace pravelt_cli
