// host/core/StringProperty.cpp: the host's text property; also the one explicit
// instantiation of its generic property class.
#include "host/core/StringProperty.h"

#include "host/core/Graph.h"

namespace orl {

template class AbstractProperty<StringType, StringType, PropertyInterface>;

const std::string StringProperty::PROPERTY_TYPENAME = "string";

StringProperty::StringProperty(Graph* graph, const std::string& name)
    : AbstractProperty(graph, name) {}

StringProperty::~StringProperty() {}

PropertyInterface* StringProperty::clonePrototype(Graph* graph, const std::string& name) const {
  StringProperty* prototype = new StringProperty(graph, name);
  prototype->setAllNodeValue(nodeDefaultValue);
  prototype->setAllEdgeValue(edgeDefaultValue);
  if (graph != nullptr) graph->attachLocalProperty(name, prototype);
  return prototype;
}

const std::string& StringProperty::getTypename() const { return PROPERTY_TYPENAME; }

}  // namespace orl
