// apps/orlenta-render/OptionText.cpp: bodies of OptionText.h.
#include "apps/orlenta-render/OptionText.h"

#include <charconv>
#include <string>

namespace orl::render {

namespace {

// Reads numbers given as option text: a signed whole number, or a byte count with a unit in powers
// of 1024. Both parsers trim blanks, check the characters, convert with std::from_chars and assign
// the result only on success, so a refused text leaves the caller's value unchanged.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The power of 1024 a unit names; -1 for a text that is no unit.
int unitPower(std::string_view unit) {
  static const char* const UNITS[][2] = {
      {"", ""}, {"K", "KiB"}, {"M", "MiB"}, {"G", "GiB"}, {"T", "TiB"}};
  // The row index is the power: no unit gives 0, "M" or "MiB" gives 2. Case matters, so "m" is
  // refused.
  for (int power = 0; power < 5; ++power)
    if (unit == UNITS[power][0] || unit == UNITS[power][1]) return power;
  return -1;
}

}  // namespace

bool parseWholeNumber(std::string_view text, long long& value) {
  const std::string_view bare = trimmed(text);
  const size_t digits = !bare.empty() && bare.front() == '-' ? 1 : 0;
  // Refuses an empty text and a lone minus sign. Any 18 digits fit a long long.
  if (bare.size() == digits || bare.size() - digits > 18) return false;
  for (size_t i = digits; i < bare.size(); ++i)
    if (!isDigit(bare[i])) return false;
  long long read = 0;
  const auto [end, status] = std::from_chars(bare.data(), bare.data() + bare.size(), read);
  if (status != std::errc() || end != bare.data() + bare.size()) return false;
  value = read;
  return true;
}

bool parseByteCount(std::string_view text, std::uint64_t& value) {
  const std::string_view bare = trimmed(text);
  size_t digits = 0;
  while (digits < bare.size() && isDigit(bare[digits])) ++digits;
  if (digits == 0) return false;
  // Everything after the digits must be the unit, so "4 G" fails on its inner blank.
  const int power = unitPower(bare.substr(digits));
  if (power < 0) return false;
  std::uint64_t count = 0;
  const auto [end, status] = std::from_chars(bare.data(), bare.data() + digits, count);
  if (status != std::errc() || end != bare.data() + digits) return false;
  for (int i = 0; i < power; ++i) {
    // Tested before multiplying, so the product cannot wrap round; "4G" becomes 4 * 1024 * 1024 *
    // 1024 = 4294967296.
    if (count > UINT64_MAX / 1024) return false;
    count *= 1024;
  }
  value = count;
  return true;
}

}  // namespace orl::render
