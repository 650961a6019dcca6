// Tests of the direct point-list reader and writer against the stream code
// they stand for (tests/format/StreamTextReference.h): the same result, the
// same partial list and the same stopping place for every text of a table,
// under the classic locale and under locales that change white space, the
// decimal point or the formatting of numbers; and which locales the direct
// writer takes on itself.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "format/PointListText.h"
#include "format/SerializableType.h"
#include "host/core/PointType.h"
#include "tests/format/StreamTextReference.h"

namespace {

using orl::Coord;
using PointList = std::vector<Coord>;
using PointListFormat = orl::SerializableVectorType<Coord, orl::PointType, 1>;
using namespace std::string_view_literals;

// Compares bits instead of values, because a NaN is unequal to itself and -0 equals 0 under ==.
// The sizes are compared first, so memcmp stays inside both lists, and empty lists skip it since
// their data() may be null.
bool sameBits(const PointList& a, const PointList& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Coord)) == 0);
}

// A classification that adds characters to white space.
class ExtraSpace : public std::ctype<char> {
 public:
  // The argument true makes the facet delete its table with delete[] when it is destroyed, so
  // makeTable must return memory from new[].
  explicit ExtraSpace(const char* extra) : std::ctype<char>(makeTable(extra), true) {}

 private:
  // Static, because it runs before the base class is constructed. It adds the space bit to a copy
  // of the classic table, so a character keeps its other classes: '(' is still punctuation.
  static const mask* makeTable(const char* extra) {
    mask* table = new mask[table_size];
    std::copy(classic_table(), classic_table() + table_size, table);
    // The cast keeps high characters inside the table: '\xa0' gives index 160, where a signed char
    // would give a negative one. The loop ends at the first NUL, so NUL itself can't be added.
    for (const char* c = extra; *c != '\0'; ++c) table[static_cast<unsigned char>(*c)] |= space;
    return table;
  }
};

// A classification under which a blank is no white space.
class BlankIsNoSpace : public std::ctype<char> {
 public:
  BlankIsNoSpace() : std::ctype<char>(makeTable(), true) {}

 private:
  static const mask* makeTable() {
    mask* table = new mask[table_size];
    std::copy(classic_table(), classic_table() + table_size, table);
    // Clears just the space bit of the blank; tabs and line ends are still white space.
    table[static_cast<unsigned char>(' ')] &= ~space;
    return table;
  }
};

// Widens every digit 1 to a 7: only a stream knows what such a locale writes.
class OddWidening : public std::ctype<char> {
 protected:
  // A stream passes the characters of a number through the locale's ctype facet, so 1.5 comes out
  // as 7.5. Both the single and the range form are overridden, so that the result doesn't depend
  // on which one the stream calls.
  char do_widen(char c) const override { return c == '1' ? '7' : c; }
  const char* do_widen(const char* lo, const char* hi, char* to) const override {
    for (; lo < hi; ++lo, ++to) *to = do_widen(*lo);
    return hi;
  }
};

// With this facet 1.5 is written as "1,5", so the decimal point looks the same as the separator
// between components.
struct CommaDecimalPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};
// Overrides nothing and writes as the standard facet does; it differs in type alone. The writer
// must still leave such a locale to the stream, as WriterTakesOnOnlyLocalesWhoseFloatsItCanWrite
// expects.
struct NumPutOfItsOwn : std::num_put<char> {};

// Each test sets the global locale and gets the previous one back.
class DirectText : public ::testing::Test {
 protected:
  void useGlobal(const std::locale& locale) { std::locale::global(locale); }
  void TearDown() override { std::locale::global(previous); }
  // Copies the global locale when the fixture is constructed, before the test body can change it.
  // TearDown puts it back even after a fatal assertion.
  std::locale previous = std::locale();
};

