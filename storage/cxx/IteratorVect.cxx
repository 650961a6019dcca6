// storage/cxx/IteratorVect.cxx: bodies of storage/IteratorVect.h.
namespace orl {

// firstId must be the id of the first slot, because ids are not stored in the deque but counted
// along with the cursor. The deque must outlive the iterator, and adding a slot at either end
// invalidates slotCursor.
template <typename TYPE>
IteratorVect<TYPE>::IteratorVect(typename StoredType<TYPE>::ReturnedConstValue value, bool equal,
                                 const std::deque<StoredForm>& slots, unsigned int firstId)
    : searchedValue(value),
      wantEqual(equal),
      currentId(firstId),
      observedSlots(slots),
      slotCursor(slots.begin()) {
  skipMismatches();
}

// The declared layout (storage/ValueIteratorLayouts.h); observedSlots is a
// reference, which offsetof cannot name: its neighbours pin it.
template <typename TYPE>
IteratorVect<TYPE>::~IteratorVect() {
  typedef DeclaredIteratorVectLayout<TYPE> Declared;
  static_assert(sizeof(IteratorVect) == sizeof(Declared), "the iterator's size moved");
  ORLENTA_SAME_OFFSET(IteratorVect, Declared, searchedValue)
  ORLENTA_SAME_OFFSET(IteratorVect, Declared, wantEqual)
  ORLENTA_SAME_OFFSET(IteratorVect, Declared, currentId)
  ORLENTA_SAME_OFFSET(IteratorVect, Declared, slotCursor)
}

template <typename TYPE>
bool IteratorVect<TYPE>::matches(const StoredForm& slot) const {
  return StoredType<TYPE>::equal(StoredType<TYPE>::valueOf(slot), searchedValue) == wantEqual;
}

template <typename TYPE>
void IteratorVect<TYPE>::skipMismatches() {
  // The end test comes first, as the end cursor must not be dereferenced. With firstId 5 and two
  // mismatches before a match, both steps run twice and currentId becomes 7.
  while (slotCursor != observedSlots.cend() && !matches(*slotCursor)) {
    ++slotCursor;
    ++currentId;
  }
}

template <typename TYPE>
void IteratorVect<TYPE>::advance() {
  ++slotCursor;
  ++currentId;
  skipMismatches();
}

template <typename TYPE>
bool IteratorVect<TYPE>::hasNext() {
  if (currentId == NO_INDEX) return false;  // the container was empty
  return slotCursor != observedSlots.cend();
}

template <typename TYPE>
unsigned int IteratorVect<TYPE>::next() {
  // Saved first, because advance() moves currentId to the next match. Call only while hasNext() is
  // true.
  const unsigned int id = currentId;
  advance();
  return id;
}

template <typename TYPE>
unsigned int IteratorVect<TYPE>::nextValue(DataMem& holder) {
  TYPE& target = static_cast<TypedValueContainer<TYPE>&>(holder).heldValue;
  // Read before next(), which would leave the cursor on another slot or at the end.
  const TYPE& source = StoredType<TYPE>::valueOf(*slotCursor);
  if (&target != &source) target = source;
  return next();
}

}  // namespace orl
