// host/gl/GlGraphInputData.cpp: the rendering properties found or created on the graph.
#include "host/gl/GlGraphInputData.h"

#include <cassert>
#include <ostream>

#include "host/core/Diagnostics.h"

namespace orl {

GlGraphInputData::GlGraphInputData(Graph* graph) : graph(graph) {
  assert(graph != nullptr && "rendering input data needs a graph");
  colorProperty = localOrStandIn("viewColor", colorStandIn);
  borderColorProperty = localOrStandIn("viewBorderColor", borderColorStandIn);
  textureProperty = localOrStandIn("viewTexture", textureStandIn);
}

GlGraphInputData::~GlGraphInputData() = default;

// The graph's local property of that name and class (made when missing), or, when the name is
// taken by another class, a stand-in of class P with its defaults.
template <class P>
P* GlGraphInputData::localOrStandIn(const std::string& name, std::unique_ptr<P>& standIn) {
  if (P* property = graph->getLocalProperty<P>(name)) return property;
  warning() << "graph property '" << name << "' is a " << graph->findProperty(name)->getTypename()
            << " property; expected a " << P::PROPERTY_TYPENAME
            << " property: every node is drawn with its default" << std::endl;
  standIn = std::make_unique<P>(graph, name);
  return standIn.get();
}

}  // namespace orl
