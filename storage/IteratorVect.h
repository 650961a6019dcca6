// storage/IteratorVect.h: the value iterator over a Dense container's slots.
//
// Walks the deque of slots from the container's lowest id upwards and yields
// the ids whose value equals (or, with equal false, differs from) a searched
// value; ids come out in ascending order. Every covered slot is a candidate,
// default slots included (compared by the default's content). Owns only its
// copy of the searched value; the deque is observed, never copied or changed.
// Bodies: storage/cxx/IteratorVect.cxx
#ifndef ORLENTA_STORAGE_ITERATORVECT_H
#define ORLENTA_STORAGE_ITERATORVECT_H

#include <cstddef>
#include <deque>

#include "storage/IteratorValue.h"
#include "storage/SameOffset.h"
#include "storage/StorageState.h"
#include "storage/StoredType.h"
#include "storage/ValueIteratorLayouts.h"

namespace orl {

template <typename TYPE>
class IteratorVect : public IteratorValue {
 public:
  typedef typename StoredType<TYPE>::StoredForm StoredForm;

  // Positioned on the first match at or after slot 0, which is element firstId
  // (the container's lowestIndex; the all-ones id for an empty container).
  IteratorVect(typename StoredType<TYPE>::ReturnedConstValue value, bool equal,
               const std::deque<StoredForm>& slots, unsigned int firstId);
  ~IteratorVect() override;

  bool hasNext() override;
  unsigned int next() override;
  unsigned int nextValue(DataMem& holder) override;

 private:
  bool matches(const StoredForm& slot) const;
  // Moves one slot on, then on past every slot that does not match.
  void advance();
  void skipMismatches();

  TYPE searchedValue;  // owned copy
  bool wantEqual;
  // Id of the slot under slotCursor.
  unsigned int currentId;
  // Not owned: the container's denseValues.
  const std::deque<StoredForm>& observedSlots;
  typename std::deque<StoredForm>::const_iterator slotCursor;
};

}  // namespace orl

#include "storage/cxx/IteratorVect.cxx"

#endif  // ORLENTA_STORAGE_ITERATORVECT_H
