// host/core/Plugin.cpp: the host's own parts of the plug-in base.
#include "host/core/Plugin.h"

#include <climits>

namespace orl {
namespace {

// The decimal number at the start of text + from; 0 without a digit there.
// Saturates at INT_MAX rather than overflow on absurdly long digit runs.
int leadingNumber(const std::string& text, size_t from) {
  int value = 0;
  for (size_t i = from; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    if (value > (INT_MAX - digit) / 10) return INT_MAX;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace

int releaseMajor(const std::string& release) { return leadingNumber(release, 0); }

int releaseMinor(const std::string& release) {
  const size_t dot = release.find('.');
  return dot == std::string::npos ? 0 : leadingNumber(release, dot + 1);
}

Plugin::~Plugin() {}

std::string Plugin::icon() const { return ":/orlenta/gui/icons/32/plugin.png"; }
int Plugin::major() const { return releaseMajor(release()); }
int Plugin::minor() const { return releaseMinor(release()); }
int Plugin::orlentaMajor() const { return releaseMajor(orlentaRelease()); }
int Plugin::orlentaMinor() const { return releaseMinor(orlentaRelease()); }
int Plugin::id() const { return 0; }
std::string Plugin::programmingLanguage() const { return "C++"; }

}  // namespace orl
