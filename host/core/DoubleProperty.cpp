// host/core/DoubleProperty.cpp: the host's double property; also the one explicit
// instantiation of its generic property class.
#include "host/core/DoubleProperty.h"

#include "host/core/Graph.h"

namespace orl {

template class AbstractProperty<DoubleType, DoubleType, PropertyInterface>;

const std::string DoubleProperty::PROPERTY_TYPENAME = "double";

DoubleProperty::DoubleProperty(Graph* graph, const std::string& name)
    : AbstractProperty(graph, name) {}

DoubleProperty::~DoubleProperty() {}

PropertyInterface* DoubleProperty::clonePrototype(Graph* graph, const std::string& name) const {
  DoubleProperty* prototype = new DoubleProperty(graph, name);
  prototype->setAllNodeValue(nodeDefaultValue);
  prototype->setAllEdgeValue(edgeDefaultValue);
  if (graph != nullptr) graph->attachLocalProperty(name, prototype);
  return prototype;
}

const std::string& DoubleProperty::getTypename() const { return PROPERTY_TYPENAME; }

}  // namespace orl
