// host/core/ColorProperty.cpp: the host's colour property; also the one explicit
// instantiation of its generic property class.
#include "host/core/ColorProperty.h"

#include "host/core/Graph.h"

namespace orl {

template class AbstractProperty<ColorType, ColorType, PropertyInterface>;

const std::string ColorProperty::PROPERTY_TYPENAME = "color";

ColorProperty::ColorProperty(Graph* graph, const std::string& name)
    : AbstractProperty(graph, name) {}

ColorProperty::~ColorProperty() {}

PropertyInterface* ColorProperty::clonePrototype(Graph* graph, const std::string& name) const {
  ColorProperty* prototype = new ColorProperty(graph, name);
  prototype->setAllNodeValue(nodeDefaultValue);
  prototype->setAllEdgeValue(edgeDefaultValue);
  if (graph != nullptr) graph->attachLocalProperty(name, prototype);
  return prototype;
}

const std::string& ColorProperty::getTypename() const { return PROPERTY_TYPENAME; }

}  // namespace orl
