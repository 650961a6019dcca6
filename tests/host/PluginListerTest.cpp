// tests/host/PluginListerTest.cpp: the registry: what it keeps at
// registration, what it refuses, and the objects it hands out.
//
// The registry is process-wide and never forgets, so every test registers
// plug-ins of names of its own.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "host/core/PluginLister.h"
#include "tests/support/CapturedStream.h"
#include "tests/host/TestPlugins.h"

namespace orl {
namespace {

using test::NamedFactory;
using test::NamedPlugin;
using test::NullFactory;
using testsupport::CapturedStream;
using test::ThrowingFactory;

// The shared object name the dynamic loader gives this test program.
std::string thisProgram() {
  static int anchor = 0;
  Dl_info info;
  return dladdr(&anchor, &info) != 0 && info.dli_fname != nullptr ? info.dli_fname : "";
}

TEST(PluginLister, RegistrationKeepsWhatThePluginSaysAboutItself) {
  NamedFactory factory("lister: described", "3.2");
  const int liveBefore = NamedPlugin::live.load();
  PluginLister::registerPlugin(&factory);
  EXPECT_EQ(1, factory.created.load());             // one object, to read the identity...
  EXPECT_EQ(liveBefore, NamedPlugin::live.load());  // ...deleted again at once

  ASSERT_TRUE(PluginLister::pluginExists("lister: described"));
  const std::optional<PluginInformation> info =
      PluginLister::pluginInformation("lister: described");
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ("lister: described", info->name);
  EXPECT_EQ("Test", info->category);
  EXPECT_EQ("Group lister: described", info->group);
  EXPECT_EQ("Author lister: described", info->author);
  EXPECT_EQ("24/12/20", info->date);
  EXPECT_EQ("Info lister: described", info->info);
  EXPECT_EQ("3.2", info->release);
  EXPECT_EQ("5.3.0", info->orlentaRelease);
  EXPECT_EQ(":/orlenta/gui/icons/32/plugin.png", info->icon);
  EXPECT_EQ("C++", info->programmingLanguage);
  EXPECT_EQ(7, info->id);
  EXPECT_EQ(3, info->major);
  EXPECT_EQ(2, info->minor);
  EXPECT_EQ(5, info->orlentaMajor);
  EXPECT_EQ(3, info->orlentaMinor);
  std::error_code ignored;
  EXPECT_TRUE(std::filesystem::equivalent(info->library, "/proc/self/exe", ignored))
      << info->library;
}

TEST(PluginLister, UnknownNamesAreNotThere) {
  EXPECT_FALSE(PluginLister::pluginExists("lister: never registered"));
  EXPECT_FALSE(PluginLister::pluginInformation("lister: never registered").has_value());
  EXPECT_EQ(nullptr, PluginLister::getPluginObject("lister: never registered", nullptr));
  EXPECT_FALSE(PluginLister::pluginExists(""));
}

TEST(PluginLister, NamesAreListedInAscendingOrder) {
  NamedFactory second("lister: order b"), first("lister: order a"), third("lister: order c");
  PluginLister::registerPlugin(&second);
  PluginLister::registerPlugin(&first);
  PluginLister::registerPlugin(&third);
  const std::vector<std::string> names = PluginLister::pluginNames();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  const auto a = std::find(names.begin(), names.end(), "lister: order a");
  ASSERT_NE(names.end(), a);
  ASSERT_GE(std::distance(a, names.end()), 3);
  EXPECT_EQ("lister: order b", *(a + 1));
  EXPECT_EQ("lister: order c", *(a + 2));
}

TEST(PluginLister, EachObjectIsNewOwnedByTheCallerAndMadeWithTheContext) {
  NamedFactory factory("lister: objects");
  PluginLister::registerPlugin(&factory);
  PluginContext context;
  const int liveBefore = NamedPlugin::live.load();
  std::unique_ptr<Plugin> first(PluginLister::getPluginObject("lister: objects", &context));
  std::unique_ptr<Plugin> second(PluginLister::getPluginObject("lister: objects", nullptr));
  ASSERT_NE(nullptr, first);
  ASSERT_NE(nullptr, second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(3, factory.created.load());
  EXPECT_EQ(liveBefore + 2, NamedPlugin::live.load());
  EXPECT_EQ(&context, static_cast<NamedPlugin*>(first.get())->context());
  EXPECT_EQ(nullptr, static_cast<NamedPlugin*>(second.get())->context());
  first.reset();
  second.reset();
  EXPECT_EQ(liveBefore, NamedPlugin::live.load());
}

TEST(PluginLister, SecondPluginOfATakenNameIsRefusedWithAWarning) {
  NamedFactory original("lister: taken", "1.0"), intruder("lister: taken", "9.9");
  PluginLister::registerPlugin(&original);
  CapturedStream errors(CapturedStream::ERRORS);
  CapturedStream warnings(CapturedStream::WARNINGS);
  PluginLister::registerPlugin(&intruder);
  EXPECT_EQ("plug-in 'lister: taken' from '" + thisProgram() + "' is already registered from '" +
                thisProgram() + "'; the new one is ignored\n",
            warnings.text());
  EXPECT_EQ("", errors.text());
  EXPECT_EQ("1.0", PluginLister::pluginInformation("lister: taken")->release);
  delete PluginLister::getPluginObject("lister: taken", nullptr);
  EXPECT_EQ(2, original.created.load());
  EXPECT_EQ(1, intruder.created.load());
  const std::vector<std::string> names = PluginLister::pluginNames();
  EXPECT_EQ(1, std::count(names.begin(), names.end(), "lister: taken"));
}

TEST(PluginLister, NullFactoryIsRefused) {
  const size_t before = PluginLister::pluginNames().size();
  CapturedStream errors(CapturedStream::ERRORS);
  CapturedStream warnings(CapturedStream::WARNINGS);
  PluginLister::registerPlugin(nullptr);
  EXPECT_EQ("cannot register a null plug-in factory; expected the address of a factory\n",
            errors.text());
  EXPECT_EQ(before, PluginLister::pluginNames().size());
}

TEST(PluginLister, FactoryThatCreatesNothingIsRefused) {
  static NullFactory factory;
  const size_t before = PluginLister::pluginNames().size();
  CapturedStream errors(CapturedStream::ERRORS);
  CapturedStream warnings(CapturedStream::WARNINGS);
  PluginLister::registerPlugin(&factory);
  EXPECT_EQ("cannot register the plug-in factory of '" + thisProgram() +
                "': it created no object; expected a new plug-in object\n",
            errors.text());
  EXPECT_EQ(before, PluginLister::pluginNames().size());
}

TEST(PluginLister, FactoryThatThrowsIsRefusedAndTheExceptionStopsThere) {
  static ThrowingFactory factory;
  const size_t before = PluginLister::pluginNames().size();
  CapturedStream errors(CapturedStream::ERRORS);
  CapturedStream warnings(CapturedStream::WARNINGS);
  PluginLister::registerPlugin(&factory);
  EXPECT_EQ("cannot register the plug-in factory of '" + thisProgram() +
                "': creating its object threw an exception\n",
            errors.text());
  EXPECT_EQ(before, PluginLister::pluginNames().size());
}

}  // namespace
}  // namespace orl
