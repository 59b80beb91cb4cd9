#include "fields/allocator.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fields {

void KeepFreedMemoryForNextSolves() {
#if defined(__GLIBC__)
  constexpr int kMappedAbove = 32 << 20, kTrimmedAbove = 64 << 20;
  mallopt(M_MMAP_THRESHOLD, kMappedAbove);
  mallopt(M_TRIM_THRESHOLD, kTrimmedAbove);
#endif
}

}  // namespace fields
