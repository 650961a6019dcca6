// tests/tool/ListPluginsTest.cpp: orlenta-render --list and --help, run as a
// user runs the built tool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RunProgram.h"

namespace {

using orl::testsupport::ProgramRun;

// The built tool with arguments and changes to the environment ("NAME=value" sets, "NAME" unsets).
ProgramRun runTool(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment = {}) {
  return orl::testsupport::runProgram(RENDER_TOOL, arguments, environment);
}

TEST(RenderToolList, PrintsThePolygonGlyphFromTheBuildTreesPlugins) {
  const ProgramRun run = runTool({"--list"}, {"ORLENTA_PLUGIN_PATH"});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(
      "NAME          CATEGORY    ID  RELEASE\n"
      "2D - Polygon  Node shape  29  1.0\n",
      run.out);
  EXPECT_EQ("", run.err);
}

TEST(RenderToolList, PluginPathVariableChoosesTheDirectory) {
  const std::string missing = "/nonexistent/orlenta-plugins";
  const ProgramRun run = runTool({"--list"}, {"ORLENTA_PLUGIN_PATH=" + missing});
  EXPECT_NE(0, run.status);
  EXPECT_EQ("orlenta-render: cannot read plug-in directory '" + missing +
                "': No such file or directory\n",
            run.err);
  EXPECT_EQ("", run.out);
}

TEST(RenderToolList, DirectoryWithoutPluginsIsAnError) {
  const ProgramRun run = runTool({"--list"}, {"ORLENTA_PLUGIN_PATH=/"});
  EXPECT_NE(0, run.status);
  EXPECT_EQ(
      "orlenta-render: no plug-in registered from '/'; expected plug-in libraries (*.so) there\n",
      run.err);
  EXPECT_EQ("", run.out);
}

TEST(RenderToolHelp, NamesTheListOption) {
  const ProgramRun run = runTool({"--help"});
  EXPECT_EQ(0, run.status);
  EXPECT_NE(std::string::npos, run.out.find("Usage: orlenta-render")) << run.out;
  EXPECT_NE(std::string::npos, run.out.find("--list")) << run.out;
}

TEST(RenderToolHelp, UnknownOptionIsAUsageError) {
  const ProgramRun run = runTool({"--no-such-option"});
  EXPECT_NE(0, run.status);
  EXPECT_NE(std::string::npos, run.err.find("--no-such-option")) << run.err;
}

}  // namespace
