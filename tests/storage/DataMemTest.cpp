// Tests of storage/DataMem.h: the untyped value holder owns its copy.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "storage/DataMem.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

using storagetest::LiveCount;
using storagetest::PointList;

TEST(TypedValueContainer, HoldsACopyOfTheValue) {
  PointList source = storagetest::onePoint(1, 2, 3);
  orl::TypedValueContainer<PointList> holder(source);
  // Changes the source after the copy; a holder that shared its storage would now show 9.
  source.front().x() = 9;
  EXPECT_EQ(storagetest::onePoint(1, 2, 3), holder.heldValue);
  orl::TypedValueContainer<double> number(2.5);
  EXPECT_EQ(2.5, number.heldValue);
  orl::TypedValueContainer<PointList> empty;
  EXPECT_TRUE(empty.heldValue.empty());
}

TEST(TypedValueContainer, DeletingThroughDataMemReleasesTheValue) {
  // The counter is static and outlives a test, so it starts from zero here.
  LiveCount::live = 0;
  {
    const std::vector<LiveCount> value{LiveCount(1), LiveCount(2), LiveCount(3)};
    std::unique_ptr<orl::DataMem> holder(
        new orl::TypedValueContainer<std::vector<LiveCount>>(value));
    // Three elements in value and three in the holder's copy; the temporaries of the initializer
    // list are already gone.
    EXPECT_EQ(6, LiveCount::live);
    EXPECT_EQ(value,
              static_cast<orl::TypedValueContainer<std::vector<LiveCount>>&>(*holder).heldValue);
    // Deletes through a DataMem pointer, so the three copies are released only if the base
    // destructor is virtual.
    holder.reset();
    EXPECT_EQ(3, LiveCount::live);
  }
  EXPECT_EQ(0, LiveCount::live);
}

}  // namespace
