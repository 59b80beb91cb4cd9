#include "calculator/boards/ordered_threads.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace linecalc {

void RunOnThreads(std::size_t count, unsigned threads,
                  const std::function<void(std::size_t)>& run) {
  std::vector<std::exception_ptr> failures(count);
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t index = next++; index < count; index = next++) {
      try {
        run(index);
      } catch (...) {
        failures[index] = std::current_exception();
      }
    }
  };
  const std::size_t workers = std::min<std::size_t>(std::max(threads, 1U), count);
  std::vector<std::jthread> pool;
  for (std::size_t k = 1; k < workers; ++k) pool.emplace_back(work);
  work();
  pool.clear();  // joins
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

std::vector<double> ComputeOnThreads(std::size_t count, unsigned threads,
                                     const std::function<double(std::size_t)>& compute) {
  std::vector<double> results(count);
  RunOnThreads(count, threads, [&](std::size_t index) { results[index] = compute(index); });
  return results;
}

unsigned ProcessorCount() { return std::max(std::thread::hardware_concurrency(), 1U); }

}  // namespace linecalc
