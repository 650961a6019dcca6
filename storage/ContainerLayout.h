// storage/ContainerLayout.h: the framework's declared layout of
// MutableContainer<TYPE>, as a plain struct.
//
// The framework's own code reads a container's fields inline (the host's
// double, colour and text properties, read by the plug-in while drawing), so
// the class must have exactly these fields, in this order, with these types.
// MutableContainer checks itself against this struct with static_asserts of
// sizeof and offsetof; tests read containers through it.
#ifndef ORLENTA_STORAGE_CONTAINERLAYOUT_H
#define ORLENTA_STORAGE_CONTAINERLAYOUT_H

#include <deque>
#include <unordered_map>

#include "storage/StorageState.h"
#include "storage/StoredType.h"

namespace orl {

template <typename TYPE>
struct DeclaredContainerLayout {
  typedef typename StoredType<TYPE>::StoredForm StoredForm;
  std::deque<StoredForm>* denseValues;
  std::unordered_map<unsigned int, StoredForm>* sparseValues;
  unsigned int lowestIndex;
  unsigned int highestIndex;
  StoredForm storedDefault;
  StorageState storageState;
  unsigned int nonDefaultCount;
  double densityRatio;
  bool insideCompress;
};

}  // namespace orl

#endif  // ORLENTA_STORAGE_CONTAINERLAYOUT_H
