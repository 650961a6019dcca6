// tests/support/ContainerTestAccess.h: the test accessor of MutableContainer.
//
// MutableContainerTestAccess reaches the container's private form so that the
// internal-error path can be driven and the derived fields can be checked;
// BROKEN_FORM is a form value that is neither Dense nor Sparse. Used by the
// storage suites and by the property query suites. Header-only.
#ifndef ORLENTA_TESTS_SUPPORT_CONTAINERTESTACCESS_H
#define ORLENTA_TESTS_SUPPORT_CONTAINERTESTACCESS_H

#include "storage/MutableContainer.h"

namespace orl {

template <typename TYPE>
struct MutableContainerTestAccess {
  static StorageState form(const MutableContainer<TYPE>& c) { return c.storageState; }
  // Changes the form and, with it, the slot count that is derived from it
  // (the Dense slots, 0 in any other form), as every form change does.
  static void setForm(MutableContainer<TYPE>& c, StorageState s) {
    c.storageState = s;
    c.denseSlots = s == Dense ? static_cast<unsigned int>(c.denseValues.size()) : 0;
  }
  static void setCount(MutableContainer<TYPE>& c, unsigned int n) { c.nonDefaultCount = n; }
  static double densityRatio(const MutableContainer<TYPE>& c) { return c.densityRatio; }
  static bool insideCompress(const MutableContainer<TYPE>& c) { return c.insideCompress; }
  // The Sparse form's map holds memory: more buckets than a new map has (it
  // keeps its buckets while entries come and go, and gives them back when
  // the Sparse form ends).
  static bool sparseMapHoldsMemory(const MutableContainer<TYPE>& c) {
    return c.sparseValues.bucket_count() !=
           typename MutableContainer<TYPE>::SparseMap().bucket_count();
  }
  // The slot count that get() tests agrees with the deque it stands for.
  static bool slotCountAgrees(const MutableContainer<TYPE>& c) {
    return c.denseSlots == c.denseValues.size();
  }
};

}  // namespace orl

namespace storagetest {

// A form value that is neither Dense nor Sparse.
inline constexpr orl::StorageState BROKEN_FORM = static_cast<orl::StorageState>(7);

}  // namespace storagetest

#endif  // ORLENTA_TESTS_SUPPORT_CONTAINERTESTACCESS_H
