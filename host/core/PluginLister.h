// host/core/PluginLister.h: the process-wide registry of plug-ins.
//
// A plug-in library registers one factory per plug-in class while it loads
// (PluginRegistration below). The registry then keeps the factory, and what
// the plug-in says about itself, under the plug-in's name until the process
// ends: nothing is ever unregistered, and plug-in libraries are never
// unloaded, so a registered factory stays valid. A second plug-in of a name
// already registered is refused with a warning; the first one stays.
// Objects from getPluginObject belong to the caller. All operations may be
// called from any thread; factories are called without the registry's lock
// held, so a plug-in may use the registry while it is created.
#ifndef ORLENTA_HOST_CORE_PLUGINLISTER_H
#define ORLENTA_HOST_CORE_PLUGINLISTER_H

#include <optional>
#include <string>
#include <vector>

#include "host/core/FactoryInterface.h"
#include "host/core/Plugin.h"
#include "host/core/PluginContext.h"

namespace orl {

// What a registered plug-in says about itself, read once at registration
// from an object the factory creates with a null context.
struct PluginInformation {
  std::string name;
  std::string category;
  std::string group;
  std::string author;
  std::string date;
  std::string info;
  std::string release;
  std::string orlentaRelease;
  std::string icon;
  std::string programmingLanguage;
  int id = 0;
  int major = 0;
  int minor = 0;
  int orlentaMajor = 0;
  int orlentaMinor = 0;
  // The file of the shared object (library or program) that holds the
  // factory, or else its code, as the dynamic loader names it; empty when it
  // cannot tell.
  std::string library;
};

class PluginLister {
 public:
  // Keeps factory under the name of the plug-in it creates. A null factory,
  // a factory that creates no object, or a name already registered is
  // reported on orl::error() / orl::warning() and changes nothing.
  static void registerPlugin(FactoryInterface* factory);

  // The names of every registered plug-in, in ascending order.
  static std::vector<std::string> pluginNames();
  static bool pluginExists(const std::string& name);
  // What the plug-in of that name said at registration; empty when unknown.
  static std::optional<PluginInformation> pluginInformation(const std::string& name);
  // A new object of the plug-in of that name built from context, owned by
  // the caller; null for an unknown name.
  static Plugin* getPluginObject(const std::string& name, PluginContext* context);
};

// A static object of this class registers a factory when the library that
// defines it is loaded. It owns nothing, and its destructor does nothing.
class PluginRegistration {
 public:
  explicit PluginRegistration(FactoryInterface* factory) { PluginLister::registerPlugin(factory); }
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_PLUGINLISTER_H
