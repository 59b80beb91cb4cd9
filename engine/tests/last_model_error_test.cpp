/*
 * Checks the last-error text as a caller sees it through GETLASTMODELERROR: it stays at one
 * address, and each setLastModelError call replaces it.
 */
#include <gtest/gtest.h>

#include <string>

#include "last_model_error.h"
#include "pravelt.h"

namespace {

// Copies the text into a string, so the result survives later writes to the shared text.
std::string readLastModelError() {
  const char* text = nullptr;
  GETLASTMODELERROR(&text);
  return text;
}

// Runs first in this program: nothing has written the text yet.
TEST(LastModelError, IsEmptyAfterLoadAndAtAFixedAddress) {
  const char* first = nullptr;
  const char* second = nullptr;
  GETLASTMODELERROR(&first);
  EXPECT_STREQ(first, "");
  pravelt::setLastModelError("something");
  GETLASTMODELERROR(&second);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, pravelt::lastModelErrorText());
}

TEST(LastModelError, ShorterTextReplacesLongerWithoutTail) {
  pravelt::setLastModelError("Width is too large relative to height (W/H > 10)");
  pravelt::setLastModelError("short");
  EXPECT_EQ(readLastModelError(), "short");
  pravelt::setLastModelError("");
  EXPECT_EQ(readLastModelError(), "");
}

TEST(LastModelError, OverlongTextIsCutTo255Bytes) {
  // A text of 255 bytes fits whole and 256 is the first length to lose a byte; substr leaves the
  // 255-byte text unchanged.
  for (std::size_t length : {255u, 256u, 257u, 4000u}) {
    const std::string text(length, 'x');
    pravelt::setLastModelError(text.c_str());
    EXPECT_EQ(readLastModelError(), text.substr(0, 255)) << length;
  }
}

TEST(LastModelError, WepReturnsOne) { EXPECT_EQ(WEP(0), 1); }

}  // namespace
