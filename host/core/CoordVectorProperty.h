// host/core/CoordVectorProperty.h: the host's point-list property, orl::CoordVectorProperty.
//
// The point-list property (AbstractProperty over SerializableVectorType<Coord,
// PointType, 1> for nodes and edges, on VectorPropertyInterface) made
// concrete: this class supplies the seven operations the host bases leave
// open and adds no data member. A graph owns the properties attached to it.
// Its virtual table and the one explicit instantiation of the point-list
// property live in orlenta-core (host/core/CoordVectorProperty.cpp).
#ifndef ORLENTA_HOST_CORE_COORDVECTORPROPERTY_H
#define ORLENTA_HOST_CORE_COORDVECTORPROPERTY_H

#include <string>

#include "format/SerializableType.h"
#include "host/core/PointType.h"
#include "host/core/VectorPropertyInterface.h"
#include "property/AbstractProperty.h"
#include "types/Vector.h"

namespace orl {

class Graph;

// The type descriptor of point lists: RealType is std::vector<Coord>.
typedef SerializableVectorType<Coord, PointType, 1> PointListType;
// The point-list property.
typedef AbstractProperty<PointListType, PointListType, VectorPropertyInterface> PointListProperty;

class CoordVectorProperty : public PointListProperty {
 public:
  // What getTypename() returns: "coordvector"; getElementTypename(): "coord".
  static const std::string PROPERTY_TYPENAME;
  static const std::string ELEMENT_TYPENAME;

  explicit CoordVectorProperty(Graph* graph, const std::string& name = "");
  ~CoordVectorProperty() override;

  // A new CoordVectorProperty with this one's two defaults and no stored
  // value, attached to graph under name when graph is not null; owned by
  // graph then, by the caller otherwise.
  PropertyInterface* clonePrototype(Graph* graph, const std::string& name) const override;
  const std::string& getTypename() const override;

  // Reads a point list from text with the given opening, separator and
  // closing characters (NUL for none, see SerializableVectorType::readVector)
  // and sets it through setNodeValue / setEdgeValue. False, with nothing
  // written and no notification, when the text does not read.
  bool setNodeStringValueAsVector(const node n, const std::string& text, char openChar,
                                  char sepChar, char closeChar) override;
  bool setEdgeStringValueAsVector(const edge e, const std::string& text, char openChar,
                                  char sepChar, char closeChar) override;
  // Number of points n (or e) reads.
  unsigned int nodeVectorSize(const node n) const override;
  unsigned int edgeVectorSize(const edge e) const override;
  const std::string& getElementTypename() const override;
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_COORDVECTORPROPERTY_H
