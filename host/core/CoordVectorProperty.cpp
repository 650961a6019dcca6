// host/core/CoordVectorProperty.cpp: the host's point-list property; also the
// one explicit instantiation of the point-list property in orlenta-core.
#include "host/core/CoordVectorProperty.h"

#include <sstream>
#include <vector>

#include "host/core/Graph.h"

namespace orl {

template class AbstractProperty<PointListType, PointListType, VectorPropertyInterface>;

const std::string CoordVectorProperty::PROPERTY_TYPENAME = "coordvector";
const std::string CoordVectorProperty::ELEMENT_TYPENAME = "coord";

CoordVectorProperty::CoordVectorProperty(Graph* graph, const std::string& name)
    : PointListProperty(graph, name) {}

CoordVectorProperty::~CoordVectorProperty() {}

PropertyInterface* CoordVectorProperty::clonePrototype(Graph* graph,
                                                       const std::string& name) const {
  CoordVectorProperty* prototype = new CoordVectorProperty(graph, name);
  prototype->setAllNodeValue(nodeDefaultValue);
  prototype->setAllEdgeValue(edgeDefaultValue);
  if (graph != nullptr) graph->attachLocalProperty(name, prototype);
  return prototype;
}

const std::string& CoordVectorProperty::getTypename() const { return PROPERTY_TYPENAME; }

bool CoordVectorProperty::setNodeStringValueAsVector(const node n, const std::string& text,
                                                     char openChar, char sepChar, char closeChar) {
  std::istringstream in(text);
  std::vector<Coord> list;
  if (!PointListType::readVector(in, list, openChar, sepChar, closeChar)) return false;
  setNodeValue(n, list);
  return true;
}

bool CoordVectorProperty::setEdgeStringValueAsVector(const edge e, const std::string& text,
                                                     char openChar, char sepChar, char closeChar) {
  std::istringstream in(text);
  std::vector<Coord> list;
  if (!PointListType::readVector(in, list, openChar, sepChar, closeChar)) return false;
  setEdgeValue(e, list);
  return true;
}

unsigned int CoordVectorProperty::nodeVectorSize(const node n) const {
  return static_cast<unsigned int>(getNodeValue(n).size());
}

unsigned int CoordVectorProperty::edgeVectorSize(const edge e) const {
  return static_cast<unsigned int>(getEdgeValue(e).size());
}

const std::string& CoordVectorProperty::getElementTypename() const { return ELEMENT_TYPENAME; }

}  // namespace orl
