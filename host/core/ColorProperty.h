// host/core/ColorProperty.h: the host's colour property, orl::ColorProperty.
//
// A complete property of the generic class template over ColorType: node and
// edge values live in MutableContainers (read them directly with
// getNodeValues().get(n.id)), with one default per kind ((0,0,0,255) unless set).
// A graph owns the properties attached to it. The class adds no data; its
// virtual table and the template's instantiation live in orlenta-core
// (host/core/ColorProperty.cpp).
#ifndef ORLENTA_HOST_CORE_COLORPROPERTY_H
#define ORLENTA_HOST_CORE_COLORPROPERTY_H

#include <string>

#include "host/core/ColorType.h"
#include "host/core/PropertyInterface.h"
#include "property/AbstractProperty.h"

namespace orl {

class Graph;

class ColorProperty : public AbstractProperty<ColorType, ColorType, PropertyInterface> {
 public:
  // The name getTypename() returns: "color".
  static const std::string PROPERTY_TYPENAME;

  explicit ColorProperty(Graph* graph, const std::string& name = "");
  ~ColorProperty() override;

  // A new ColorProperty with this one's two defaults and no stored value, attached
  // to graph under name when graph is not null; owned by graph then, by the
  // caller otherwise.
  PropertyInterface* clonePrototype(Graph* graph, const std::string& name) const override;
  const std::string& getTypename() const override;
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_COLORPROPERTY_H
