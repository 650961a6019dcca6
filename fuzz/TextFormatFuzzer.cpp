// fuzz/TextFormatFuzzer.cpp: arbitrary bytes into the point-list text reader.
//
// What must hold for every input:
// - no crash, no sanitizer report, in fromString and in readVector's other
//   opening/closing modes;
// - a text that parses writes back to a text that parses, to a list of the
//   same length whose components are the first list's rounded to 6
//   significant digits, and which writes back to the very same text.
// The first byte chooses how the rest is used: an even byte feeds the bytes
// as they are; an odd one maps each byte to a token of the format, so that
// mutations reach deep into well-formed lists quickly.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "format/SerializableType.h"
#include "host/core/PointType.h"

namespace {

using PointList = std::vector<orl::Coord>;
using PointListFormat = orl::SerializableVectorType<orl::Coord, orl::PointType, 1>;

[[noreturn]] void fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "text format check failed: %s\ntext: \"%s\"\n", what, text.c_str());
  std::abort();
}

const char* const TOKENS[] = {
    "(",  ")",     ",",           ", ",          " ",           "\t",      "\n",  "\v",      "\f",
    "\r", "0",     "1",           "7",           "9",           "-",       "+",   ".",       "e",
    "E",  "e-",    "e+",          "38",          "39",          "45",      "46",  "inf",     "nan",
    "x",  "[",     "]",           "\0",          "((",          "))",      "),(", "(1,2,3)", "1.5",
    "-0", "1e-05", "3.40282e+38", "1.23457e+06", "0.000123457", "infinity"};
constexpr size_t TOKEN_COUNT = sizeof(TOKENS) / sizeof(TOKENS[0]);

std::string tokenText(const uint8_t* data, size_t size) {
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    const char* token = TOKENS[data[i] % TOKEN_COUNT];
    text += *token == '\0' ? std::string(1, '\0') : std::string(token);
  }
  return text;
}

// The component read back from the written text is the first one rounded to
// 6 significant digits (at most 5e-6 relative), then to the nearest float.
bool roundedAlike(float first, float second) {
  if (std::isnan(first)) return std::isnan(second);
  if (std::isinf(first)) return first == second;
  const double difference = std::fabs(double(first) - double(second));
  return difference <=
         5.1e-6 * std::fabs(double(first)) + double(std::numeric_limits<float>::denorm_min());
}

void checkWriteBack(const PointList& list, const std::string& input) {
  const std::string text = PointListFormat::toString(list);
  PointList again;
  if (!PointListFormat::fromString(again, text)) fail("written text does not parse", text);
  if (again.size() != list.size()) fail("written text parses to another length", text);
  for (size_t i = 0; i < list.size(); ++i)
    for (size_t k = 0; k < 3; ++k)
      if (!roundedAlike(list[i][k], again[i][k]))
        fail("written text parses to other components", input + "\" -> \"" + text);
  if (PointListFormat::toString(again) != text) fail("written text is not written back", text);
}

void readInEveryMode(const std::string& text) {
  const char modes[][3] = {{'(', ',', ')'}, {'(', ',', '\0'}, {'\0', ',', '\0'}, {'\0', ',', ')'}};
  for (const auto& mode : modes) {
    std::istringstream in(text);
    PointList list;
    PointListFormat::readVector(in, list, mode[0], mode[1], mode[2]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text = (data[0] & 1) != 0
                               ? tokenText(data + 1, size - 1)
                               : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  PointList list;
  if (PointListFormat::fromString(list, text)) checkWriteBack(list, text);
  readInEveryMode(text);
  return 0;
}