// Texts in every corner of the list steps and of the point syntax.
const std::string_view kTexts[] = {
    "",
    " ",
    " \t\n\v\f\r",
    "()",
    "( )",
    "((1,2,3))",
    "((1.5,-2,0), (3,4,5))",
    "  ( (1,2,3) , (4,5,6) )",
    "((1,2,3)) trailing",
    "((1,2,3)))",
    "()(]junk",
    "(",
    ")",
    "(,)",
    "(,(1,2,3))",
    "((1,2,3),)",
    "((1,2,3),,(4,5,6))",
    "((1,2,3)(4,5,6))",
    "((1,2,3) (4,5,6))",
    "((1,2,3)",
    "((1,2,3),",
    "((1,2,3), (4,5",
    "((1,2,3), (4,5,6",
    "[(1,2,3)]",
    "(x)",
    "(((1,2,3)))",
    "((1,2))",
    "((1,2,3,4))",
    "((1,5,2,5,3,5))",
    "\0((1,2,3))"sv,
    "((1,2,3)\0)"sv,
    "(( 1 ,\t2 ,\n3 ))",
    "((+1,-2,+.5))",
    "((1.,.5,-.5e1))",
    "((+-1,2,3))",
    "((-+1,2,3))",
    "((- 1,2,3))",
    "((1e,2,3))",
    "((1e+,2,3))",
    "((1E-3,2e+3,3e3))",
    "((e5,2,3))",
    "((.,2,3))",
    "((-,2,3))",
    "((1.2.3,2,3))",
    "((0x10,2,3))",
    "((inf,-inf,+inf))",
    "((INF,Infinity,-INFINITY))",
    "((nan,-nan,NaN))",
    "((infinit,2,3))",
    "((info,2,3))",
    "((infinityinfinity,2,3))",
    "((nan(1),2,3))",
    "((in,2,3))",
    "((i,2,3))",
    "((n,2,3))",
    "((3.4028235e38,2,3))",
    "((3.4028236e38,2,3))",
    "((1,-1e39,3))",
    "((1,2,1e400))",
    "((1e-45,2,3))",
    "((1e-46,2,3))",
    "((0e-999999,2,3))",
    "((1,2,-1e-400))",
    "((1e99999999999999999999999,2,3))",
    "((000000000000000000000001,2,3))",
    "((1.00000000000000000000000000000000000000000000000000001,2,3))",
    "((0.000000000000000000000000000000000000000000001401298464324817,2,3))",
    "((1,2,3 ))",
    "((1,2,3 ",
    "((1,2 ,3)",
    "((1 2,3))",
    "((1,2;3))",
    "((1,2,3}",
    "((1,2,3\x01))",
    "\xa0((1,2,3))",
    "(\x85(1,2,3))",
    "_(_(1,2,3)_,_(4,5,6)_)_",
    "((_1,2,3))",
    "@((1,2,3))",
    " ( (1,2,3) ,(4,5,6) ,(7,8,9) ) ",
};

// Reads one text with the direct reader, the reference stream and PointListFormat::fromString, and
// expects the same result from all three. The global locale has to be set beforehand, since the
// reference is given none. Failed reads are compared as well, including the points read before the
// failure.
void expectSameAsStream(std::string_view view, const char* localeName) {
  const std::string text(view);
  // The two lists start with different points, so a reader that left old contents in place would
  // show up: {9,9,9} and {8,8,8} have different bits.
  PointList direct{Coord(9, 9, 9)};
  PointList stream{Coord(8, 8, 8)};
  const std::locale global;
  // Passes the length along, so a text with an embedded NUL is read whole instead of ending there.
  const orl::point_list_text::ReadEnd end = orl::point_list_text::readList(
      text.data(), text.size(), direct, orl::point_list_text::ListSpace(global));
  const orl_reference::Read expected = orl_reference::fromString(stream, text);
  EXPECT_EQ(expected.ok, end.ok) << localeName << ": \"" << text << '"';
  EXPECT_EQ(expected.stop, end.stop) << localeName << ": \"" << text << '"';
  EXPECT_TRUE(sameBits(stream, direct)) << localeName << ": \"" << text << '"';
  PointList viaFromString;
  EXPECT_EQ(expected.ok, PointListFormat::fromString(viaFromString, text))
      << localeName << ": \"" << text << '"';
  EXPECT_TRUE(sameBits(stream, viaFromString)) << localeName << ": \"" << text << '"';
}

TEST_F(DirectText, ReaderMatchesStreamInEveryLocaleForEveryText) {
  const struct {
    const char* name;
    std::locale locale;
  } locales[] = {
      {"classic", std::locale::classic()},
      {"underscore and at-sign are white space",
       std::locale(std::locale::classic(), new ExtraSpace("_@"))},
      {"parentheses and comma are white space",
       std::locale(std::locale::classic(), new ExtraSpace("(,)"))},
      {"high characters are white space",
       std::locale(std::locale::classic(), new ExtraSpace("\xa0\x85"))},
      {"blank is no white space", std::locale(std::locale::classic(), new BlankIsNoSpace)},
      {"comma decimal point", std::locale(std::locale::classic(), new CommaDecimalPoint)},
  };
  for (const auto& l : locales) {
    // Has to come before the texts are read, because expectSameAsStream takes the locale from the
    // global one. Each locale owns the facet created for it with new and deletes it.
    useGlobal(l.locale);
    for (std::string_view text : kTexts) expectSameAsStream(text, l.name);
  }
}

// Random lists written by the stream, then cut at every length: each prefix
// is read alike (most of them fail somewhere inside a point).
TEST_F(DirectText, ReaderMatchesStreamOnEveryPrefixOfWrittenLists) {
  // The fixed seed gives the same lists in each run, so a failure can be repeated.
  std::mt19937 random(5);
  for (int round = 0; round < 20; ++round) {
    // One to four points: round 0 gives one, round 3 gives four, round 4 one again.
    PointList list(1 + round % 4);
    for (Coord& p : list)
      for (size_t k = 0; k < 3; ++k) {
        // Raw bits reach NaNs, infinities and denormals, which a range of ordinary numbers would
        // miss. The text drops a NaN's payload, but that does no harm here: the two readers are
        // compared with each other, not with this list.
        const uint32_t bits = static_cast<uint32_t>(random());
        std::memcpy(&p[k], &bits, sizeof(float));
      }
    const std::string text = orl_reference::toString(list);
    // Runs from the empty text to the whole one, so a text of 30 characters gives 31 reads. The
    // string "classic" is just a label for messages; this test sets no locale.
    for (size_t n = 0; n <= text.size(); ++n) expectSameAsStream(text.substr(0, n), "classic");
  }
}

