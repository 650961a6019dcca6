// tests/host/PluginTest.cpp: the host's own parts of the plug-in base: the
// numbers parsed from the release texts, the language, the defaults.
#include <gtest/gtest.h>

#include <climits>
#include <type_traits>

#include "host/core/Plugin.h"
#include "tests/host/TestPlugins.h"

namespace orl {
namespace {

using test::NamedPlugin;

static_assert(std::has_virtual_destructor_v<Plugin>, "plug-ins are deleted through Plugin*");

struct ReleaseCase {
  const char* name;
  const char* release;
  int major;
  int minor;
};

const ReleaseCase kReleaseCases[] = {
    {"MajorDotMinor", "1.0", 1, 0},
    {"ThreeParts", "5.3.0", 5, 3},
    {"SeveralDigits", "12.345.6", 12, 345},
    {"MajorOnly", "7", 7, 0},
    {"Empty", "", 0, 0},
    {"TrailingDot", "3.", 3, 0},
    {"LeadingDot", ".4", 0, 4},
    {"TextAfterNumbers", "2.1beta", 2, 1},
    {"NoDigitAtStart", "v1.2", 0, 2},
    {"LeadingZeros", "007.010", 7, 10},
    {"LargestInt", "2147483647.2147483647", INT_MAX, INT_MAX},
    {"BeyondIntSaturates", "99999999999.2147483648", INT_MAX, INT_MAX},
    {"MinusIsNoDigit", "-1.-2", 0, 0},
};

class ReleaseNumbers : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleaseNumbers, MajorAndMinorComeFromTheReleaseTexts) {
  const ReleaseCase& c = GetParam();
  const NamedPlugin plugin("p", c.release);
  EXPECT_EQ(c.major, plugin.major());
  EXPECT_EQ(c.minor, plugin.minor());
  EXPECT_EQ(c.major, releaseMajor(c.release));
  EXPECT_EQ(c.minor, releaseMinor(c.release));
}

INSTANTIATE_TEST_SUITE_P(Plugin, ReleaseNumbers, ::testing::ValuesIn(kReleaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A plug-in that changes its host release, to see the host numbers follow.
class OtherHostPlugin : public NamedPlugin {
 public:
  OtherHostPlugin() : NamedPlugin("q", "1.0") {}
  std::string orlentaRelease() const override { return "6.14.2"; }
};

TEST(PluginBase, HostNumbersComeFromTheHostReleaseText) {
  const NamedPlugin plugin("p", "1.0");
  EXPECT_EQ(5, plugin.orlentaMajor());
  EXPECT_EQ(3, plugin.orlentaMinor());
  const OtherHostPlugin other;
  EXPECT_EQ(6, other.orlentaMajor());
  EXPECT_EQ(14, other.orlentaMinor());
}

TEST(PluginBase, HostDefaults) {
  const NamedPlugin plugin("p", "1.0");
  const Plugin& base = plugin;
  EXPECT_EQ("C++", base.programmingLanguage());
  EXPECT_EQ(":/orlenta/gui/icons/32/plugin.png", base.icon());
}

TEST(PluginBase, DeletionThroughTheBaseRunsTheDerivedDestructor) {
  const int before = NamedPlugin::live.load();
  Plugin* plugin = new NamedPlugin("p", "1.0");
  EXPECT_EQ(before + 1, NamedPlugin::live.load());
  delete plugin;
  EXPECT_EQ(before, NamedPlugin::live.load());
}

}  // namespace
}  // namespace orl
