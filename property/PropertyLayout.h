// property/PropertyLayout.h: the framework's declared layout of
// AbstractProperty<Tnode, Tedge, Tprop>, as a plain struct.
//
// The host's fields (its base Tprop) come first, then the property's own, in
// their declared order. The framework reads these inline (the plug-in reads
// the host's properties' containers while drawing), so AbstractProperty
// checks itself against this struct with static_asserts in its destructor.
#ifndef ORLENTA_PROPERTY_PROPERTYLAYOUT_H
#define ORLENTA_PROPERTY_PROPERTYLAYOUT_H

#include "storage/MutableContainer.h"

namespace orl {

template <class Tnode, class Tedge, class Tprop>
struct DeclaredPropertyLayout : Tprop {
  MutableContainer<typename Tnode::RealType> nodeValues;
  MutableContainer<typename Tedge::RealType> edgeValues;
  typename Tnode::RealType nodeDefaultValue;
  typename Tedge::RealType edgeDefaultValue;
};

}  // namespace orl

#endif  // ORLENTA_PROPERTY_PROPERTYLAYOUT_H
