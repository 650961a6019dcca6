// render/Plugins.cpp: bodies of Plugins.h.
#include "render/Plugins.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/PluginCategories.h"
#include "host/core/PluginLibraryLoader.h"
#include "host/core/PluginLister.h"
#include "host/gl/GlyphContext.h"

namespace orl::render {
namespace {

void writeRow(std::ostream& out, const std::vector<std::string>& row,
              const std::vector<size_t>& widths) {
  for (size_t i = 0; i < row.size(); ++i) {
    out << row[i];
    if (i + 1 < row.size()) out << std::string(widths[i] - row[i].size() + 2, ' ');
  }
  out << '\n';
}

// The names of the registered node shapes, quoted and separated by commas.
std::string glyphNames() {
  std::string names;
  for (const std::string& name : PluginLister::pluginNames()) {
    const auto information = PluginLister::pluginInformation(name);
    if (!information || information->category != GLYPH_CATEGORY) continue;
    names += (names.empty() ? "\"" : ", \"") + name + "\"";
  }
  return names.empty() ? "none is loaded" : names;
}

}  // namespace

bool isGlyphName(const std::string& name, std::string& error) {
  const auto information = PluginLister::pluginInformation(name);
  if (information && information->category == GLYPH_CATEGORY) return true;
  error = information
              ? "plug-in \"" + name + "\" is in the category \"" + information->category +
                    "\"; expected a node shape: " + glyphNames()
              : "unknown glyph \"" + name + "\"; expected one of the node shapes: " + glyphNames();
  return false;
}

std::unique_ptr<Glyph> createGlyph(const std::string& name, GlGraphInputData* inputData,
                                   std::string& error) {
  if (!isGlyphName(name, error)) return nullptr;
  GlyphContext context(inputData);
  std::unique_ptr<Plugin> plugin(PluginLister::getPluginObject(name, &context));
  Glyph* glyph = dynamic_cast<Glyph*>(plugin.get());
  if (glyph == nullptr) {
    error = "plug-in \"" + name + "\" made no node shape; expected a glyph object";
    return nullptr;
  }
  plugin.release();
  return std::unique_ptr<Glyph>(glyph);
}

bool loadPlugins(std::string& error) {
  const std::string directory = PluginLibraryLoader::pluginDirectory();
  std::string failures;
  const bool loaded = PluginLibraryLoader::loadPluginsFromDirectory(directory, failures);
  while (!failures.empty() && failures.back() == '\n') failures.pop_back();
  if (!loaded) {
    error = failures;
    return false;
  }
  if (PluginLister::pluginNames().empty()) {
    error =
        "no plug-in registered from '" + directory + "'; expected plug-in libraries (*.so) there";
    return false;
  }
  return true;
}

void printPluginList(std::ostream& out) {
  std::vector<std::vector<std::string>> rows = {{"NAME", "CATEGORY", "ID", "RELEASE"}};
  for (const std::string& name : PluginLister::pluginNames()) {
    const auto information = PluginLister::pluginInformation(name);
    if (!information) continue;
    rows.push_back({information->name, information->category, std::to_string(information->id),
                    information->release});
  }
  std::vector<size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows)
    for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  for (const auto& row : rows) writeRow(out, row, widths);
}

}  // namespace orl::render
