// storage/DataMem.h: untyped value holders.
//
// DataMem is the untyped handle through which a value crosses an interface
// that does not know its type; TypedValueContainer<TYPE> is the one kind of
// holder there is and owns its heldValue. Holders are created on the heap by
// whoever returns them and belong to the receiver, who deletes them through
// DataMem's virtual destructor. Bodies: storage/cxx/DataMem.cxx
#ifndef ORLENTA_STORAGE_DATAMEM_H
#define ORLENTA_STORAGE_DATAMEM_H

namespace orl {

struct DataMem {
  virtual ~DataMem() {}
};

template <typename TYPE>
struct TypedValueContainer : public DataMem {
  // The value, owned by the holder and released with it.
  TYPE heldValue;

  // A holder of TYPE's empty value, to be filled (e.g. by IteratorValue::nextValue).
  TypedValueContainer();
  // A holder of a copy of value.
  explicit TypedValueContainer(const TYPE& value);
  ~TypedValueContainer() override;
};

}  // namespace orl

#include "storage/cxx/DataMem.cxx"

#endif  // ORLENTA_STORAGE_DATAMEM_H
