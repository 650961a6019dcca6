// tests/host/LoaderProbePlugin.cpp: a plug-in library for the loader tests.
// Loading it registers one plug-in named "loader probe".
#include "host/core/PluginLister.h"

namespace {

class LoaderProbe : public orl::Plugin {
 public:
  std::string category() const override { return "Test"; }
  std::string name() const override { return "loader probe"; }
  std::string group() const override { return ""; }
  std::string author() const override { return "The Orlenta developers"; }
  std::string date() const override { return "22/12/26"; }
  std::string info() const override { return "A plug-in that does nothing"; }
  std::string release() const override { return "0.1"; }
  std::string orlentaRelease() const override { return "5.3.0"; }
};

class LoaderProbeFactory : public orl::FactoryInterface {
 public:
  orl::Plugin* createPluginObject(orl::PluginContext*) override { return new LoaderProbe; }
};

LoaderProbeFactory factory;
const orl::PluginRegistration registration(&factory);

}  // namespace
