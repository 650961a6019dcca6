// render/input/GraphmlScanner.h: the description made straight from a file's bytes, without a tree.
//
// scanGraphml reads the common form of GraphML in one pass over the bytes, feeding the
// DescriptionBuilder (GraphmlDescription.h) as the XML tree walk does, and keeps no tree: only
// the description grows. It reads exactly the files whose meaning it can be sure of without an
// XML library: UTF-8 (a byte-order mark and an XML declaration naming UTF-8 allowed), elements,
// attributes and comments, texts without entity or character references and without carriage
// returns, a <data> or <default> holding text only, keys before the first graph and none of yEd's
// graphics (a yfiles.type: their data hold elements). For anything else (a DOCTYPE, CDATA, "&",
// another encoding, a fault of the XML or of the GraphML) it gives up, and the caller reads the
// file through pugixml's tree, which says what is wrong; the bytes are never changed, so that
// reading sees them as they came. Bodies: GraphmlScanner.cpp
#ifndef ORLENTA_RENDER_INPUT_GRAPHMLSCANNER_H
#define ORLENTA_RENDER_INPUT_GRAPHMLSCANNER_H

#include <cstddef>

#include "render/input/GraphmlReader.h"

namespace orl::render {

// Describes the size bytes into document (whose name and lineStarts are set, the rest empty).
// True when it did; false when the file must be read through the tree (document is then to be
// emptied by the caller). The texts of the description are views into bytes.
bool scanGraphml(const char* bytes, size_t size, GraphmlDocument& document);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_INPUT_GRAPHMLSCANNER_H
