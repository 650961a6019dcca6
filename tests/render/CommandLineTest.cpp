// tests/render/CommandLineTest.cpp: the options of orlenta-render.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/orlenta-render/CommandLine.h"

namespace orl::render {
namespace {

// Parses args (after the program name) with standard output and error captured.
struct Parsed {
  bool goesOn = false;
  int status = -1;
  Options options;
  std::string out;
  std::string err;
};

Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "orlenta-render");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::ostringstream out;
  std::ostringstream err;
  std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
  std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
  Parsed parsed;
  parsed.goesOn =
      parseCommandLine(static_cast<int>(args.size()), argv.data(), parsed.options, parsed.status);
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  parsed.out = out.str();
  parsed.err = err.str();
  return parsed;
}

TEST(CommandLine, Defaults) {
  const Parsed p = parse({});
  ASSERT_TRUE(p.goesOn) << p.err;
  EXPECT_FALSE(p.options.listPlugins);
  EXPECT_EQ("", p.options.graphPath);
  EXPECT_EQ("graph.png", p.options.outputPath);
  EXPECT_EQ("2D - Polygon", p.options.render.glyphName);
  EXPECT_EQ(1024, p.options.render.width);
  EXPECT_EQ(1024, p.options.render.height);
  EXPECT_EQ(16, p.options.render.margin);
  EXPECT_EQ(Color(255, 255, 255, 255), p.options.render.background);
  EXPECT_EQ(PngCompression::Fast, p.options.render.compression);
  EXPECT_EQ("", p.out);
  EXPECT_EQ("", p.err);
}

TEST(CommandLine, EveryOption) {
  const Parsed p =
      parse({"g.graphml", "-o", "out/x.png", "--glyph", "Other", "--size", "640x480", "--margin",
             "0", "--background", "(1,2,3,4)", "--compression", "small", "--list"});
  ASSERT_TRUE(p.goesOn) << p.err;
  EXPECT_TRUE(p.options.listPlugins);
  EXPECT_EQ("g.graphml", p.options.graphPath);
  EXPECT_EQ("out/x.png", p.options.outputPath);
  EXPECT_EQ("Other", p.options.render.glyphName);
  EXPECT_EQ(640, p.options.render.width);
  EXPECT_EQ(480, p.options.render.height);
  EXPECT_EQ(0, p.options.render.margin);
  EXPECT_EQ(Color(1, 2, 3, 4), p.options.render.background);
  EXPECT_EQ(PngCompression::Small, p.options.render.compression);
}

TEST(CommandLine, LongOutputAndHexBackground) {
  const Parsed p = parse({"--output=y.png", "--background", "#102030"});
  ASSERT_TRUE(p.goesOn) << p.err;
  EXPECT_EQ("y.png", p.options.outputPath);
  EXPECT_EQ(Color(16, 32, 48, 255), p.options.render.background);
}

TEST(CommandLine, HelpPrintsUsageAndStopsWithZero) {
  const Parsed p = parse({"--help"});
  EXPECT_FALSE(p.goesOn);
  EXPECT_EQ(0, p.status);
  EXPECT_NE(std::string::npos, p.out.find("Usage: orlenta-render [OPTIONS] [GRAPH]")) << p.out;
  for (const char* option :
       {"--output", "--glyph", "--size", "--margin", "--background", "--compression", "--list"})
    EXPECT_NE(std::string::npos, p.out.find(option)) << option;
  EXPECT_EQ("", p.err);
}

struct UsageErrorCase {
  const char* name;
  std::vector<std::string> args;
  const char* firstLine;
};

const UsageErrorCase USAGE_ERRORS[] = {
    {"BadSize",
     {"--size", "big"},
     "orlenta-render: --size has \"big\"; expected WxH with two whole numbers from 1 to 16384, and "
     "! after it for exactly that size"},
    {"ZeroSize",
     {"--size", "0x5"},
     "orlenta-render: --size has \"0x5\"; expected WxH with two whole numbers from 1 to 16384, and "
     "! after it for exactly that size"},
    {"BadBackground",
     {"--background", "whitish"},
     "orlenta-render: --background has \"whitish\"; expected a colour \"(r,g,b,a)\" with "
     "components "
     "from 0 to 255, \"#rgb\", \"#rrggbb\", \"#rrggbbaa\" or a CSS colour name"},
    {"MarginTooWide",
     {"--size", "100x40", "--margin", "20"},
     "orlenta-render: --margin has 20 for a picture of 100x40; expected from 0 to 19"},
    {"NegativeMargin",
     {"--margin=-1"},
     "orlenta-render: --margin has -1 for a picture of 1024x1024; expected from 0 to 511"},
    // Twice this margin does not fit an int: it must still be refused, not wrap around.
    {"HugeMargin",
     {"--margin", "2147483647"},
     "orlenta-render: --margin has 2147483647 for a picture of 1024x1024; expected from 0 to 511"},
    {"BadCompression",
     {"--compression", "best"},
     "orlenta-render: --compression has \"best\"; expected fast or small"},
    {"MarginNotANumber", {"--margin", "wide"}, "Could not convert: --margin = wide"},
    {"UnknownOption", {"--colour"}, "The following argument was not expected: --colour"},
    {"TwoGraphs", {"a.graphml", "b.graphml"}, "The following argument was not expected: b.graphml"},
    {"OutputWithoutValue", {"-o"}, "--output: 1 required TEXT missing"},
};

class CommandLineUsageError : public ::testing::TestWithParam<UsageErrorCase> {};

TEST_P(CommandLineUsageError, StopsWithStatusTwoAndSaysWhy) {
  const UsageErrorCase& c = GetParam();
  const Parsed p = parse(c.args);
  EXPECT_FALSE(p.goesOn);
  EXPECT_EQ(USAGE_ERROR_STATUS, p.status);
  EXPECT_EQ(c.firstLine, p.err.substr(0, p.err.find('\n')));
  EXPECT_NE(std::string::npos, p.err.find("Run with --help for more information.")) << p.err;
  EXPECT_EQ("", p.out);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineUsageError, ::testing::ValuesIn(USAGE_ERRORS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orl::render
