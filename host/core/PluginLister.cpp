// host/core/PluginLister.cpp: the registry, a name-ordered map guarded by one
// lock. The map is created on first use and deliberately never destroyed, so
// that libraries registering while they load, and objects created while the
// process exits, never meet a destroyed registry.
#include "host/core/PluginLister.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <ostream>

#include "host/core/Diagnostics.h"

namespace orl {
namespace {

struct Entry {
  FactoryInterface* factory;  // not owned; lives as long as its library
  PluginInformation information;
};

struct Registry {
  std::mutex lock;
  std::map<std::string, Entry> entries;  // guarded by lock
};

Registry& registry() {
  static Registry* const instance = new Registry;
  return *instance;
}

// The file of the shared object that holds address, or empty.
std::string fileHolding(const void* address) {
  Dl_info info;
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return std::string();
  return info.dli_fname;
}

// The library of a factory: the one that holds the factory object (a
// plug-in's static factory), else, for a factory on the heap or the stack,
// the one that holds its class's virtual table (the factory's code).
std::string libraryOf(const FactoryInterface* factory) {
  std::string holder = fileHolding(factory);
  if (!holder.empty()) return holder;
  return fileHolding(*reinterpret_cast<const void* const*>(factory));
}

PluginInformation describe(const Plugin& plugin, const std::string& library) {
  PluginInformation information;
  information.name = plugin.name();
  information.category = plugin.category();
  information.group = plugin.group();
  information.author = plugin.author();
  information.date = plugin.date();
  information.info = plugin.info();
  information.release = plugin.release();
  information.orlentaRelease = plugin.orlentaRelease();
  information.icon = plugin.icon();
  information.programmingLanguage = plugin.programmingLanguage();
  information.id = plugin.id();
  information.major = plugin.major();
  information.minor = plugin.minor();
  information.orlentaMajor = plugin.orlentaMajor();
  information.orlentaMinor = plugin.orlentaMinor();
  information.library = library;
  return information;
}

// Creates one object to read the plug-in's identity. A factory may throw (it
// runs plug-in code, possibly while its library loads, where an escaping
// exception would end the process): that is reported and nothing registered.
bool readInformation(FactoryInterface* factory, const std::string& library,
                     PluginInformation& information) {
  try {
    const std::unique_ptr<Plugin> plugin(factory->createPluginObject(nullptr));
    if (plugin == nullptr) {
      error() << "cannot register the plug-in factory of '" << library
              << "': it created no object; expected a new plug-in object" << std::endl;
      return false;
    }
    information = describe(*plugin, library);
    return true;
  } catch (...) {
    error() << "cannot register the plug-in factory of '" << library
            << "': creating its object threw an exception" << std::endl;
    return false;
  }
}

}  // namespace

void PluginLister::registerPlugin(FactoryInterface* factory) {
  if (factory == nullptr) {
    error() << "cannot register a null plug-in factory; expected the address of a factory"
            << std::endl;
    return;
  }
  const std::string library = libraryOf(factory);
  PluginInformation information;
  if (!readInformation(factory, library, information)) return;

  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto found = r.entries.find(information.name);
  if (found != r.entries.end()) {
    warning() << "plug-in '" << information.name << "' from '" << library
              << "' is already registered from '" << found->second.information.library
              << "'; the new one is ignored" << std::endl;
    return;
  }
  const std::string name = information.name;
  r.entries.emplace(name, Entry{factory, std::move(information)});
}

std::vector<std::string> PluginLister::pluginNames() {
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  std::vector<std::string> names;
  names.reserve(r.entries.size());
  for (const auto& entry : r.entries) names.push_back(entry.first);
  return names;
}

bool PluginLister::pluginExists(const std::string& name) {
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.entries.count(name) != 0;
}

std::optional<PluginInformation> PluginLister::pluginInformation(const std::string& name) {
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto found = r.entries.find(name);
  if (found == r.entries.end()) return std::nullopt;
  return found->second.information;
}

Plugin* PluginLister::getPluginObject(const std::string& name, PluginContext* context) {
  FactoryInterface* factory = nullptr;
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto found = r.entries.find(name);
    if (found == r.entries.end()) return nullptr;
    factory = found->second.factory;
  }
  return factory->createPluginObject(context);
}

}  // namespace orl
