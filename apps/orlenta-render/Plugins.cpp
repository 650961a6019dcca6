// apps/orlenta-render/Plugins.cpp: the plug-in step of the tool.
#include "apps/orlenta-render/Plugins.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/PluginLibraryLoader.h"
#include "host/core/PluginLister.h"

namespace orl::render {
namespace {

// Every line of text, each prefixed with the tool's name.
void reportLines(std::ostream& errors, const std::string& text) {
  std::istringstream lines(text);
  // A final line feed adds no empty line, and an empty text writes nothing, so loadPlugins can
  // pass its failures on unchecked.
  for (std::string line; std::getline(lines, line);) errors << "orlenta-render: " << line << '\n';
}

// widths needs an entry for each cell but the last, none smaller than its cell: the padding is an
// unsigned subtraction and would wrap round to a huge count.
void writeRow(std::ostream& out, const std::vector<std::string>& row,
              const std::vector<size_t>& widths) {
  for (size_t i = 0; i < row.size(); ++i) {
    out << row[i];
    // In a column 10 wide, "NAME" is followed by 10 - 4 + 2 = 8 spaces. The last cell gets none,
    // so no line ends in blanks.
    if (i + 1 < row.size()) out << std::string(widths[i] - row[i].size() + 2, ' ');
  }
  out << '\n';
}

}  // namespace

bool loadPlugins(std::ostream& errors) {
  const std::string directory = PluginLibraryLoader::pluginDirectory();
  std::string failures;
  const bool loaded = PluginLibraryLoader::loadPluginsFromDirectory(directory, failures);
  // Written before loaded is looked at, so the reasons are out before the early return.
  reportLines(errors, failures);
  if (!loaded) return false;
  if (PluginLister::pluginNames().empty()) {
    errors << "orlenta-render: no plug-in registered from '" << directory
           << "'; expected plug-in libraries (*.so) there\n";
    return false;
  }
  return true;
}

void printPluginList(std::ostream& out) {
  // The header is an ordinary first row: it counts towards the widths and sets the number of
  // columns.
  std::vector<std::vector<std::string>> rows = {{"NAME", "CATEGORY", "ID", "RELEASE"}};
  for (const std::string& name : PluginLister::pluginNames()) {
    const auto information = PluginLister::pluginInformation(name);
    // A name that yields no information is left out of the list.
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
