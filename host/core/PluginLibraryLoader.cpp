// host/core/PluginLibraryLoader.cpp: dlopen of plug-in libraries and the
// choice of the plug-in directory.
//
// The default directory follows the host library actually loaded (found
// with dladdr on one of its own functions), not the program: a program in
// the build tree, an installed program, and an outside program linked against
// an installed copy each get the plug-ins of the host copy they run with,
// and an installed copy moved elsewhere still finds its plug-ins.
#include "host/core/PluginLibraryLoader.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace orl {
namespace fs = std::filesystem;
namespace {

// Compile-time places (host/core/CMakeLists.txt): the build tree's plug-in
// directory and host library directory, the installed plug-in directory,
// and the installed plug-in directory relative to the installed host library.
constexpr const char* BUILD_PLUGIN_DIR = ORLENTA_BUILD_PLUGIN_DIR;
constexpr const char* BUILD_CORE_DIR = ORLENTA_BUILD_CORE_DIR;
constexpr const char* INSTALL_PLUGIN_DIR = ORLENTA_INSTALL_PLUGIN_DIR;
constexpr const char* PLUGIN_DIR_BESIDE_CORE = ORLENTA_PLUGIN_DIR_BESIDE_CORE;

bool isPluginFile(const fs::directory_entry& entry) {
  std::error_code ignored;
  return entry.path().extension() == ".so" && entry.is_regular_file(ignored);
}

void appendLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += '\n';
  text += line;
}

}  // namespace

bool PluginLibraryLoader::loadPluginLibrary(const std::string& path, std::string& error) {
  // Never closed: the library's factories stay registered for the process.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    error = "cannot load plug-in library '" + path +
            "': " + (reason != nullptr ? reason : "the dynamic loader gave no reason");
    return false;
  }
  return true;
}

bool PluginLibraryLoader::loadPluginsFromDirectory(const std::string& directory,
                                                   std::string& error) {
  error.clear();
  std::error_code failure;
  fs::directory_iterator entries(directory, failure);
  if (failure) {
    error = "cannot read plug-in directory '" + directory + "': " + failure.message();
    return false;
  }
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : entries)
    if (isPluginFile(entry)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  bool allLoaded = true;
  for (const fs::path& file : files) {
    std::string failureText;
    if (loadPluginLibrary(file.string(), failureText)) continue;
    appendLine(error, failureText);
    allLoaded = false;
  }
  return allLoaded;
}

std::string PluginLibraryLoader::pluginDirectory() {
  const char* chosen = std::getenv("ORLENTA_PLUGIN_PATH");
  if (chosen != nullptr && *chosen != '\0') return chosen;
  return defaultPluginDirectory();
}

std::string PluginLibraryLoader::defaultPluginDirectory() {
  Dl_info info;
  const void* self = reinterpret_cast<const void*>(&PluginLibraryLoader::defaultPluginDirectory);
  if (dladdr(self, &info) == 0 || info.dli_fname == nullptr) return INSTALL_PLUGIN_DIR;
  const fs::path coreDirectory = fs::path(info.dli_fname).parent_path();
  std::error_code ignored;
  if (fs::equivalent(coreDirectory, BUILD_CORE_DIR, ignored)) return BUILD_PLUGIN_DIR;
  return (coreDirectory / PLUGIN_DIR_BESIDE_CORE).string();
}

bool PluginLibraryLoader::loadPlugins(std::string& error) {
  return loadPluginsFromDirectory(pluginDirectory(), error);
}

}  // namespace orl
