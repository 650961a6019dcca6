// host/core/PointType.cpp: the point reader.
//
// The reader gathers the characters of one number itself, checking them
// against the syntax given in the header, and hands the gathered text to
// std::from_chars, which rounds decimal text to float exactly once and never
// looks at a locale. Gathering first keeps the accepted syntax in one place
// here rather than in whatever a library conversion happens to accept.
#include "host/core/PointType.h"

#include <charconv>
#include <string>
#include <system_error>

namespace orl {
namespace {

using Traits = std::istream::traits_type;

// The classic white-space characters; the locale plays no part.
bool isClassicSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(int c) { return c >= '0' && c <= '9'; }

int lowerAscii(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

void skipClassicSpace(std::istream& in) {
  while (isClassicSpace(in.peek())) in.get();
}

// Appends the digits that follow; returns how many there were.
size_t takeDigits(std::istream& in, std::string& text) {
  size_t count = 0;
  for (int c = in.peek(); isDigit(c); c = in.peek(), ++count) text.push_back(char(in.get()));
  return count;
}

// Takes the letters that follow, lower-cased; they must spell one of the
// non-finite names.
bool takeNonFiniteName(std::istream& in, std::string& text) {
  std::string word;
  for (int c = in.peek(); (lowerAscii(c) >= 'a' && lowerAscii(c) <= 'z'); c = in.peek())
    word.push_back(char(lowerAscii(in.get())));
  if (word != "inf" && word != "infinity" && word != "nan") return false;
  text += word;
  return true;
}

// Takes the optional exponent: "e" or "E", an optional sign, digits.
bool takeExponent(std::istream& in, std::string& text) {
  if (lowerAscii(in.peek()) != 'e') return true;
  text.push_back(char(in.get()));
  if (in.peek() == '+' || in.peek() == '-') text.push_back(char(in.get()));
  return takeDigits(in, text) > 0;
}

// Gathers one number's text ("+" dropped, since from_chars takes none).
bool takeNumberText(std::istream& in, std::string& text) {
  if (in.peek() == '+' || in.peek() == '-') {
    if (in.get() == '-') text.push_back('-');
  }
  const int first = lowerAscii(in.peek());
  if (first == 'i' || first == 'n') return takeNonFiniteName(in, text);
  size_t digits = takeDigits(in, text);
  if (in.peek() == '.') {
    text.push_back(char(in.get()));
    digits += takeDigits(in, text);
  }
  return digits > 0 && takeExponent(in, text);
}

// Reads one number, rounded to float; rejects what a float cannot hold.
bool readComponent(std::istream& in, float& value) {
  std::string text;
  if (!takeNumberText(in, text)) return false;
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

// Takes exactly the character expected next.
bool take(std::istream& in, char expected) { return in.get() == Traits::to_int_type(expected); }

}  // namespace

bool PointType::read(std::istream& in, RealType& point) {
  if (!take(in, '(')) return false;
  RealType read;
  for (size_t i = 0; i < 3; ++i) {
    skipClassicSpace(in);
    if (!readComponent(in, read[i])) return false;
    skipClassicSpace(in);
    if (!take(in, i < 2 ? ',' : ')')) return false;
  }
  point = read;
  return true;
}

}  // namespace orl
