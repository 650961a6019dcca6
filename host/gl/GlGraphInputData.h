// host/gl/GlGraphInputData.h: the graph being rendered and the properties its glyphs draw with.
//
// GlGraphInputData(graph) finds the graph's local "viewColor" and "viewBorderColor" colour
// properties and its "viewTexture" text property, creating and attaching each one that is
// missing (the graph owns them). When a local property of one of those names has another class,
// it is left alone: a warning names it, and the field points at a stand-in of the right class,
// holding only the defaults and owned by this object, so the fields are never null.
// Owns: the stand-ins only; not the graph, not the graph's properties. Not copyable.
// Bodies: GlGraphInputData.cpp
#ifndef ORLENTA_HOST_GL_GLGRAPHINPUTDATA_H
#define ORLENTA_HOST_GL_GLGRAPHINPUTDATA_H

#include <memory>

#include "host/core/ColorProperty.h"
#include "host/core/Graph.h"
#include "host/core/StringProperty.h"

namespace orl {

class GlGraphInputData {
 public:
  // graph must not be null and must outlive this object.
  explicit GlGraphInputData(Graph* graph);
  ~GlGraphInputData();
  GlGraphInputData(const GlGraphInputData&) = delete;
  GlGraphInputData& operator=(const GlGraphInputData&) = delete;

  Graph* graph;  // not owned
  // Fill colour of each node: the graph's "viewColor". Never null; not owned unless a stand-in.
  ColorProperty* colorProperty = nullptr;
  // Outline colour of each node: the graph's "viewBorderColor". Never null, as above.
  ColorProperty* borderColorProperty = nullptr;
  // Texture file of each node, empty for none: the graph's "viewTexture". Never null, as above.
  StringProperty* textureProperty = nullptr;

 private:
  template <class P>
  P* localOrStandIn(const std::string& name, std::unique_ptr<P>& standIn);

  // Stand-ins for names taken by a property of another class; null when not needed. Owned.
  std::unique_ptr<ColorProperty> colorStandIn;
  std::unique_ptr<ColorProperty> borderColorStandIn;
  std::unique_ptr<StringProperty> textureStandIn;
};

}  // namespace orl

#endif  // ORLENTA_HOST_GL_GLGRAPHINPUTDATA_H
