// apps/orlenta-render/OptionText.h: the texts of the tool's numeric options, read in wide
// arithmetic.
//
// CLI11's own conversions take "0x10" and "" as numbers and say "Could not convert" without the
// tool's name; the tool reads these options as text instead, decimal digits only, into 64-bit
// numbers whose range is checked before anything narrows them. Bodies: OptionText.cpp
#ifndef ORLENTA_APPS_RENDER_OPTIONTEXT_H
#define ORLENTA_APPS_RENDER_OPTIONTEXT_H

#include <cstdint>
#include <string_view>

namespace orl::render {

inline constexpr const char* BYTE_COUNT_FORM =
    "a whole number of bytes, optionally followed by K, M, G or T (KiB, MiB, GiB, TiB)";

// A whole decimal number of up to 18 digits with an optional "-", white space around it
// allowed; no "+", no other base. False, with value unchanged, otherwise.
bool parseWholeNumber(std::string_view text, long long& value);

// A byte count: a whole decimal number and an optional unit K, M, G, T (or KiB, MiB, GiB, TiB:
// powers of 1024) right after it; at most UINT64_MAX. False, with value unchanged, otherwise.
bool parseByteCount(std::string_view text, std::uint64_t& value);

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_OPTIONTEXT_H
