// storage/StoredType.h: how a MutableContainer holds, hands out and compares values.
//
// StoredType<TYPE> names the form kept in a slot or map entry (StoredForm), the
// result of get(i) (ReturnedConstValue; also how values are passed in) and of
// get(i, notDefault) (ReturnedValue), and supplies clone/destroy/equal.
// Growable arrays and strings are held through an owned heap copy, so slots are
// one pointer wide and moving a slot never moves the value; every other type is
// held by value. Point lists compare with the tolerant Coord equality, and
// are copied as one block of bytes (see StoredType<std::vector>).
// Bodies: storage/cxx/StoredType.cxx
#ifndef ORLENTA_STORAGE_STOREDTYPE_H
#define ORLENTA_STORAGE_STOREDTYPE_H

#include <memory>
#include <string>
#include <type_traits>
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
  // A stored form holding value's content, taken instead of copied.
  static StoredForm take(TYPE&& value);
  // Gives value the content of taken back and releases taken: undoes take().
  static void giveBack(TYPE& value, StoredForm taken);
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
  // A new heap object that takes value's content (value is left empty).
  static StoredForm take(TYPE&& value);
  static void giveBack(TYPE& value, StoredForm taken);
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
//
// Arrays of trivially copyable elements (point lists among them) are copied
// as one block of bytes. std::vector copies element by element whenever the
// element type is not trivial, and Coord is not: its default constructor is
// user-provided (it zeroes the point), though copying one is a plain copy of
// its bytes. So a copy into new storage is made by stored_detail::listOf
// (one allocation, one memcpy), and a copy into storage that is large
// enough fills the new elements and copies all the bytes at once.
template <typename ELT, typename ALLOC>
struct StoredType<std::vector<ELT, ALLOC>> : StoredByPointer<std::vector<ELT, ALLOC>> {
  typedef std::vector<ELT, ALLOC> List;
  // Whether copies go as one block: elements that are plain bytes to copy,
  // in the standard allocator's storage (vector<bool> packs bits instead).
  static constexpr bool COPIES_AS_BLOCK = std::is_trivially_copyable<ELT>::value &&
                                          std::is_same<ALLOC, std::allocator<ELT>>::value &&
                                          !std::is_same<ELT, bool>::value;

  static List* clone(const List& value);
  // Same effect as *target = value; an allocation failure leaves *target as
  // it was.
  static void assignInPlace(List*& target, const List& value);
  static bool equal(const List& a, const List& b);
};

namespace stored_detail {

// A new list of the count plain elements at first: one allocation of its
// exact size and one block copy. It is the vector's range constructor from
// pointers, which GCC and Clang compile to a memcpy as long as it stands in
// a function of its own; inlined into a larger one, GCC copies point by
// point (bench/StreamReadBench measures it). Resizing first and copying
// after would fill every element before the copy.
template <typename ELT>
[[gnu::noinline]] std::vector<ELT> listOf(const ELT* first, size_t count);

}  // namespace stored_detail

template <>
struct StoredType<std::string> : StoredByPointer<std::string> {
  static bool equal(const std::string& a, const std::string& b);
};

}  // namespace orl

#include "storage/cxx/StoredType.cxx"

#endif  // ORLENTA_STORAGE_STOREDTYPE_H
