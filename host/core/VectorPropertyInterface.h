// host/core/VectorPropertyInterface.h: the host interface of list-valued
// properties (each value is a list of elements).
//
// It adds five operations to PropertyInterface that the host's concrete list
// properties supply; they come after every operation of PropertyInterface in
// the virtual table.
#ifndef ORLENTA_HOST_CORE_VECTORPROPERTYINTERFACE_H
#define ORLENTA_HOST_CORE_VECTORPROPERTYINTERFACE_H

#include <string>

#include "host/core/PropertyInterface.h"

namespace orl {

class VectorPropertyInterface : public PropertyInterface {
 public:
  // Sets the value of one element from a list text with the given opening,
  // separator and closing characters; false when the text does not parse.
  virtual bool setNodeStringValueAsVector(const node n, const std::string& text, char openChar,
                                          char sepChar, char closeChar) = 0;
  virtual bool setEdgeStringValueAsVector(const edge e, const std::string& text, char openChar,
                                          char sepChar, char closeChar) = 0;
  // Number of elements in the list of one element.
  virtual unsigned int nodeVectorSize(const node n) const = 0;
  virtual unsigned int edgeVectorSize(const edge e) const = 0;
  // The name of the lists' element type, e.g. "coord".
  virtual const std::string& getElementTypename() const = 0;
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_VECTORPROPERTYINTERFACE_H
