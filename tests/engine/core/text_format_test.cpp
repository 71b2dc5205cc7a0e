#include "engine/core/text_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace engine::test {
namespace {

TEST(TextFormat, PositionalPlaceholders) {
  EXPECT_EQ(fmt("Lvl. {0}", 5), "Lvl. 5");
  EXPECT_EQ(fmt("{0}/{1}", 3, 10), "3/10");
  EXPECT_EQ(fmt("{1} before {0}", "a", "b"), "b before a");
  EXPECT_EQ(fmt("{0}{0}", 7), "77");
  EXPECT_EQ(fmt("lvlcomplete{0}", 12), "lvlcomplete12");
  EXPECT_EQ(fmt("{0}%", 50), "50%");
  EXPECT_EQ(fmt("{0}", 2.5), "2.5");
  EXPECT_EQ(fmt("{0}", 3.0f), "3");
  EXPECT_EQ(fmt("{0}", 10000000000LL), "10000000000");
  EXPECT_EQ(fmt("<color=white>LEVEL:</color> {0}", 4), "<color=white>LEVEL:</color> 4");
}

TEST(TextFormat, MissingArgumentsAndBraces) {
  struct Case {
    const char* pattern;
    const char* expected;  // with the single argument 1
  };
  const Case cases[] = {
      {"{1}", "{1}"},            // missing argument: shown as written
      {"{0}/{1}", "1/{1}"},
      {"{{0}}", "{0}"},          // doubled braces write braces
      {"{{{0}}}", "{1}"},
      {"a}b", "a}b"},            // a lone closing brace stays
      {"open {0", "open {0"},   // unclosed placeholder stays
      {"{x}", "{x}"},            // not an index
      {"{}", "{}"},
      {"{-1}", "{-1}"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(fmt(c.pattern, 1), c.expected) << c.pattern;
  EXPECT_EQ(format("{0} {1}", {}), "{0} {1}");
}

TEST(TextFormat, NumberFormatsRoundHalvesToEven) {
  struct Case {
    const char* pattern;
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {"{0:0.0}", 2.25, "2.2"},   {"{0:0.0}", 2.35, "2.4"},  {"{0:0.0}", 2.15, "2.2"},
      {"{0:0.0}", 3.0, "3.0"},    {"{0:0.00}", 1.005, "1.00"}, {"{0:0.00}", 2.675, "2.68"},
      {"{0:0}", 2.5, "2"},        {"{0:0}", 3.5, "4"},       {"{0:0}", -2.5, "-2"},
      {"{0:F1}", 2.25, "2.2"},    {"{0:F1}", 0.05, "0.0"},   {"{0:f0}", 0.5, "0"},
      {"{0:f0}", 1.5, "2"},       {"{0:F2}", 1.0 / 3, "0.33"}, {"{0:F1}", -0.04, "0.0"},
      {"{0:F0}", 123456789.0, "123456789"},
  };
  for (const Case& c : cases) EXPECT_EQ(fmt(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
  EXPECT_EQ(fmt("{0:F1}", 7), "7.0");  // integers take number formats too
  EXPECT_EQ(formatNumber(2.25, "F1"), "2.2");
  EXPECT_EQ(formatNumber(0.5, "f0"), "0");
  EXPECT_EQ(formatNumber(1.25, "N1"), "1.25");  // unknown name: plain form
  EXPECT_EQ(formatFixed(-0.0001, 2), "0.00");   // no negative zero
  EXPECT_EQ(fmt("{0:F1}", "text"), "text");     // a text ignores a number format
}

// The units formatFixed rounds to are all its text depends on: values with the same units read
// the same, and each unit step reads differently.
TEST(TextFormat, FixedUnitsDecideTheFixedText) {
  struct Case {
    double value;
    int decimals;
    double units;
  };
  const Case cases[] = {{2.25, 1, 22}, {2.35, 1, 24}, {2.675, 2, 268}, {-0.04, 1, 0}, {-0.06, 1, -1},
                        {12.5, 0, 12},  {0, 3, 0},     {-3.25, -1, -3}};
  for (const Case& c : cases) EXPECT_EQ(fixedUnits(c.value, c.decimals), c.units) << c.value;
  double lastUnits = fixedUnits(-5, 1);
  std::string lastText = formatFixed(-5, 1);
  for (float v = -5; v < 40; v = std::nextafter(v, 100.0f) + 0.0007f) {  // speeds as a bus reads them
    const double units = fixedUnits(v, 1);
    const std::string text = formatFixed(v, 1);
    ASSERT_EQ(units == lastUnits, text == lastText) << v;
    lastUnits = units;
    lastText = text;
  }
}

// The fixed text is printf's "%.*f" of the rounded value, from the smallest numbers to the
// largest (written by hand below a quadrillion units, by printf above).
TEST(TextFormat, FixedTextIsPrintfOfTheRoundedValue) {
  const auto printed = [](double v, int decimals) {
    double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    double rounded = fixedUnits(v, decimals) / scale;
    if (rounded == 0) rounded = 0;
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    return std::string(buf);
  };
  for (int decimals = 0; decimals <= 10; ++decimals) {
    SCOPED_TRACE(decimals);
    for (double magnitude = 1e-9; magnitude < 1e17; magnitude *= 1.37) {
      for (const double v : {magnitude, -magnitude}) ASSERT_EQ(formatFixed(v, decimals), printed(v, decimals)) << v;
    }
    for (const double v : {0.0, -0.0, 0.05, -0.05, 0.95, -0.95, 999999999999999.0, -999999999999999.4, 1e15, 123.456789})
      EXPECT_EQ(formatFixed(v, decimals), printed(v, decimals)) << v;
  }
}

TEST(TextFormat, FormatFloatIsShortAndPlain) {
  EXPECT_EQ(formatFloat(0.5), "0.5");
  EXPECT_EQ(formatFloat(3), "3");
  EXPECT_EQ(formatFloat(-1.25), "-1.25");
  EXPECT_EQ(formatFloat(-0.0), "0");
  EXPECT_EQ(formatFloat(static_cast<double>(0.1f)), "0.1");
  // Never an exponent: large and small values are written out.
  struct Case {
    double v;
    const char* expected;
  };
  const Case cases[] = {
      {1e7, "10000000"},    {12345678, "12345678"}, {-2.5e9, "-2500000000"},
      {0.00001, "0.00001"}, {1.5e-7, "0.00000015"}, {1234567, "1234567"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatFloat(c.v), c.expected) << c.v;
  EXPECT_EQ(fmt("{0} m", 2.5e7), "25000000 m");
}

TEST(TextFormat, EscapeUrl) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"abcXYZ019-_.~", "abcXYZ019-_.~"},
      {"Bus Run", "Bus%20Run"},
      {"a&b=c?d/e", "a%26b%3Dc%3Fd%2Fe"},
      {"100%", "100%25"},
      {"+", "%2B"},
      {"\xC3\xA9", "%C3%A9"},  // UTF-8 bytes each escaped, upper-case hex
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(escapeUrl(c.text), c.expected) << c.text;
}

TEST(TextFormat, TruncateUtf8NeverSplitsACharacter) {
  struct Case {
    const char* text;
    std::size_t maxUnits;
    const char* expected;
  };
  // "é" is 2 bytes / 1 unit, "€" 3 bytes / 1 unit, "😀" 4 bytes / 2 units (a surrogate pair).
  const Case cases[] = {
      {"hello", 3, "hel"},
      {"hello", 10, "hello"},
      {"hello", 0, ""},
      {"h\xC3\xA9llo", 2, "h\xC3\xA9"},
      {"\xE2\x82\xAC\xE2\x82\xAC", 1, "\xE2\x82\xAC"},
      {"a\xF0\x9F\x98\x80", 3, "a\xF0\x9F\x98\x80"},
      {"a\xF0\x9F\x98\x80", 2, "a"},       // the pair would be cut in half: left out whole
      {"\xF0\x9F\x98\x80x", 1, ""},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 3, "\xF0\x9F\x98\x80"},
      {"ab\xE2\x82", 5, "ab"},             // a cut sequence at the end is dropped
      {"", 4, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(truncateUtf8(c.text, c.maxUnits), c.expected) << c.text << " " << c.maxUnits;
}

}  // namespace
}  // namespace engine::test
