/*
 * Accepts a column of one value or of one per point: for 5 points, sizes 1 and 5 pass while 0 and
 * 3 throw.
 */
#include "python/src/arrays.h"

#include <stdexcept>

namespace pravelt_python {

void CheckColumnSize(const std::string& key, const DoubleArray& array, std::size_t count) {
  const auto size = static_cast<std::size_t>(array.size());
  if (size != 1 && size != count) {
    throw std::invalid_argument(key + ": " + std::to_string(size) + " values for " +
                                std::to_string(count) + " points");
  }
}

}  // namespace pravelt_python
