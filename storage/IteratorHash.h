// storage/IteratorHash.h: the value iterator over a Sparse container's entries.
//
// Walks the hash map of stored elements in the map's own (unsorted) order and
// yields the ids whose value equals (or, with equal false, differs from) a
// searched value. Only stored elements are candidates. Owns only its copy of
// the searched value; the map is observed, never copied or changed.
// Bodies: storage/cxx/IteratorHash.cxx
#ifndef ORLENTA_STORAGE_ITERATORHASH_H
#define ORLENTA_STORAGE_ITERATORHASH_H

#include <cstddef>
#include <unordered_map>

#include "storage/IteratorValue.h"
#include "storage/SameOffset.h"
#include "storage/StoredType.h"
#include "storage/ValueIteratorLayouts.h"

namespace orl {

template <typename TYPE>
class IteratorHash : public IteratorValue {
 public:
  typedef typename StoredType<TYPE>::StoredForm StoredForm;
  typedef std::unordered_map<unsigned int, StoredForm> Entries;

  // Positioned on the first matching entry, or at the end.
  IteratorHash(typename StoredType<TYPE>::ReturnedConstValue value, bool equal,
               const Entries& entries);
  ~IteratorHash() override;

  bool hasNext() override;
  unsigned int next() override;
  unsigned int nextValue(DataMem& holder) override;

 private:
  bool matches(const StoredForm& stored) const;
  void skipMismatches();

  TYPE searchedValue;  // owned copy
  bool wantEqual;
  // Not owned: the container's sparseValues.
  const Entries& observedEntries;
  typename Entries::const_iterator entryCursor;
};

}  // namespace orl

#include "storage/cxx/IteratorHash.cxx"

#endif  // ORLENTA_STORAGE_ITERATORHASH_H
