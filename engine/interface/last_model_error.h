#pragma once
// The engine's one last-error text and its writer.

#include <cstddef>

namespace pravelt {

inline constexpr std::size_t kLastModelErrorSize = 256;

// Replaces the last-error text with `text`; a text that does not fit is cut
// to 255 bytes so the terminator always fits.
void setLastModelError(const char* text) noexcept;

// The address of the last-error text; the same for the life of the library.
const char* lastModelErrorText() noexcept;

}  // namespace pravelt
