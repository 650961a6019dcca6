// storage/cxx/StoredType.cxx: bodies of storage/StoredType.h.
namespace orl {

template <typename TYPE>
typename StoredType<TYPE>::StoredForm StoredType<TYPE>::clone(const TYPE& value) {
  return value;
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
