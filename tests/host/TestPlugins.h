// tests/host/TestPlugins.h: small plug-ins and factories for registry tests.
#ifndef ORLENTA_TESTS_HOST_TESTPLUGINS_H
#define ORLENTA_TESTS_HOST_TESTPLUGINS_H

#include <atomic>
#include <stdexcept>
#include <string>

#include "host/core/FactoryInterface.h"
#include "host/core/Plugin.h"
#include "host/core/PluginContext.h"

namespace orl::test {

// A plug-in whose identity texts are given at construction; it remembers the
// context it was made with and counts its live objects.
class NamedPlugin : public Plugin {
 public:
  static inline std::atomic<int> live{0};

  NamedPlugin(std::string name, std::string release, PluginContext* context = nullptr)
      : pluginName(std::move(name)), pluginRelease(std::move(release)), madeWith(context) {
    ++live;
  }
  ~NamedPlugin() override { --live; }

  std::string category() const override { return "Test"; }
  std::string name() const override { return pluginName; }
  std::string group() const override { return "Group " + pluginName; }
  std::string author() const override { return "Author " + pluginName; }
  std::string date() const override { return "24/12/20"; }
  std::string info() const override { return "Info " + pluginName; }
  std::string release() const override { return pluginRelease; }
  std::string orlentaRelease() const override { return "5.3.0"; }
  int id() const override { return 7; }

  PluginContext* context() const { return madeWith; }

 private:
  std::string pluginName;
  std::string pluginRelease;
  PluginContext* madeWith;  // not owned
};

class NamedFactory final : public FactoryInterface {
 public:
  NamedFactory(std::string name, std::string release = "2.11.4")
      : name(std::move(name)), release(std::move(release)) {}
  Plugin* createPluginObject(PluginContext* context) override {
    ++created;
    return new NamedPlugin(name, release, context);
  }
  std::atomic<int> created{0};

 private:
  std::string name;
  std::string release;
};

class NullFactory : public FactoryInterface {
 public:
  Plugin* createPluginObject(PluginContext*) override { return nullptr; }
};

class ThrowingFactory : public FactoryInterface {
 public:
  Plugin* createPluginObject(PluginContext*) override {
    throw std::runtime_error("no plug-in today");
  }
};

}  // namespace orl::test

#endif  // ORLENTA_TESTS_HOST_TESTPLUGINS_H
