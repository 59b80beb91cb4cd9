#include "cli/parallel_points.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

namespace pravelt_cli {
namespace {

// A point whose results and message depend on its index alone.
PointResult Point(std::size_t index) {
  PointResult point;
  point.results.z0 = static_cast<double>(index) * 0.1;
  point.results.loss = 1.0 / (1.0 + static_cast<double>(index));
  point.outcome.ok = index % 7 != 3;
  if (!point.outcome.ok) point.outcome.message = "refused " + std::to_string(index);
  return point;
}

struct Seen {
  std::vector<std::size_t> indices;
  std::vector<double> values;
  std::vector<std::string> messages;
};

Seen Collect(std::size_t count, unsigned jobs, const std::function<PointResult(std::size_t)>& f) {
  Seen seen;
  ComputeInOrder(count, jobs, f, [&seen](std::size_t index, const PointResult& point) {
    seen.indices.push_back(index);
    seen.values.push_back(point.results.z0 + point.results.loss);
    seen.messages.push_back(point.outcome.ok ? "" : point.outcome.message);
  });
  return seen;
}

TEST(ParallelPointsTest, WorkersHandOverEveryPointInOrder) {
  // Counts below one block, at block edges and with a ragged last block.
  for (const std::size_t count : {0u, 1u, 511u, 512u, 513u, 5000u}) {
    SCOPED_TRACE(count);
    const Seen serial = Collect(count, 1, Point);
    ASSERT_EQ(serial.indices.size(), count);
    for (const unsigned jobs : {2u, 3u, 16u}) {
      const Seen parallel = Collect(count, jobs, Point);
      EXPECT_EQ(parallel.indices, serial.indices);
      EXPECT_EQ(parallel.values, serial.values);
      EXPECT_EQ(parallel.messages, serial.messages);
    }
  }
}

TEST(ParallelPointsTest, AWorkerThatDiesIsAnErrorNeverAGap) {
  const auto crashing = [](std::size_t index) {
    if (index == 1500) std::raise(SIGKILL);
    return Point(index);
  };
  Seen seen;
  try {
    ComputeInOrder(4000, 3, crashing, [&seen](std::size_t index, const PointResult&) {
      seen.indices.push_back(index);
    });
    FAIL() << "no WorkerFailure";
  } catch (const WorkerFailure& failure) {
    // Point 1500 lies in the third block (1024 to 1535): the points before
    // it arrive, none after.
    EXPECT_NE(std::string(failure.what()).find("point 1025 was ended by signal 9"),
              std::string::npos)
        << failure.what();
  }
  ASSERT_EQ(seen.indices.size(), 1024u);
  EXPECT_EQ(seen.indices.back(), 1023u);
}

TEST(ParallelPointsTest, AnExceptionInAWorkerIsReported) {
  const auto throwing = [](std::size_t index) {
    if (index == 700) throw std::runtime_error("bad point");
    return Point(index);
  };
  EXPECT_THROW(Collect(2000, 2, throwing), WorkerFailure);
}

}  // namespace
}  // namespace pravelt_cli
