// tests/host/PluginLibraryLoaderTest.cpp: loading plug-in libraries, the
// failure texts, and the choice of the plug-in directory.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "host/core/PluginLibraryLoader.h"
#include "host/core/PluginLister.h"
#include "tests/support/CapturedStream.h"

namespace orl {
namespace {

namespace fs = std::filesystem;
using testsupport::CapturedStream;

// What the dynamic loader itself says about loading path (which must fail).
std::string loaderMessage(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_EQ(nullptr, handle) << path << " was expected not to load";
  const char* message = dlerror();
  return message != nullptr ? message : "";
}

// A fresh directory per test, removed afterwards.
class PluginFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    directory = fs::temp_directory_path() /
                (std::string("orlenta-loader-") + test->name() + "-" + std::to_string(getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory);
  }
  void TearDown() override { fs::remove_all(directory); }

  std::string write(const std::string& fileName, const std::string& content) {
    const fs::path path = directory / fileName;
    std::ofstream(path) << content;
    return path.string();
  }
  // A link to the probe library: the loader sees the same file, so the probe
  // is registered once however many tests load it.
  std::string linkProbe(const std::string& fileName) {
    const fs::path path = directory / fileName;
    fs::create_symlink(PROBE_PLUGIN, path);
    return path.string();
  }

  fs::path directory;
};

TEST_F(PluginFiles, MissingLibraryIsReportedWithItsPathAndTheLoadersMessage) {
  const std::string path = (directory / "absent.so").string();
  std::string error;
  EXPECT_FALSE(PluginLibraryLoader::loadPluginLibrary(path, error));
  EXPECT_EQ("cannot load plug-in library '" + path + "': " + loaderMessage(path), error);
  EXPECT_NE(std::string::npos, error.find("No such file or directory")) << error;
}

TEST_F(PluginFiles, FileThatIsNoLibraryIsReportedWithItsPathAndTheLoadersMessage) {
  const std::string path = write("junk.so", "this is not a shared object\n");
  std::string error;
  EXPECT_FALSE(PluginLibraryLoader::loadPluginLibrary(path, error));
  EXPECT_EQ("cannot load plug-in library '" + path + "': " + loaderMessage(path), error);
}

TEST_F(PluginFiles, LoadingALibraryRegistersItsPluginOnce) {
  std::string error = "left over";
  ASSERT_TRUE(PluginLibraryLoader::loadPluginLibrary(PROBE_PLUGIN, error)) << error;
  EXPECT_EQ("left over", error);  // success does not touch it
  ASSERT_TRUE(PluginLister::pluginExists("loader probe"));
  std::error_code ignored;
  EXPECT_TRUE(fs::equivalent(PluginLister::pluginInformation("loader probe")->library, PROBE_PLUGIN,
                             ignored));
  CapturedStream errors(CapturedStream::ERRORS);
  CapturedStream warnings(CapturedStream::WARNINGS);
  EXPECT_TRUE(PluginLibraryLoader::loadPluginLibrary(PROBE_PLUGIN, error));
  EXPECT_TRUE(PluginLibraryLoader::loadPluginLibrary(linkProbe("again.so"), error));
  EXPECT_EQ("", warnings.text());  // the same file: not registered again
  EXPECT_EQ("", errors.text());
}

TEST_F(PluginFiles, MissingDirectoryIsReported) {
  const std::string missing = (directory / "nowhere").string();
  std::string error;
  EXPECT_FALSE(PluginLibraryLoader::loadPluginsFromDirectory(missing, error));
  EXPECT_EQ("cannot read plug-in directory '" + missing + "': No such file or directory", error);
}

TEST_F(PluginFiles, DirectoryWithoutLibrariesIsNoFailure) {
  write("README.txt", "plug-ins go here\n");
  std::string error = "left over";
  EXPECT_TRUE(PluginLibraryLoader::loadPluginsFromDirectory(directory.string(), error));
  EXPECT_EQ("", error);
}

TEST_F(PluginFiles, DirectoryLoadCarriesOnPastAFailureAndReportsEachOne) {
  const std::string first = write("a-broken.so", "broken");
  linkProbe("b-probe.so");
  const std::string second = write("c-broken.so", "");
  write("notes.txt", "not a plug-in");
  write("libsomething.so.1", "not looked at: does not end in .so");
  fs::create_directory(directory / "folder.so");
  std::string error;
  EXPECT_FALSE(PluginLibraryLoader::loadPluginsFromDirectory(directory.string(), error));
  EXPECT_EQ("cannot load plug-in library '" + first + "': " + loaderMessage(first) + "\n" +
                "cannot load plug-in library '" + second + "': " + loaderMessage(second),
            error);
  EXPECT_TRUE(PluginLister::pluginExists("loader probe"));
}

// Sets or clears ORLENTA_PLUGIN_PATH for one test, restoring it afterwards.
class PluginPathVariable {
 public:
  explicit PluginPathVariable(const char* value) {
    if (const char* old = getenv("ORLENTA_PLUGIN_PATH")) saved = old;
    if (value != nullptr)
      setenv("ORLENTA_PLUGIN_PATH", value, 1);
    else
      unsetenv("ORLENTA_PLUGIN_PATH");
  }
  ~PluginPathVariable() {
    if (saved)
      setenv("ORLENTA_PLUGIN_PATH", saved->c_str(), 1);
    else
      unsetenv("ORLENTA_PLUGIN_PATH");
  }

 private:
  std::optional<std::string> saved;
};

TEST(PluginDirectory, BuildTreeHostUsesTheBuildTreesPluginDirectory) {
  EXPECT_EQ(BUILD_PLUGIN_DIR, PluginLibraryLoader::defaultPluginDirectory());
}

TEST(PluginDirectory, EnvironmentVariableOverridesTheDefault) {
  {
    PluginPathVariable variable("/opt/elsewhere/plugins");
    EXPECT_EQ("/opt/elsewhere/plugins", PluginLibraryLoader::pluginDirectory());
  }
  {
    PluginPathVariable variable("");
    EXPECT_EQ(PluginLibraryLoader::defaultPluginDirectory(),
              PluginLibraryLoader::pluginDirectory());
  }
  {
    PluginPathVariable variable(nullptr);
    EXPECT_EQ(PluginLibraryLoader::defaultPluginDirectory(),
              PluginLibraryLoader::pluginDirectory());
  }
}

TEST_F(PluginFiles, LoadPluginsReadsTheChosenDirectory) {
  linkProbe("probe.so");
  PluginPathVariable variable(directory.c_str());
  std::string error;
  EXPECT_TRUE(PluginLibraryLoader::loadPlugins(error)) << error;
  EXPECT_TRUE(PluginLister::pluginExists("loader probe"));
  PluginPathVariable missing((directory / "missing").c_str());
  EXPECT_FALSE(PluginLibraryLoader::loadPlugins(error));
  EXPECT_EQ("cannot read plug-in directory '" + (directory / "missing").string() +
                "': No such file or directory",
            error);
}

}  // namespace
}  // namespace orl
