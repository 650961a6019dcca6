// host/core/StringProperty.h: the host's text property, orl::StringProperty.
//
// A complete property of the generic class template over StringType: node and
// edge values live in MutableContainers (read them directly with
// getNodeValues().get(n.id)), with one default per kind (the empty string unless set).
// A graph owns the properties attached to it. The class adds no data; its
// virtual table and the template's instantiation live in orlenta-core
// (host/core/StringProperty.cpp).
#ifndef ORLENTA_HOST_CORE_STRINGPROPERTY_H
#define ORLENTA_HOST_CORE_STRINGPROPERTY_H

#include <string>

#include "host/core/PropertyInterface.h"
#include "host/core/StringType.h"
#include "property/AbstractProperty.h"

namespace orl {

class Graph;

class StringProperty : public AbstractProperty<StringType, StringType, PropertyInterface> {
 public:
  // The name getTypename() returns: "string".
  static const std::string PROPERTY_TYPENAME;

  explicit StringProperty(Graph* graph, const std::string& name = "");
  ~StringProperty() override;

  // A new StringProperty with this one's two defaults and no stored value, attached
  // to graph under name when graph is not null; owned by graph then, by the
  // caller otherwise.
  PropertyInterface* clonePrototype(Graph* graph, const std::string& name) const override;
  const std::string& getTypename() const override;
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_STRINGPROPERTY_H
