// render/Plugins.h: loading the plug-ins, listing them, and making the glyph.
//
// The plug-ins come from PluginLibraryLoader's directory and stay loaded until the process ends.
// A glyph made here belongs to the caller; the input data it draws from must outlive it.
#ifndef ORLENTA_RENDER_PLUGINS_H
#define ORLENTA_RENDER_PLUGINS_H

#include <memory>
#include <ostream>
#include <string>

#include "host/gl/Glyph.h"

namespace orl::render {

// Loads the plug-ins of the plug-in directory (ORLENTA_PLUGIN_PATH, else where they were
// installed). False, with error holding one line per failure, when one does not load or none is
// there. Call before drawing; once is enough.
bool loadPlugins(std::string& error);

// Writes one line per registered plug-in, in name order, under a header:
// name, category, id and release in aligned columns.
void printPluginList(std::ostream& out);

// True when name is a registered node shape; else false, with error naming it and the node
// shapes there are.
bool isGlyphName(const std::string& name, std::string& error);

// A new glyph of the node shape called name, drawing from inputData; null, with error set, when
// there is no such node shape.
std::unique_ptr<Glyph> createGlyph(const std::string& name, GlGraphInputData* inputData,
                                   std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_PLUGINS_H
