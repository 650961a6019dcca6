// tests/tool/ListPluginsTest.cpp: orlenta-render --list and --help, run as a
// user runs the built tool.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct ToolRun {
  int status;  // the exit status, or -1 when the tool did not exit normally
  std::string out;
};

// Runs the tool through the shell with arguments (stderr joined to stdout
// when asked) and an optional environment prefix.
ToolRun runTool(const std::string& arguments, const std::string& environment = "") {
  const std::string command =
      environment + " '" + std::string(RENDER_TOOL) + "' " + arguments + " 2>&1";
  ToolRun run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(RenderToolList, PrintsThePolygonGlyphFromTheBuildTreesPlugins) {
  const ToolRun run = runTool("--list", "env -u ORLENTA_PLUGIN_PATH");
  EXPECT_EQ(0, run.status) << run.out;
  EXPECT_EQ(
      "NAME          CATEGORY    ID  RELEASE\n"
      "2D - Polygon  Node shape  29  1.0\n",
      run.out);
}

TEST(RenderToolList, PluginPathVariableChoosesTheDirectory) {
  const std::string missing = "/nonexistent/orlenta-plugins";
  const ToolRun run = runTool("--list", "env ORLENTA_PLUGIN_PATH=" + missing);
  EXPECT_NE(0, run.status);
  EXPECT_EQ("orlenta-render: cannot read plug-in directory '" + missing +
                "': No such file or directory\n",
            run.out);
}

TEST(RenderToolList, DirectoryWithoutPluginsIsAnError) {
  const ToolRun run = runTool("--list", "env ORLENTA_PLUGIN_PATH=/");
  EXPECT_NE(0, run.status);
  EXPECT_EQ(
      "orlenta-render: no plug-in registered from '/'; expected plug-in libraries (*.so) there\n",
      run.out);
}

TEST(RenderToolHelp, NamesTheListOption) {
  const ToolRun run = runTool("--help");
  EXPECT_EQ(0, run.status);
  EXPECT_NE(std::string::npos, run.out.find("Usage: orlenta-render")) << run.out;
  EXPECT_NE(std::string::npos, run.out.find("--list")) << run.out;
}

TEST(RenderToolHelp, UnknownOptionIsAUsageError) {
  const ToolRun run = runTool("--no-such-option");
  EXPECT_NE(0, run.status);
  EXPECT_NE(std::string::npos, run.out.find("--no-such-option")) << run.out;
}

}  // namespace
