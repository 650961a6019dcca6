// host/core/DoubleProperty.h: the host's double property, orl::DoubleProperty.
//
// A complete property of the generic class template over DoubleType: node and
// edge values live in MutableContainers (read them directly with
// getNodeValues().get(n.id)), with one default per kind (0 unless set).
// A graph owns the properties attached to it. The class adds no data; its
// virtual table and the template's instantiation live in orlenta-core
// (host/core/DoubleProperty.cpp).
#ifndef ORLENTA_HOST_CORE_DOUBLEPROPERTY_H
#define ORLENTA_HOST_CORE_DOUBLEPROPERTY_H

#include <string>

#include "host/core/DoubleType.h"
#include "host/core/PropertyInterface.h"
#include "property/AbstractProperty.h"

namespace orl {

class Graph;

class DoubleProperty : public AbstractProperty<DoubleType, DoubleType, PropertyInterface> {
 public:
  // The name getTypename() returns: "double".
  static const std::string PROPERTY_TYPENAME;

  explicit DoubleProperty(Graph* graph, const std::string& name = "");
  ~DoubleProperty() override;

  // A new DoubleProperty with this one's two defaults and no stored value, attached
  // to graph under name when graph is not null; owned by graph then, by the
  // caller otherwise.
  PropertyInterface* clonePrototype(Graph* graph, const std::string& name) const override;
  const std::string& getTypename() const override;
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_DOUBLEPROPERTY_H
