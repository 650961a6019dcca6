// host/core/PluginLibraryLoader.h: loads plug-in libraries into the process.
//
// Loading a library runs its static initialisers, which register its
// factories with PluginLister. A loaded library is never unloaded (its
// factories stay registered); loading the same file again does nothing new.
// Failures are reported through the error argument, one line per library,
// naming the path and quoting the dynamic loader's own message.
//
// Where plug-ins are looked for: the directory named by the environment
// variable ORLENTA_PLUGIN_PATH when it is set and not empty; otherwise the
// plug-in directory of the copy of the host that runs: <build>/plugins for
// the host library of a build tree, and <libdir>/orlenta/plugins, beside the
// host library, for an installed copy (wherever it was installed to).
#ifndef ORLENTA_HOST_CORE_PLUGINLIBRARYLOADER_H
#define ORLENTA_HOST_CORE_PLUGINLIBRARYLOADER_H

#include <string>

namespace orl {

class PluginLibraryLoader {
 public:
  // Loads the library at path. False, with error set to
  // "cannot load plug-in library '<path>': <loader message>", on failure.
  static bool loadPluginLibrary(const std::string& path, std::string& error);

  // Loads every file ending in ".so" directly inside directory, in name
  // order, carrying on past failures. False when the directory cannot be
  // read or any library fails; error then holds one line per failure. An
  // existing directory without plug-ins is no failure.
  static bool loadPluginsFromDirectory(const std::string& directory, std::string& error);

  // ORLENTA_PLUGIN_PATH when set and not empty, else defaultPluginDirectory().
  static std::string pluginDirectory();
  // The plug-in directory of the running copy of the host (see above).
  static std::string defaultPluginDirectory();
  // loadPluginsFromDirectory(pluginDirectory(), error).
  static bool loadPlugins(std::string& error);
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_PLUGINLIBRARYLOADER_H
