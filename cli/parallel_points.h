#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>

#include "cli/line_request.h"

namespace pravelt_cli {

// The outcome of one point of a sweep or batch.
struct PointResult {
  LineOutcome outcome;
  LineResults results;
};

// A worker process that ended before handing over all its points: it
// crashed, was killed, or could not write its results. The text names the
// points lost and why.
class WorkerFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The number of processors of the machine that are online (at least 1).
unsigned MachineJobs();

// Computes `compute(index)` for every index from 0 to count - 1 and hands
// each result to `consume` in index order, in this process.
//
// With more than one job the points go to worker processes: the engine keeps
// one process-wide error text and may not be called from two threads, but
// each process has its own. The points are cut into blocks; worker k
// computes blocks k, k + jobs, k + 2 jobs, ... and sends the results through
// a pipe, and this process reads the blocks in turn, so the results reach
// `consume` in the same order, with the same values, as with one job, while
// at most a few blocks per worker wait in memory. A worker that ends early
// raises WorkerFailure after the remaining workers are stopped.
void ComputeInOrder(std::size_t count, unsigned jobs,
                    const std::function<PointResult(std::size_t)>& compute,
                    const std::function<void(std::size_t, const PointResult&)>& consume);

}  // namespace pravelt_cli
