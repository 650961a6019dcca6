// storage/cxx/IteratorHash.cxx: bodies of storage/IteratorHash.h.
namespace orl {

// skipMismatches() runs here, so the cursor rests on a match or at the end from the start, and
// hasNext() needs no search. The map is only referenced: it must outlive the iterator.
template <typename TYPE>
IteratorHash<TYPE>::IteratorHash(typename StoredType<TYPE>::ReturnedConstValue value, bool equal,
                                 const Entries& entries)
    : searchedValue(value),
      wantEqual(equal),
      observedEntries(entries),
      entryCursor(entries.cbegin()) {
  skipMismatches();
}

// The declared layout (storage/ValueIteratorLayouts.h); observedEntries is a
// reference, which offsetof cannot name: its neighbours pin it.
template <typename TYPE>
IteratorHash<TYPE>::~IteratorHash() {
  typedef DeclaredIteratorHashLayout<TYPE> Declared;
  static_assert(sizeof(IteratorHash) == sizeof(Declared), "the iterator's size moved");
  ORLENTA_SAME_OFFSET(IteratorHash, Declared, searchedValue)
  ORLENTA_SAME_OFFSET(IteratorHash, Declared, wantEqual)
  ORLENTA_SAME_OFFSET(IteratorHash, Declared, entryCursor)
}

template <typename TYPE>
bool IteratorHash<TYPE>::matches(const StoredForm& stored) const {
  // With wantEqual false the result is inverted: searching for 5, a stored 7 compares false, and
  // false == false makes it a match.
  return StoredType<TYPE>::equal(StoredType<TYPE>::valueOf(stored), searchedValue) == wantEqual;
}

template <typename TYPE>
void IteratorHash<TYPE>::skipMismatches() {
  while (entryCursor != observedEntries.cend() && !matches(entryCursor->second)) ++entryCursor;
}

template <typename TYPE>
bool IteratorHash<TYPE>::hasNext() {
  return entryCursor != observedEntries.cend();
}

template <typename TYPE>
unsigned int IteratorHash<TYPE>::next() {
  // Precondition: hasNext() is true, since the cursor is read without an end test. The id is taken
  // before the cursor leaves its entry.
  const unsigned int id = entryCursor->first;
  ++entryCursor;
  skipMismatches();
  return id;
}

template <typename TYPE>
unsigned int IteratorHash<TYPE>::nextValue(DataMem& holder) {
  // The cast is unchecked: holder must really be a TypedValueContainer<TYPE>. The value is copied
  // before next() moves on.
  TYPE& target = static_cast<TypedValueContainer<TYPE>&>(holder).heldValue;
  const TYPE& source = StoredType<TYPE>::valueOf(entryCursor->second);
  if (&target != &source) target = source;
  return next();
}

}  // namespace orl
