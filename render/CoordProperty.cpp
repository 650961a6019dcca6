// render/CoordProperty.cpp: the point property; also the one explicit instantiation of its
// generic property class.
#include "render/CoordProperty.h"

#include <sstream>

#include "host/core/Graph.h"
#include "host/core/PointType.h"

namespace orl {

namespace {

bool isClassicSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string CoordType::toString(const RealType& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

bool CoordType::fromString(RealType& value, const std::string& text) {
  size_t start = 0;
  while (start < text.size() && isClassicSpace(text[start])) ++start;
  // One stream per thread, given each text in turn: a graph has two points a node, and making a
  // stream (its locale, its buffer) costs more than reading the point.
  static thread_local std::istringstream in;
  in.clear();
  in.str(text.substr(start));
  Coord read = value;
  if (!PointType::read(in, read)) return false;
  // The whole text: nothing but white space may follow the point.
  for (char c; in.get(c);)
    if (!isClassicSpace(c)) return false;
  value = read;
  return true;
}

template class AbstractProperty<CoordType, CoordType, PropertyInterface>;

const std::string CoordProperty::PROPERTY_TYPENAME = "coord";

CoordProperty::CoordProperty(Graph* graph, const std::string& name)
    : AbstractProperty(graph, name) {}

CoordProperty::~CoordProperty() {}

PropertyInterface* CoordProperty::clonePrototype(Graph* graph, const std::string& name) const {
  CoordProperty* prototype = new CoordProperty(graph, name);
  prototype->setAllNodeValue(nodeDefaultValue);
  prototype->setAllEdgeValue(edgeDefaultValue);
  if (graph != nullptr) graph->attachLocalProperty(name, prototype);
  return prototype;
}

const std::string& CoordProperty::getTypename() const { return PROPERTY_TYPENAME; }

}  // namespace orl
