// storage/cxx/StoredType.cxx: bodies of storage/StoredType.h.
#include <cstring>
#include <utility>

namespace orl {

template <typename TYPE>
typename StoredType<TYPE>::StoredForm StoredType<TYPE>::clone(const TYPE& value) {
  return value;
}

template <typename TYPE>
typename StoredType<TYPE>::StoredForm StoredType<TYPE>::take(TYPE&& value) {
  return std::move(value);
}

template <typename TYPE>
void StoredType<TYPE>::giveBack(TYPE& value, StoredForm taken) {
  value = std::move(taken);
}

template <typename TYPE>
void StoredType<TYPE>::destroy(StoredForm) {}

template <typename TYPE>
const TYPE& StoredType<TYPE>::valueOf(const StoredForm& stored) {
  return stored;
}

template <typename TYPE>
bool StoredType<TYPE>::isSameStored(const StoredForm& slot, const StoredForm& storedDefault) {
  return equal(slot, storedDefault);
}

template <typename TYPE>
void StoredType<TYPE>::assignInPlace(StoredForm& target, const TYPE& value) {
  target = value;
}

template <typename TYPE>
bool StoredType<TYPE>::equal(const TYPE& a, const TYPE& b) {
  return a == b;
}

template <typename TYPE>
typename StoredByPointer<TYPE>::StoredForm StoredByPointer<TYPE>::clone(const TYPE& value) {
  return new TYPE(value);
}

template <typename TYPE>
typename StoredByPointer<TYPE>::StoredForm StoredByPointer<TYPE>::take(TYPE&& value) {
  return new TYPE(std::move(value));  // when new fails, value has not been touched
}

template <typename TYPE>
void StoredByPointer<TYPE>::giveBack(TYPE& value, StoredForm taken) {
  value = std::move(*taken);
  delete taken;
}

template <typename TYPE>
void StoredByPointer<TYPE>::destroy(StoredForm stored) {
  delete stored;
}

template <typename TYPE>
TYPE& StoredByPointer<TYPE>::valueOf(const StoredForm& stored) {
  return *stored;
}

template <typename TYPE>
bool StoredByPointer<TYPE>::isSameStored(const StoredForm& slot, const StoredForm& storedDefault) {
  return slot == storedDefault;
}

template <typename TYPE>
void StoredByPointer<TYPE>::assignInPlace(StoredForm& target, const TYPE& value) {
  *target = value;  // self-assignment is harmless for vectors and strings
}

namespace stored_detail {

// Gives target the size and the elements of source, which hold plain bytes:
// resizing makes the elements (one fill of the new part, no allocation
// when target's capacity suffices), then all the bytes go in one copy.
template <typename ELT>
void copyElementBytes(std::vector<ELT>& target, const std::vector<ELT>& source) {
  static_assert(std::is_trivially_copyable<ELT>::value, "elements are copied as bytes");
  target.resize(source.size());
  if (!source.empty()) std::memcpy(target.data(), source.data(), source.size() * sizeof(ELT));
}

template <typename ELT>
std::vector<ELT> listOf(const ELT* first, size_t count) {
  static_assert(std::is_trivially_copyable<ELT>::value, "elements are copied as bytes");
  return std::vector<ELT>(first, first + count);
}

}  // namespace stored_detail

template <typename ELT, typename ALLOC>
std::vector<ELT, ALLOC>* StoredType<std::vector<ELT, ALLOC>>::clone(const List& value) {
  if constexpr (COPIES_AS_BLOCK) {
    return new List(stored_detail::listOf(value.data(), value.size()));
  } else {
    return new List(value);
  }
}

template <typename ELT, typename ALLOC>
void StoredType<std::vector<ELT, ALLOC>>::assignInPlace(List*& target, const List& value) {
  if constexpr (COPIES_AS_BLOCK) {
    if (target == &value) return;
    if (target->capacity() >= value.size()) {
      stored_detail::copyElementBytes(*target, value);  // in place; cannot fail
    } else {
      // New storage made aside first, as the vector's own assignment does.
      List fresh = stored_detail::listOf(value.data(), value.size());
      target->swap(fresh);
    }
  } else {
    *target = value;  // self-assignment is harmless for vectors
  }
}

template <typename ELT, typename ALLOC>
bool StoredType<std::vector<ELT, ALLOC>>::equal(const std::vector<ELT, ALLOC>& a,
                                                const std::vector<ELT, ALLOC>& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (!(a[k] == b[k])) return false;
  return true;
}

inline bool StoredType<std::string>::equal(const std::string& a, const std::string& b) {
  return a == b;
}

}  // namespace orl
