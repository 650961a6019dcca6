// storage/StorageState.h: the two storage forms of a MutableContainer.
//
// Dense keeps a deque of slots over one contiguous id range; Sparse keeps a
// hash map of the non-default elements only. The underlying type is fixed so
// that a corrupted form value is still a well-defined enumeration value, which
// the container answers with its internal-error line.
#ifndef ORLENTA_STORAGE_STORAGESTATE_H
#define ORLENTA_STORAGE_STORAGESTATE_H

namespace orl {

enum StorageState : int { Dense = 0, Sparse = 1 };

// The all-ones id: never a valid element; as both bounds of a container it
// means that no id is covered.
inline constexpr unsigned int NO_INDEX = 4294967295u;

}  // namespace orl

#endif  // ORLENTA_STORAGE_STORAGESTATE_H
