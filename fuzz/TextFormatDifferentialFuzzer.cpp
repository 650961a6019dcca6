// fuzz/TextFormatDifferentialFuzzer.cpp: the direct point-list reader and
// writer (format/PointListText.h, behind toString and fromString) against the
// stream code they stand for (tests/format/StreamTextReference.h).
//
// What must hold for every input:
// - read as text, the bytes give the same result, the same list bit for bit
//   (the partial list on failure included) and the same stopping place in
//   both readers, and fromString agrees;
// - read as raw floats (12 bytes a point), the list is written to the same
//   text by both writers, and both readers read that text to the same list.
// The first byte chooses the global locale (classic, one with extra white
// space, one with a decimal comma) and whether the rest is taken as it is or
// mapped byte by byte to tokens of the format, so that mutations reach deep
// into well-formed lists quickly.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <string>
#include <vector>

#include "format/PointListText.h"
#include "format/SerializableType.h"
#include "host/core/PointType.h"
#include "tests/format/StreamTextReference.h"

namespace {

using PointList = std::vector<orl::Coord>;
using PointListFormat = orl::SerializableVectorType<orl::Coord, orl::PointType, 1>;

[[noreturn]] void fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "direct text check failed: %s\ntext: \"%s\"\n", what, text.c_str());
  std::abort();
}

const char* const TOKENS[] = {
    "(",    ")",           ",",           ", ",          " ",        "\t",  "\n", "\v",
    "\f",   "\r",          "0",           "1",           "7",        "9",   "-",  "+",
    ".",    "e",           "E",           "e-",          "e+",       "38",  "39", "45",
    "46",   "inf",         "nan",         "INF",         "x",        "[",   "]",  "_",
    "\0",   "((",          "))",          "),(",         "(1,2,3)",  "1.5", "-0", "1e-05",
    "\xa0", "3.40282e+38", "1.23457e+06", "0.000123457", "infinity", "NaN", "1,5"};
constexpr size_t TOKEN_COUNT = sizeof(TOKENS) / sizeof(TOKENS[0]);

std::string tokenText(const uint8_t* data, size_t size) {
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    const char* token = TOKENS[data[i] % TOKEN_COUNT];
    text += *token == '\0' ? std::string(1, '\0') : std::string(token);
  }
  return text;
}

bool sameBits(const PointList& a, const PointList& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(orl::Coord)) == 0);
}

class ExtraSpace : public std::ctype<char> {
 public:
  ExtraSpace() : std::ctype<char>(makeTable()) {}

 private:
  static const mask* makeTable() {
    static std::vector<mask> table(classic_table(), classic_table() + table_size);
    table[static_cast<unsigned char>('_')] |= space;
    table[static_cast<unsigned char>('\xa0')] |= space;
    return table.data();
  }
};

struct CommaDecimalPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

const std::locale& localeNumber(unsigned k) {
  static const std::locale locales[] = {std::locale::classic(),
                                        std::locale(std::locale::classic(), new ExtraSpace),
                                        std::locale(std::locale::classic(), new CommaDecimalPoint)};
  return locales[k % 3];
}

void compareReaders(const std::string& text) {
  PointList direct{orl::Coord(9, 9, 9)};
  PointList stream{orl::Coord(8, 8, 8)};
  const std::locale global;
  const orl::point_list_text::ReadEnd end = orl::point_list_text::readList(
      text.data(), text.size(), direct, orl::point_list_text::ListSpace(global));
  const orl_reference::Read expected = orl_reference::fromString(stream, text);
  if (end.ok != expected.ok) fail("the readers disagree on success", text);
  if (end.stop != expected.stop) fail("the readers stop at different places", text);
  if (!sameBits(direct, stream)) fail("the readers read different lists", text);
  PointList viaFromString;
  if (PointListFormat::fromString(viaFromString, text) != expected.ok)
    fail("fromString disagrees with the stream", text);
  if (!sameBits(viaFromString, stream)) fail("fromString reads another list", text);
}

void compareWriters(const uint8_t* data, size_t size) {
  PointList list(size / sizeof(orl::Coord));
  if (!list.empty()) std::memcpy(list.data(), data, list.size() * sizeof(orl::Coord));
  const std::string text = PointListFormat::toString(list);
  if (text != orl_reference::toString(list)) fail("the writers write different texts", text);
  compareReaders(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::locale::global(localeNumber(data[0] >> 2));
  const uint8_t* rest = data + 1;
  const size_t restSize = size - 1;
  switch (data[0] & 3) {
    case 0:
      compareReaders(std::string(reinterpret_cast<const char*>(rest), restSize));
      break;
    case 1:
      compareReaders(tokenText(rest, restSize));
      break;
    default:
      compareWriters(rest, restSize);
      break;
  }
  std::locale::global(std::locale::classic());
  return 0;
}
