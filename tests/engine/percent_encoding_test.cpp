/*
 * Checks by exact output which characters PercentEncode leaves alone and which become %XX.
 */
#include "engine/services/percent_encoding.h"

#include <gtest/gtest.h>

TEST(PercentEncode, KeepsTheUnreservedCharactersAndEncodesTheRest) {
  EXPECT_EQ(eng::PercentEncode("aZ09-_.~"), "aZ09-_.~");
  EXPECT_EQ(eng::PercentEncode("a b/c?d=e&f"), "a%20b%2Fc%3Fd%3De%26f");
  // Escaping goes byte by byte, so a two-byte UTF-8 letter gives two escapes.
  EXPECT_EQ(eng::PercentEncode("\xC3\xA9\x01"), "%C3%A9%01");
}

TEST(PercentEncode, KeepsTheCharactersItIsToldTo) {
  EXPECT_EQ(eng::PercentEncode("/tmp/with space/x.html", "/"), "/tmp/with%20space/x.html");
  EXPECT_EQ(eng::PercentEncode("a/b:c", "/"), "a/b%3Ac");
}
