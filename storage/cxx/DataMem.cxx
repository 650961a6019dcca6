// storage/cxx/DataMem.cxx: bodies of storage/DataMem.h.
#include "storage/SameOffset.h"

namespace orl {

template <typename TYPE>
TypedValueContainer<TYPE>::TypedValueContainer() : heldValue() {}

template <typename TYPE>
TypedValueContainer<TYPE>::TypedValueContainer(const TYPE& value) : heldValue(value) {}

// The declared layout of the holder: the value, after DataMem's table.
template <typename TYPE>
struct DeclaredTypedValueContainerLayout : DataMem {
  TYPE heldValue;
};

template <typename TYPE>
TypedValueContainer<TYPE>::~TypedValueContainer() {
  typedef DeclaredTypedValueContainerLayout<TYPE> Declared;
  static_assert(sizeof(TypedValueContainer) == sizeof(Declared), "the holder's size moved");
  ORLENTA_SAME_OFFSET(TypedValueContainer, Declared, heldValue)
}

}  // namespace orl
