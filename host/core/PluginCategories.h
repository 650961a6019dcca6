// host/core/PluginCategories.h: the names of the host's plug-in categories.
//
// Each constant has internal linkage, so every library that includes this
// header (directly or through a plug-in base such as Glyph.h) builds its own
// copy when it is loaded, in the order written here, and destroys it when it
// is unloaded. A plug-in library includes it once, in the one translation
// unit that also defines its factory, after its iterator-pool managers.
#ifndef ORLENTA_HOST_CORE_PLUGINCATEGORIES_H
#define ORLENTA_HOST_CORE_PLUGINCATEGORIES_H

#include <string>

namespace orl {

static const std::string ALGORITHM_CATEGORY = "Algorithm";
static const std::string PROPERTY_ALGORITHM_CATEGORY = "Property";
static const std::string BOOLEAN_ALGORITHM_CATEGORY = "Selection";
static const std::string COLOR_ALGORITHM_CATEGORY = "Coloring";
static const std::string DOUBLE_ALGORITHM_CATEGORY = "Measure";
static const std::string INTEGER_ALGORITHM_CATEGORY = "Measure";
static const std::string LAYOUT_ALGORITHM_CATEGORY = "Layout";
static const std::string SIZE_ALGORITHM_CATEGORY = "Resizing";
static const std::string STRING_ALGORITHM_CATEGORY = "Labeling";
static const std::string GLYPH_CATEGORY = "Node shape";

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_PLUGINCATEGORIES_H
