// apps/orlenta-render/Plugins.h: loading the plug-ins and listing them.
#ifndef ORLENTA_APPS_RENDER_PLUGINS_H
#define ORLENTA_APPS_RENDER_PLUGINS_H

#include <ostream>

namespace orl::render {

// Loads every plug-in library of the plug-in directory. Each failure is
// written to errors as one "orlenta-render: ..." line; a directory that holds
// no plug-in at all is one too. True when everything loaded and at least one
// plug-in is registered.
bool loadPlugins(std::ostream& errors);

// Writes one line per registered plug-in, in name order, under a header:
// name, category, id and release in aligned columns.
void printPluginList(std::ostream& out);

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_PLUGINS_H
