// storage/cxx/MutableContainer.cxx: bodies of storage/MutableContainer.h.
//
// When the forms switch, and why. A Dense container pays one slot per covered
// id whether the element holds a value or not; a Sparse one pays a hash node
// per stored element but nothing for the gaps. Before a non-default value is
// placed, set() asks compress() about the range that will then be covered,
// with the count as it is before the write:
//   limit = (hi - lo + 1) * 0.25
//   Dense  -> Sparse  when limit > count          (under a quarter filled)
//   Sparse -> Dense   when count > 1.5 * limit    (over 0.375 filled)
// The gap between the two thresholds keeps a container that hovers around one
// of them from converting back and forth; ranges of fewer than 11 ids never
// convert. Writing a default never converts and never narrows the bounds.
//
// Memory layout, per form:
//   Dense:  denseValues = [slot(lowestIndex) ... slot(highestIndex)]
//           (held by value: a Dense read then costs no more pointer loads
//           than indexing a bare deque does; the Sparse form keeps it empty
//           and trimmed)
//           slot == storedDefault          -> the element reads the default
//           slot == its own stored copy    -> owned by the container
//   Sparse: sparseValues = { id -> own stored copy } for non-default ids only
//           (an empty map, its memory released, in the Dense form)
// Converting moves the stored forms from one structure to the other: for
// pointer-held values the heap copies stay where they are.
//
// get() is the hot path, measured against indexing a bare std::deque and a
// bare unordered_map::find. Each extra load or branch on it shows: a read
// that stalls on memory overlaps with fewer others the longer the code around
// it is. So a read first makes one unsigned range test against denseSlots
// (the deque's size, kept in a field because std::deque::size() costs a
// dozen instructions, and 0 in every form but Dense): a covered id of a
// Dense container is answered from its slot at once. The same test fails
// for the empty container and for ids below lowestIndex (the subtraction
// wraps past the end). A read that fails it tests the form: a Sparse read
// goes to the map lookup (written inline, see findSparse), and only what is
// left looks at the form again. Testing the form first made a Dense read a
// sixth slower; it spares a Sparse read the range test, but with the map
// held by value a Sparse read costs what a bare find costs anyway. Both
// tests go the same way for a whole stream of reads, so both are predicted.
// get() is always inlined: a lookup that stalls on memory overlaps with the
// next ones only while the loop around it is short, and a call per read (GCC
// stops inlining get() once it is called from a few places) makes a Sparse
// read half as fast and a Dense one a third slower.
namespace orl {

template <typename TYPE>
MutableContainer<TYPE>::MutableContainer()
    : denseValues(),
      sparseValues(),
      lowestIndex(NO_INDEX),
      highestIndex(NO_INDEX),
      storedDefault(Traits::clone(TYPE())),
      storageState(Dense),
      nonDefaultCount(0),
      densityRatio(0.25),
      insideCompress(false),
      denseSlots(0) {}

template <typename TYPE>
MutableContainer<TYPE>::~MutableContainer() {
  if (storageState == Dense) {
    releaseDense();
  } else if (storageState == Sparse) {
    releaseSparse();
  } else {
    // Which values are owned cannot be trusted here: leak them, free only
    // the storage objects (the members do that by themselves).
    reportUnexpectedState(__PRETTY_FUNCTION__);
  }
  Traits::destroy(storedDefault);
}

template <typename TYPE>
void MutableContainer<TYPE>::releaseDense() {
  for (StoredForm& slot : denseValues)
    if (!Traits::isSameStored(slot, storedDefault)) Traits::destroy(slot);
}

template <typename TYPE>
void MutableContainer<TYPE>::releaseSparse() {
  for (auto& entry : sparseValues) Traits::destroy(entry.second);
}

template <typename TYPE>
void MutableContainer<TYPE>::setAll(ReturnedConstValue value) {
  // Copied first: value may be the default or a value stored here.
  StoredForm newDefault = Traits::clone(value);
  if (storageState == Dense) {
    releaseDense();
    denseValues.clear();
  } else if (storageState == Sparse) {
    releaseSparse();
    SparseMap().swap(sparseValues);  // frees the entries and the buckets
  } else {
    reportUnexpectedState(__PRETTY_FUNCTION__);
    // Leave an empty, usable Dense form behind without trusting what it held.
    SparseMap().swap(sparseValues);
    denseValues.clear();
  }
  Traits::destroy(storedDefault);
  storedDefault = newDefault;
  storageState = Dense;
  nonDefaultCount = 0;
  lowestIndex = highestIndex = NO_INDEX;
  denseSlots = 0;
}

template <typename TYPE>
void MutableContainer<TYPE>::replaceDefault(ReturnedConstValue value) {
  if constexpr (Traits::HELD_BY_POINTER) {
    // Dense slots point at the default object, so they all follow it.
    Traits::assignInPlace(storedDefault, value);
  } else {
    // A slot holding a value has no link to the default: rewrite the slots of
    // the old default, and let equal values become default holders so that
    // the count keeps matching what "is the default" means for values.
    const TYPE oldDefault = Traits::valueOf(storedDefault);
    Traits::assignInPlace(storedDefault, value);
    if (storageState == Dense)
      rewriteDenseDefaults(oldDefault);
    else if (storageState == Sparse)
      dropSparseDefaults();
    else
      reportUnexpectedState(__PRETTY_FUNCTION__);
  }
}

template <typename TYPE>
void MutableContainer<TYPE>::rewriteDenseDefaults(const TYPE& oldDefault) {
  for (StoredForm& slot : denseValues) {
    if (Traits::equal(Traits::valueOf(slot), oldDefault))
      slot = storedDefault;
    else if (Traits::isSameStored(slot, storedDefault))
      lowerCount();
  }
}

template <typename TYPE>
void MutableContainer<TYPE>::dropSparseDefaults() {
  for (auto it = sparseValues.begin(); it != sparseValues.end();) {
    if (Traits::isSameStored(it->second, storedDefault)) {
      it = sparseValues.erase(it);
      lowerCount();
    } else {
      ++it;
    }
  }
}

template <typename TYPE>
inline typename StoredType<TYPE>::ReturnedConstValue MutableContainer<TYPE>::get(
    const unsigned int i) const {
  // denseSlots is 0 in every form but Dense; an id below lowestIndex wraps
  // past the end.
  const unsigned int offset = i - lowestIndex;
  if (offset < denseSlots) return Traits::valueOf(denseValues[offset]);
  // A Sparse container is never marked empty (its highest bound is a stored
  // id or 0), and an empty map answers the default anyway.
  if (storageState == Sparse) {
    const StoredForm* stored = findSparse(i);
    return Traits::valueOf(stored != nullptr ? *stored : storedDefault);
  }
  if (storageState == Dense) return Traits::valueOf(storedDefault);
  if (highestIndex != NO_INDEX) reportUnexpectedState(__PRETTY_FUNCTION__);  // empty: no question
  return Traits::valueOf(storedDefault);
}

// The same walk as unordered_map::find, written with the map's small inline
// bucket operations: find() itself is used from several places, so GCC keeps
// it out of line, and that call costs a third of a lookup in a tight loop.
template <typename TYPE>
inline const typename StoredType<TYPE>::StoredForm* MutableContainer<TYPE>::findSparse(
    const unsigned int i) const {
  const size_t bucket = sparseValues.bucket(i);
  for (auto it = sparseValues.cbegin(bucket), end = sparseValues.cend(bucket); it != end; ++it)
    if (it->first == i) return &it->second;
  return nullptr;
}

template <typename TYPE>
typename StoredType<TYPE>::ReturnedValue MutableContainer<TYPE>::get(const unsigned int i,
                                                                     bool& notDefault) const {
  notDefault = false;
  if (storageState == Dense) {
    const unsigned int offset = i - lowestIndex;
    if (offset >= denseSlots) return Traits::valueOf(storedDefault);
    const StoredForm& slot = denseValues[offset];
    notDefault = !Traits::isSameStored(slot, storedDefault);
    return Traits::valueOf(slot);
  }
  if (highestIndex == NO_INDEX) return Traits::valueOf(storedDefault);
  if (storageState == Sparse) {
    const auto found = sparseValues.find(i);
    if (found == sparseValues.end()) return Traits::valueOf(storedDefault);
    notDefault = true;
    return Traits::valueOf(found->second);
  }
  reportUnexpectedState(__PRETTY_FUNCTION__);
  return Traits::valueOf(storedDefault);
}

template <typename TYPE>
void MutableContainer<TYPE>::set(const unsigned int i, ReturnedConstValue value,
                                 bool forceDefault) {
  if (i == NO_INDEX) return;  // never an element; storing it would fake "empty"
  if (Traits::equal(value, Traits::valueOf(storedDefault))) {
    if (storageState == Dense)
      resetDense(i, forceDefault);
    else if (storageState == Sparse)
      resetSparse(i);
    else
      reportUnexpectedState(__PRETTY_FUNCTION__);
    return;
  }
  if (!insideCompress) {
    insideCompress = true;
    compress(i < lowestIndex ? i : lowestIndex, i > highestIndex ? i : highestIndex,
             nonDefaultCount);
    insideCompress = false;
  }
  // value stays valid across compress(): stored copies never move.
  if (storageState == Dense)
    vectset(i, Traits::clone(value));
  else if (storageState == Sparse)
    storeSparse(i, Traits::clone(value));
  else
    reportUnexpectedState(__PRETTY_FUNCTION__);
}

template <typename TYPE>
void MutableContainer<TYPE>::lowerCount() {
  if (nonDefaultCount > 0) --nonDefaultCount;
}

template <typename TYPE>
void MutableContainer<TYPE>::resetDense(const unsigned int i, bool forceDefault) {
  const unsigned int offset = i - lowestIndex;
  if (offset >= denseSlots) return;  // outside the covered range
  StoredForm& slot = denseValues[offset];
  if (Traits::isSameStored(slot, storedDefault)) {
    if (forceDefault) lowerCount();
    return;
  }
  StoredForm old = slot;
  slot = storedDefault;
  Traits::destroy(old);
  lowerCount();
}

template <typename TYPE>
void MutableContainer<TYPE>::resetSparse(const unsigned int i) {
  const auto found = sparseValues.find(i);
  if (found == sparseValues.end()) return;
  Traits::destroy(found->second);
  sparseValues.erase(found);
  lowerCount();
}

template <typename TYPE>
void MutableContainer<TYPE>::storeSparse(const unsigned int i, StoredForm value) {
  const auto found = sparseValues.find(i);
  if (found != sparseValues.end()) {
    Traits::destroy(found->second);
    found->second = value;
  } else {
    sparseValues.emplace(i, value);
    ++nonDefaultCount;
  }
  if (i > highestIndex) highestIndex = i;
  if (i < lowestIndex) lowestIndex = i;
}

template <typename TYPE>
void MutableContainer<TYPE>::vectset(const unsigned int i, StoredForm value) {
  if (lowestIndex == NO_INDEX) {
    lowestIndex = highestIndex = i;
    denseValues.push_back(value);
    denseSlots = 1;
    ++nonDefaultCount;
    return;
  }
  while (highestIndex < i) {
    denseValues.push_back(storedDefault);
    ++highestIndex;
  }
  while (lowestIndex > i) {
    denseValues.push_front(storedDefault);
    --lowestIndex;
  }
  denseSlots = highestIndex - lowestIndex + 1;
  StoredForm& slot = denseValues[i - lowestIndex];
  if (Traits::isSameStored(slot, storedDefault))
    ++nonDefaultCount;
  else
    Traits::destroy(slot);
  slot = value;
}

template <typename TYPE>
void MutableContainer<TYPE>::compress(unsigned int lo, unsigned int hi, unsigned int count) {
  if (hi == NO_INDEX) return;
  const unsigned int span = hi - lo;
  if (span < 10) return;
  const double limit = (static_cast<double>(span) + 1.0) * densityRatio;
  if (storageState == Dense) {
    if (limit > count) vecttohash();
  } else if (storageState == Sparse) {
    if (count > limit * 1.5) hashtovect();
  } else {
    reportUnexpectedState(__PRETTY_FUNCTION__);
  }
}

template <typename TYPE>
void MutableContainer<TYPE>::vecttohash() {
  sparseValues.reserve(nonDefaultCount);  // empty outside the Sparse form
  nonDefaultCount = 0;
  unsigned int newLow = NO_INDEX;
  unsigned int newHigh = 0;
  unsigned int id = lowestIndex;
  for (const StoredForm& slot : denseValues) {
    if (!Traits::isSameStored(slot, storedDefault)) {
      sparseValues.emplace(id, slot);
      if (id > newHigh) newHigh = id;
      if (id < newLow) newLow = id;
      ++nonDefaultCount;
    }
    ++id;
  }
  highestIndex = newHigh;
  lowestIndex = newLow;
  std::deque<StoredForm>().swap(denseValues);  // frees the slots, not the values
  denseSlots = 0;
  storageState = Sparse;
}

template <typename TYPE>
void MutableContainer<TYPE>::hashtovect() {
  lowestIndex = highestIndex = NO_INDEX;
  denseSlots = 0;
  storageState = Dense;
  nonDefaultCount = 0;
  for (const auto& entry : sparseValues) vectset(entry.first, entry.second);
  SparseMap().swap(sparseValues);  // frees the entries and the buckets, not the values
}

template <typename TYPE>
IteratorValue* MutableContainer<TYPE>::findAllValues(ReturnedConstValue value, bool equal) const {
  if (equal && Traits::equal(value, Traits::valueOf(storedDefault))) return nullptr;
  if (storageState == Dense) return new IteratorVect<TYPE>(value, equal, denseValues, lowestIndex);
  if (storageState == Sparse) return new IteratorHash<TYPE>(value, equal, sparseValues);
  reportUnexpectedState(__PRETTY_FUNCTION__);
  return nullptr;
}

template <typename TYPE>
unsigned int MutableContainer<TYPE>::countNonDefault() const {
  return nonDefaultCount;
}

template <typename TYPE>
size_t MutableContainer<TYPE>::storedSlots() const {
  if (storageState == Dense) return denseValues.size();
  if (storageState == Sparse) return sparseValues.size();
  return 0;
}

}  // namespace orl
