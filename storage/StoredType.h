// storage/StoredType.h: how a MutableContainer holds, hands out and compares values.
//
// StoredType<TYPE> names the form kept in a slot or map entry (StoredForm), the
// result of get(i) (ReturnedConstValue; also how values are passed in) and of
// get(i, notDefault) (ReturnedValue), and supplies clone/destroy/equal.
// Growable arrays and strings are held through an owned heap copy, so slots are
// one pointer wide and moving a slot never moves the value; every other type is
// held by value. Point lists compare with the tolerant Coord equality.
// Bodies: storage/cxx/StoredType.cxx
#ifndef ORLENTA_STORAGE_STOREDTYPE_H
#define ORLENTA_STORAGE_STOREDTYPE_H

#include <string>
#include <vector>

namespace orl {

// Types held by value: double, Color, bool, int, ...
template <typename TYPE>
struct StoredType {
  typedef TYPE Value;
  typedef TYPE StoredForm;
  typedef TYPE ReturnedConstValue;
  typedef TYPE ReturnedValue;
  static constexpr bool HELD_BY_POINTER = false;

  // A stored copy of value, owned by whoever keeps it.
  static StoredForm clone(const TYPE& value);
  // Releases a stored copy (nothing to do for values).
  static void destroy(StoredForm stored);
  // The value a stored form stands for.
  static const TYPE& valueOf(const StoredForm& stored);
  // Whether slot is the default's own stored form. Values have no identity
  // apart from their content, so this is equality.
  static bool isSameStored(const StoredForm& slot, const StoredForm& storedDefault);
  // Gives target the content of value, keeping target's identity.
  static void assignInPlace(StoredForm& target, const TYPE& value);
  // The value type's equality (==).
  static bool equal(const TYPE& a, const TYPE& b);
};

// Types held through an owned heap copy; the pointer is the stored form.
template <typename TYPE>
struct StoredByPointer {
  typedef TYPE Value;
  typedef TYPE* StoredForm;
  typedef const TYPE& ReturnedConstValue;
  typedef TYPE& ReturnedValue;
  static constexpr bool HELD_BY_POINTER = true;

  // A new heap copy of value; the caller owns it.
  static StoredForm clone(const TYPE& value);
  // Deletes a heap copy.
  static void destroy(StoredForm stored);
  static TYPE& valueOf(const StoredForm& stored);
  // Identity, never content: a slot is the default when it points at it.
  static bool isSameStored(const StoredForm& slot, const StoredForm& storedDefault);
  static void assignInPlace(StoredForm& target, const TYPE& value);
};

// Growable arrays: element-wise equality with the element's ==. For point
// lists (std::vector<Coord>) that is the point-list equality: same size and
// each pair of points equal within POINT_TOLERANCE.
template <typename ELT, typename ALLOC>
struct StoredType<std::vector<ELT, ALLOC>> : StoredByPointer<std::vector<ELT, ALLOC>> {
  static bool equal(const std::vector<ELT, ALLOC>& a, const std::vector<ELT, ALLOC>& b);
};

template <>
struct StoredType<std::string> : StoredByPointer<std::string> {
  static bool equal(const std::string& a, const std::string& b);
};

}  // namespace orl

#include "storage/cxx/StoredType.cxx"

#endif  // ORLENTA_STORAGE_STOREDTYPE_H
