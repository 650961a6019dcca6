// storage/IteratorValue.h: iterators over the ids a MutableContainer stores.
//
// An IteratorValue yields element ids (next) and can also hand out the current
// element's value through an untyped holder (nextValue). The concrete kinds are
// IteratorVect (Dense form) and IteratorHash (Sparse form), created only by
// MutableContainer::findAllValues and owned by its caller. They walk the live
// storage: the container must not be written while one is in use.
#ifndef ORLENTA_STORAGE_ITERATORVALUE_H
#define ORLENTA_STORAGE_ITERATORVALUE_H

#include "iteration/Iterator.h"
#include "storage/DataMem.h"

namespace orl {

struct IteratorValue : public Iterator<unsigned int> {
  // Copies the current match's value into holder, which must be a
  // TypedValueContainer of the iterator's value type (not checked), then
  // moves on like next(). Returns the id of the element copied.
  virtual unsigned int nextValue(DataMem& holder) = 0;
};

}  // namespace orl

#endif  // ORLENTA_STORAGE_ITERATORVALUE_H
