// storage/cxx/DataMem.cxx: bodies of storage/DataMem.h.
namespace orl {

template <typename TYPE>
TypedValueContainer<TYPE>::TypedValueContainer() : heldValue() {}

template <typename TYPE>
TypedValueContainer<TYPE>::TypedValueContainer(const TYPE& value) : heldValue(value) {}

template <typename TYPE>
TypedValueContainer<TYPE>::~TypedValueContainer() {}

}  // namespace orl
