/*
 * Parses text with colour tags and compares the runs that come out, each written as one string so
 * that a failure reads easily. A second test covers the neighbours of the parser: removing the
 * tags from a text and reading a single colour value.
 */
#include "engine/ui/markup.hpp"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Runs as "text|r,g,b" (colour rounded to two decimals) or "text|-" for the widget's own colour.
std::vector<std::string> describe(std::string_view markup) {
  std::vector<std::string> out;
  for (const TextRun& r : parseMarkup(markup)) {
    if (!r.colored) {
      out.push_back(r.text + "|-");
      continue;
    }
    char buf[64];
    // Two decimals hide the steps of 8-bit colours: 0x80 is 128/255, about 0.502, and is written
    // as 0.50.
    std::snprintf(buf, sizeof buf, "|%.2f,%.2f,%.2f", r.color.r, r.color.g, r.color.b);
    out.push_back(r.text + buf);
  }
  return out;
}

using Runs = std::vector<std::string>;

TEST(Markup, ColourRuns) {
  struct Case {
    const char* markup;
    Runs runs;
  };
  // A tag counts only with a known colour and a closing tag. Otherwise it stays in the text, and
  // neighbouring text of the same colour forms one run with it. Closing tags pair with the
  // innermost open colour, and empty text gives no run at all.
  const Case cases[] = {
      {"plain", {"plain|-"}},
      {"<color=white>LEVEL:</color> 1", {"LEVEL:|1.00,1.00,1.00", " 1|-"}},
      {"<color=#ff8000>hot</color>", {"hot|1.00,0.50,0.00"}},
      {"<color=#FF0000>A</color>", {"A|1.00,0.00,0.00"}},
      {"<color=\"red\">q</color>", {"q|1.00,0.00,0.00"}},
      {"<color=red>a<color=blue>b</color>c</color>d",
       {"a|1.00,0.00,0.00", "b|0.00,0.00,1.00", "c|1.00,0.00,0.00", "d|-"}},
      // Unclosed, unknown and malformed tags are shown as written.
      {"<color=red>open", {"<color=red>open|-"}},
      {"<b>bold</b>", {"<b>bold</b>|-"}},
      {"<color=nocolour>x</color>", {"<color=nocolour>x</color>|-"}},
      {"<color=#ff00>x</color>", {"<color=#ff00>x</color>|-"}},
      {"<color=#gg0000>x</color>", {"<color=#gg0000>x</color>|-"}},
      {"stray</color>", {"stray</color>|-"}},
      {"a < b > c", {"a < b > c|-"}},
      {"no end <color=red", {"no end <color=red|-"}},
      // Only one closing tag: it belongs to the inner colour, the outer one stays unclosed.
      {"<color=red>a<color=blue>b</color>", {"<color=red>a|-", "b|0.00,0.00,1.00"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(c.markup), c.runs) << c.markup;
}

TEST(Markup, StripMarkupAndColours) {
  EXPECT_EQ(stripMarkup("<color=white>LEVEL:</color> 4"), "LEVEL: 4");
  // Keeps an unclosed tag, in step with the runs above, so stripped and drawn text agree.
  EXPECT_EQ(stripMarkup("<color=white>open"), "<color=white>open");
  // With eight digits the last pair is the alpha: 0x11 gives 17/255, about 0.067, for red and 0x44
  // gives 68/255, about 0.267, for alpha.
  const auto c = parseColor("#11223344");
  ASSERT_TRUE(c.has_value());
  EXPECT_NEAR(c->r, 0x11 / 255.0f, 1e-6f);
  EXPECT_NEAR(c->a, 0x44 / 255.0f, 1e-6f);
  // Seven digits fit no accepted form. Colour names must be in lower case, unlike hex digits,
  // which the cases above use in both cases.
  EXPECT_FALSE(parseColor("#1122334").has_value());
  EXPECT_FALSE(parseColor("White").has_value());
  EXPECT_FALSE(parseColor("").has_value());
}

}  // namespace
}  // namespace engine::test
