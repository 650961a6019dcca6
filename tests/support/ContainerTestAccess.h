// tests/support/ContainerTestAccess.h: the test accessor of MutableContainer.
//
// MutableContainerTestAccess reaches the container's private form so that the
// internal-error path can be driven and the derived fields can be checked;
// BROKEN_FORM is a form value that is neither Dense nor Sparse. Used by the
// storage suites and by the property query suites. Header-only.
#ifndef ORLENTA_TESTS_SUPPORT_CONTAINERTESTACCESS_H
#define ORLENTA_TESTS_SUPPORT_CONTAINERTESTACCESS_H

#include <string>

#include "storage/MutableContainer.h"

namespace orl {

template <typename TYPE>
struct MutableContainerTestAccess {
  static StorageState form(const MutableContainer<TYPE>& c) { return c.storageState; }
  // Changes the form field only: the structures stay as they are.
  static void setForm(MutableContainer<TYPE>& c, StorageState s) { c.storageState = s; }
  static void setCount(MutableContainer<TYPE>& c, unsigned int n) { c.nonDefaultCount = n; }
  // The container's own copy of the default.
  static const TYPE& defaultValue(const MutableContainer<TYPE>& c) {
    return StoredType<TYPE>::valueOf(c.storedDefault);
  }
  static double densityRatio(const MutableContainer<TYPE>& c) { return c.densityRatio; }
  static bool insideCompress(const MutableContainer<TYPE>& c) { return c.insideCompress; }
  // Whether the Sparse form's map exists (it does exactly in that form).
  static bool hasSparseMap(const MutableContainer<TYPE>& c) { return c.sparseValues != nullptr; }
  // Whether the Dense form's queue exists (it does exactly in that form).
  static bool hasDenseQueue(const MutableContainer<TYPE>& c) { return c.denseValues != nullptr; }
  // Every invariant of the declared fields, as a text naming the first one
  // broken, or "" when they all hold: exactly one structure for the form; a
  // Dense queue of highestIndex - lowestIndex + 1 slots (none when empty)
  // whose non-default slots are nonDefaultCount; a Sparse map of
  // nonDefaultCount entries whose ids lie within the bounds; insideCompress
  // clear outside set().
  static std::string brokenInvariant(const MutableContainer<TYPE>& c) {
    typedef StoredType<TYPE> Traits;
    if (c.insideCompress) return "insideCompress is still set";
    if (c.densityRatio != 0.25) return "densityRatio changed";
    if (c.storageState == Dense) {
      if (c.denseValues == nullptr) return "Dense without a queue";
      if (c.sparseValues != nullptr) return "Dense with a map";
      const size_t slots = c.denseValues->size();
      if (c.lowestIndex == NO_INDEX || c.highestIndex == NO_INDEX) {
        if (c.lowestIndex != c.highestIndex) return "Dense with one bound NO_INDEX";
        if (slots != 0) return "empty Dense with slots";
        if (c.nonDefaultCount != 0) return "empty Dense with a count";
        return "";
      }
      if (c.highestIndex < c.lowestIndex) return "Dense bounds reversed";
      if (slots != static_cast<size_t>(c.highestIndex - c.lowestIndex) + 1)
        return "Dense queue does not match the bounds";
      unsigned int owned = 0;
      for (const auto& slot : *c.denseValues) owned += !Traits::isSameStored(slot, c.storedDefault);
      if (owned != c.nonDefaultCount) return "Dense count does not match the slots";
      return "";
    }
    if (c.storageState == Sparse) {
      if (c.sparseValues == nullptr) return "Sparse without a map";
      if (c.denseValues != nullptr) return "Sparse with a queue";
      if (c.sparseValues->size() != c.nonDefaultCount) return "Sparse count does not match the map";
      for (const auto& entry : *c.sparseValues) {
        if (entry.first < c.lowestIndex || entry.first > c.highestIndex)
          return "Sparse id outside the bounds";
        if (Traits::isSameStored(entry.second, c.storedDefault))
          return "Sparse entry is the default";
      }
      return "";
    }
    return "impossible form";
  }
};

}  // namespace orl

namespace storagetest {

// A form value that is neither Dense nor Sparse.
inline constexpr orl::StorageState BROKEN_FORM = static_cast<orl::StorageState>(7);

}  // namespace storagetest

#endif  // ORLENTA_TESTS_SUPPORT_CONTAINERTESTACCESS_H
