#include "last_model_error.h"

#include <cstring>

#include "deferred_checks.h"
#include "pravelt.h"

namespace pravelt {
namespace {
// Zero-initialised, so it holds the empty string from the moment the library loads.
char lastModelError[kLastModelErrorSize];
}  // namespace

void setLastModelError(const char* text) noexcept {
  if (DeferredChecks* const run = activeDeferredChecks()) run->noteMessageChange();
  const std::size_t length = text ? ::strnlen(text, kLastModelErrorSize - 1) : 0;
  std::memcpy(lastModelError, text ? text : "", length);
  lastModelError[length] = '\0';
}

const char* lastModelErrorText() noexcept { return lastModelError; }

}  // namespace pravelt

extern "C" {

PRAVELT_API void GETLASTMODELERROR(const char** msg) { *msg = pravelt::lastModelErrorText(); }

PRAVELT_API int16_t WEP(int16_t /*exitCode*/) { return 1; }
}
