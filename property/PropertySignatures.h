// property/PropertySignatures.h: the signature text of the wrong-calculator
// warning, for every instantiation of AbstractProperty.
//
// The warning line names setMetaValueCalculator in the framework's spelling,
// for the point-list property
//   virtual void orl::AbstractProperty<N, E, P>::setMetaValueCalculator(
//   PropertyInterface::MetaValueCalculator *) [Tnode = N, Tedge = E, Tprop = P]
// (one line), N, E and P being the type descriptors' names. It is built from
// literal texts, so it is the same whichever compiler builds the library.
#ifndef ORLENTA_PROPERTY_PROPERTYSIGNATURES_H
#define ORLENTA_PROPERTY_PROPERTYSIGNATURES_H

#include <ostream>
#include <typeinfo>

#include "storage/ContainerSignatures.h"

namespace orl {

class DoubleType;
class ColorType;
class StringType;
class PointType;
class PropertyInterface;
class VectorPropertyInterface;
template <typename T, typename ELT_READER, int openCloseChar>
class SerializableVectorType;

// The name of a type descriptor or property interface as the framework's
// signatures spell it; any other class by its platform type name.
template <typename T>
struct DescriptorName {
  static void write(std::ostream& out) { out << typeid(T).name(); }
};

#define ORLENTA_DESCRIPTOR_NAME(TYPE, TEXT)               \
  template <>                                             \
  struct DescriptorName<TYPE> {                           \
    static void write(std::ostream& out) { out << TEXT; } \
  }

ORLENTA_DESCRIPTOR_NAME(DoubleType, "orl::DoubleType");
ORLENTA_DESCRIPTOR_NAME(ColorType, "orl::ColorType");
ORLENTA_DESCRIPTOR_NAME(StringType, "orl::StringType");
ORLENTA_DESCRIPTOR_NAME(PointType, "orl::PointType");
ORLENTA_DESCRIPTOR_NAME(PropertyInterface, "orl::PropertyInterface");
ORLENTA_DESCRIPTOR_NAME(VectorPropertyInterface, "orl::VectorPropertyInterface");

#undef ORLENTA_DESCRIPTOR_NAME

template <typename T, typename ELT_READER, int openCloseChar>
struct DescriptorName<SerializableVectorType<T, ELT_READER, openCloseChar>> {
  static void write(std::ostream& out) {
    out << "orl::SerializableVectorType<";
    ValueTypeName<T>::write(out);
    out << ", ";
    DescriptorName<ELT_READER>::write(out);
    out << ", " << openCloseChar << '>';
  }
};

// Writes the signature of AbstractProperty<Tnode, Tedge, Tprop>::
// setMetaValueCalculator.
template <class Tnode, class Tedge, class Tprop>
void writeSetMetaValueCalculatorSignature(std::ostream& out) {
  out << "virtual void orl::AbstractProperty<";
  DescriptorName<Tnode>::write(out);
  out << ", ";
  DescriptorName<Tedge>::write(out);
  out << ", ";
  DescriptorName<Tprop>::write(out);
  out << ">::setMetaValueCalculator(PropertyInterface::MetaValueCalculator *) [Tnode = ";
  DescriptorName<Tnode>::write(out);
  out << ", Tedge = ";
  DescriptorName<Tedge>::write(out);
  out << ", Tprop = ";
  DescriptorName<Tprop>::write(out);
  out << ']';
}

}  // namespace orl

#endif  // ORLENTA_PROPERTY_PROPERTYSIGNATURES_H