// Every float class, in locales the direct writer takes on itself and in
// locales that leave it to the stream.
TEST_F(DirectText, WriterMatchesStreamInEveryLocale) {
  const struct {
    const char* name;
    std::locale locale;
  } locales[] = {
      {"classic", std::locale::classic()},
      {"comma decimal point", std::locale(std::locale::classic(), new CommaDecimalPoint)},
      {"num_put of its own", std::locale(std::locale::classic(), new NumPutOfItsOwn)},
      {"odd widening", std::locale(std::locale::classic(), new OddWidening)},
      {"underscore is white space", std::locale(std::locale::classic(), new ExtraSpace("_"))},
  };
  std::mt19937 random(11);
  PointList list;
  for (int i = 0; i < 300; ++i) {
    Coord p;
    for (size_t k = 0; k < 3; ++k) {
      const uint32_t bits = static_cast<uint32_t>(random());
      std::memcpy(&p[k], &bits, sizeof(float));
    }
    list.push_back(p);
  }
  // Random bits hardly ever hit these: just two of the 2^32 patterns are infinities and two are
  // zeros. The signs of the zero and the NaN have to match the stream's too.
  list.emplace_back(-0.0f, std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::quiet_NaN());
  // These lie around the switch between fixed and exponent form. At a stream's default precision
  // of six digits they read 1.23457e+06, 1e-05 and 111111.
  list.emplace_back(1234567, 0.00001f, 111111);
  for (const auto& l : locales) {
    useGlobal(l.locale);
    EXPECT_EQ(orl_reference::toString(list), PointListFormat::toString(list)) << l.name;
    // An empty list has no number in it, so the text is the same even where digits are widened
    // oddly.
    EXPECT_EQ("()", PointListFormat::toString({})) << l.name;
  }
}

// The locale with extra white space and the one with odd widening both replace the ctype facet,
// yet only the second is declined. What counts is how the facet widens characters, not that it was
// replaced.
TEST_F(DirectText, WriterTakesOnOnlyLocalesWhoseFloatsItCanWrite) {
  const struct {
    const char* name;
    std::locale locale;
    bool direct;
    char decimalPoint;
  } cases[] = {
      {"classic", std::locale::classic(), true, '.'},
      {"comma decimal point", std::locale(std::locale::classic(), new CommaDecimalPoint), true,
       ','},
      {"white space of its own", std::locale(std::locale::classic(), new ExtraSpace("_")), true,
       '.'},
      {"num_put of its own", std::locale(std::locale::classic(), new NumPutOfItsOwn), false, 0},
      {"odd widening", std::locale(std::locale::classic(), new OddWidening), false, 0},
  };
  for (const auto& c : cases) {
    // Reset for each case, so a point left from the case before can't satisfy the check. For a
    // declined locale the value is not compared, and the 0 in the table is a filler.
    char decimalPoint = 0;
    EXPECT_EQ(c.direct, orl::point_list_text::decimalPointOfWriter(c.locale, decimalPoint))
        << c.name;
    if (c.direct) {
      EXPECT_EQ(c.decimalPoint, decimalPoint) << c.name;
    }
  }
  useGlobal(std::locale(std::locale::classic(), new OddWidening));
  // Shows that a declined locale really goes through the stream: the 1 of 1.5 becomes a 7, while
  // -2 and 0 contain no 1 and stay as they are.
  EXPECT_EQ("((7.5,-2,0))", PointListFormat::toString({Coord(1.5f, -2, 0)}));
}

// The longest component texts fit the bound the writer allocates for.
TEST(DirectTextWriter, LongestComponentsFitTheirBound) {
  // At six significant digits each of these takes 12 characters: -1.17549e-38 and -3.40282e+38 in
  // exponent form, -0.000123457 and -0.000999999 in fixed form with three zeros after the point.
  const float longest[] = {-1.17549435e-38f, -0.000123456789f, -3.40282347e38f, -0.000999999f};
  for (float f : longest) {
    char buffer[orl::point_list_text::MAX_COMPONENT_CHARS];
    // The buffer has exactly the bound's size, with no room for a terminating NUL. The returned
    // end pointer alone marks the length, which is why the string is built from two pointers.
    const char* end = orl::point_list_text::writeComponent(buffer, f, '.');
    EXPECT_EQ(orl_reference::writeFloat(f), std::string(static_cast<const char*>(buffer), end));
    // Equality, not just an upper limit: the bound must be reached, so it is neither too small nor
    // larger than needed.
    EXPECT_EQ(orl::point_list_text::MAX_COMPONENT_CHARS, size_t(end - buffer)) << f;
  }
}

}  // namespace
