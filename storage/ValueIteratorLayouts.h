// storage/ValueIteratorLayouts.h: the framework's declared layouts of the
// value iterators, as plain structs.
//
// Each mirrors its class's declared fields in their order, after the same
// polymorphic base; a reference field is mirrored by a pointer, which the
// platform lays out alike. The classes check themselves against these with
// static_asserts of sizeof and offsetof in their destructors.
#ifndef ORLENTA_STORAGE_VALUEITERATORLAYOUTS_H
#define ORLENTA_STORAGE_VALUEITERATORLAYOUTS_H

#include <deque>
#include <unordered_map>

#include "storage/IteratorValue.h"
#include "storage/StoredType.h"

namespace orl {

template <typename TYPE>
struct DeclaredIteratorVectLayout : IteratorValue {
  typedef typename StoredType<TYPE>::StoredForm StoredForm;
  TYPE searchedValue;
  bool wantEqual;
  unsigned int currentId;
  const std::deque<StoredForm>* observedSlots;
  typename std::deque<StoredForm>::const_iterator slotCursor;
};

template <typename TYPE>
struct DeclaredIteratorHashLayout : IteratorValue {
  typedef std::unordered_map<unsigned int, typename StoredType<TYPE>::StoredForm> Entries;
  TYPE searchedValue;
  bool wantEqual;
  const Entries* observedEntries;
  typename Entries::const_iterator entryCursor;
};

}  // namespace orl

#endif  // ORLENTA_STORAGE_VALUEITERATORLAYOUTS_H
