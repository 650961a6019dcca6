// render/CoordProperty.h: a property of one point per node, for "viewLayout" and "viewSize".
//
// CoordType names the value type (RealType = Coord) and its text form "(x,y,z)", read with the
// host's point reader (PointType::read) over the whole text: white space around the point is
// allowed, anything else after it is refused. CoordProperty is the generic property class over
// it, as the host's colour and double properties are: a graph owns the properties attached to
// it. The template's one instantiation is in CoordProperty.cpp.
#ifndef ORLENTA_RENDER_COORDPROPERTY_H
#define ORLENTA_RENDER_COORDPROPERTY_H

#include <string>

#include "host/core/PropertyInterface.h"
#include "property/AbstractProperty.h"
#include "types/Vector.h"

namespace orl {

class Graph;

class CoordType {
 public:
  typedef Coord RealType;

  static std::string toString(const RealType& value);
  // "(x,y,z)" as PointType::read takes it, with classic white space allowed around it. False,
  // with value unchanged, for any other text.
  static bool fromString(RealType& value, const std::string& text);
};

class CoordProperty : public AbstractProperty<CoordType, CoordType, PropertyInterface> {
 public:
  // The name getTypename() returns: "coord".
  static const std::string PROPERTY_TYPENAME;

  explicit CoordProperty(Graph* graph, const std::string& name = "");
  ~CoordProperty() override;

  PropertyInterface* clonePrototype(Graph* graph, const std::string& name) const override;
  const std::string& getTypename() const override;
};

}  // namespace orl

#endif  // ORLENTA_RENDER_COORDPROPERTY_H
