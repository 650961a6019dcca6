// tests/host/PluginListerConcurrencyTest.cpp: the registry used from many
// threads at once (registering, listing, creating); run under
// ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/core/PluginLister.h"
#include "tests/host/TestPlugins.h"

namespace orl {
namespace {

using test::NamedFactory;
using test::NamedPlugin;

TEST(PluginListerConcurrency, RegisteringListingAndCreatingAtOnce) {
  constexpr int THREADS = 8;
  constexpr int PER_THREAD = 25;
  std::vector<std::unique_ptr<NamedFactory>> factories;
  for (int i = 0; i < THREADS * PER_THREAD; ++i)
    factories.push_back(std::make_unique<NamedFactory>("concurrent " + std::to_string(i)));
  NamedFactory shared("concurrent shared");
  PluginLister::registerPlugin(&shared);

  std::atomic<int> created{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < THREADS; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < PER_THREAD; ++i) {
        PluginLister::registerPlugin(factories[t * PER_THREAD + i].get());
        std::unique_ptr<Plugin> p(PluginLister::getPluginObject("concurrent shared", nullptr));
        if (p != nullptr && p->name() == "concurrent shared") ++created;
        PluginLister::pluginNames();
      }
    });
  }
  for (std::thread& t : threads) t.join();

  EXPECT_EQ(THREADS * PER_THREAD, created.load());
  for (int i = 0; i < THREADS * PER_THREAD; ++i)
    EXPECT_TRUE(PluginLister::pluginExists("concurrent " + std::to_string(i))) << i;
  EXPECT_EQ(0, NamedPlugin::live.load());
}

}  // namespace
}  // namespace orl
