#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace linecalc {

// Computes `compute(index)` for every index from 0 to count - 1 on up to
// `threads` threads and returns the results in index order: the same values
// as on one thread, since each result depends on its index alone. An
// exception of any index is rethrown, the lowest index's first, after all
// threads end.
std::vector<double> ComputeOnThreads(std::size_t count, unsigned threads,
                                     const std::function<double(std::size_t)>& compute);

// Calls `run(index)` for every index from 0 to count - 1 on up to `threads`
// threads; each call must write only its own index's results. Exceptions as
// above.
void RunOnThreads(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& run);

// The number of processors online, at least 1.
unsigned ProcessorCount();

}  // namespace linecalc
